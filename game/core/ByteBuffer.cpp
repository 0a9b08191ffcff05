/*
 * Stores numbers byte by byte in a string whose size is the capacity, with length_ marking the end
 * of the valid bytes and readPos_ the next byte to read. The typed methods convert to or from a
 * 64-bit pattern and share one bounds-checked Write and Read. Writing appends at length_ and
 * reading advances readPos_ separately, so what was written can be read back without a rewind.
 */
#include "game/core/ByteBuffer.h"

#include <bit>
#include <iostream>
#include <type_traits>
#include <utility>

namespace game {

namespace {

void Console(std::string_view text) { std::cerr << text << '\n'; }

}  // namespace

void ByteBuffer::Allocate(uint32_t capacity) {
    data_.assign(capacity, '\0');
    length_ = 0;
    readPos_ = 0;
}

void ByteBuffer::SetData(std::string bytes) {
    data_ = std::move(bytes);
    // Length equals capacity here, which is why any later write fails.
    length_ = static_cast<int>(data_.size());
    readPos_ = 0;
}

bool ByteBuffer::Write(uint64_t bits, int size) {
    // Checked before the first byte is stored, so a failed write leaves the buffer unchanged. The
    // sum is made in size_t, where it cannot overflow an int.
    if (static_cast<size_t>(length_) + static_cast<size_t>(size) > data_.size()) return false;
    // The lowest byte goes first whatever the machine's own order: 0x1234 with size 2 is stored as
    // 34 12.
    for (int i = 0; i < size; ++i) data_[static_cast<size_t>(length_ + i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    length_ += size;
    return true;
}

bool ByteBuffer::Read(uint64_t& bits, int size, std::string_view error) {
    // Cleared before the check, so a failed read hands zero to the caller.
    bits = 0;
    // The limit is length_ rather than the capacity, so bytes allocated but not yet written cannot
    // be read.
    if (static_cast<int64_t>(readPos_) + size > length_) {
        Console(error);
        return false;
    }
    for (int i = 0; i < size; ++i)
        bits |= static_cast<uint64_t>(static_cast<unsigned char>(data_[static_cast<size_t>(readPos_ + i)])) << (8 * i);
    readPos_ += size;
    return true;
}

bool ByteBuffer::WriteByte(uint8_t value) { return Write(value, 1); }
bool ByteBuffer::WriteUShort(uint16_t value) { return Write(value, 2); }
bool ByteBuffer::WriteInt(int32_t value) { return Write(static_cast<uint32_t>(value), 4); }
bool ByteBuffer::WriteUInt(uint32_t value) { return Write(value, 4); }
bool ByteBuffer::WriteLong(int64_t value) { return Write(static_cast<uint64_t>(value), 8); }
bool ByteBuffer::WriteFloat(float value) { return Write(std::bit_cast<uint32_t>(value), 4); }

bool ByteBuffer::WriteString(std::string_view text) {
    if (text.size() > 0xFFFF) return false;
    // Count and bytes are checked together before either is written, so no count is left without
    // its text: "abc" needs 2 + 3 = 5 free bytes.
    if (static_cast<size_t>(length_) + 2 + text.size() > data_.size()) return false;
    WriteUShort(static_cast<uint16_t>(text.size()));
    data_.replace(static_cast<size_t>(length_), text.size(), text);
    length_ += static_cast<int>(text.size());
    return true;
}

namespace {
// Reads a little-endian value of T's width through the buffer's bounds-checked byte read.
template <class T>
bool ReadValue(ByteBuffer& buffer, bool (ByteBuffer::*read)(uint64_t&, int, std::string_view), T& value,
               std::string_view error) {
    uint64_t bits = 0;
    const bool ok = (buffer.*read)(bits, static_cast<int>(sizeof(T)), error);
    // Narrowing through the unsigned type of the same width keeps the bit pattern, so FF FF FF FF
    // read as an int32_t gives -1.
    value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    return ok;
}
}  // namespace

// Read is private, so its pointer is formed here inside a member and handed to the free helper,
// which could not name it itself.
bool ByteBuffer::ReadByte(uint8_t& value) { return ReadValue(*this, &ByteBuffer::Read, value, "ReadByte error"); }
bool ByteBuffer::ReadUShort(uint16_t& value) { return ReadValue(*this, &ByteBuffer::Read, value, "ReadUShort error"); }
bool ByteBuffer::ReadInt(int32_t& value) { return ReadValue(*this, &ByteBuffer::Read, value, "ReadInt error"); }
bool ByteBuffer::ReadUInt(uint32_t& value) { return ReadValue(*this, &ByteBuffer::Read, value, "ReadUInt error"); }
bool ByteBuffer::ReadLong(int64_t& value) { return ReadValue(*this, &ByteBuffer::Read, value, "ReadLong error"); }

// Does not use ReadValue, since make_unsigned does not accept a floating-point type; the bits are
// reinterpreted instead of converted.
bool ByteBuffer::ReadFloat(float& value) {
    uint64_t bits = 0;
    const bool ok = Read(bits, 4, "ReadFloat error");
    value = std::bit_cast<float>(static_cast<uint32_t>(bits));
    return ok;
}

bool ByteBuffer::ReadString(std::string& text) {
    text.clear();
    uint16_t count = 0;
    // A count that does not fit prints two lines, the one from ReadUShort and then this one.
    if (!ReadUShort(count)) {
        Console("ReadString error 1");
        return false;
    }
    if (readPos_ + static_cast<int>(count) > length_) {
        Console("ReadString error 2");
        return false;
    }
    text = data_.substr(static_cast<size_t>(readPos_), count);
    readPos_ += count;
    return true;
}

}  // namespace game
