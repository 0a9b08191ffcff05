/*
 * Appends MessagePack values to one byte vector along two routes. Nil, bool, fixed-width integers
 * and floats are written by hand as a tag byte, then any payload in big-endian order; other
 * integers, strings, binary data and headers go through a msgpack::packer that lives for one call.
 * Both routes append to bytes_, so the order of calls is the order in the stream.
 */
#include "engine/msgpack/MsgPackWriter.h"

#include <msgpack/pack.hpp>

#include <bit>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// What msgpack::packer writes into.
struct ByteSink {
    // Refers to the writer's own vector, so a sink must not outlive it; each method makes a fresh
    // one.
    std::vector<std::uint8_t>& bytes;
    void write(const char* data, size_t size) { bytes.insert(bytes.end(), data, data + size); }
};

using Packer = msgpack::packer<ByteSink>;

// Sends the highest of the low `size` bytes first: 0x01020304 with size 4 is shifted by 24, 16, 8
// and 0, giving 01 02 03 04.
void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// MessagePack lengths are 32-bit; a longer value is written as nil so the stream stays well formed.
bool FitsLength(size_t size, const char* operation) {
    if (size <= std::numeric_limits<std::uint32_t>::max()) return true;
    Log::Error(std::string("MsgPackWriter::") + operation + ": " + std::to_string(size) +
               " bytes exceed the 32-bit length limit; wrote nil");
    return false;
}

}  // namespace

void MsgPackWriter::WriteNil() { bytes_.push_back(0xc0); }

void MsgPackWriter::WriteBool(bool value) { bytes_.push_back(value ? 0xc3 : 0xc2); }

void MsgPackWriter::WriteInt(std::int64_t value) {
    ByteSink sink{bytes_};
    Packer(sink).pack_int64(value);
}

void MsgPackWriter::WriteUInt(std::uint64_t value) {
    ByteSink sink{bytes_};
    Packer(sink).pack_uint64(value);
}

void MsgPackWriter::WriteFixedInt32(std::int32_t value) {
    bytes_.push_back(0xd2);
    // The unsigned cast keeps the two's complement bits, so -2 becomes ff ff ff fe.
    AppendBigEndian(bytes_, static_cast<std::uint32_t>(value), 4);
}

void MsgPackWriter::WriteFixedInt64(std::int64_t value) {
    bytes_.push_back(0xd3);
    AppendBigEndian(bytes_, static_cast<std::uint64_t>(value), 8);
}

void MsgPackWriter::WriteFloat(float value) {
    bytes_.push_back(0xca);
    // Copies the bit pattern, not the number: 1.0f gives 3f 80 00 00.
    AppendBigEndian(bytes_, std::bit_cast<std::uint32_t>(value), 4);
}

void MsgPackWriter::WriteDouble(double value) {
    bytes_.push_back(0xcb);
    AppendBigEndian(bytes_, std::bit_cast<std::uint64_t>(value), 8);
}

void MsgPackWriter::WriteString(std::string_view value) {
    // Nil counts as one value too, so the count in an enclosing array or map header still holds.
    if (!FitsLength(value.size(), "WriteString")) return WriteNil();
    ByteSink sink{bytes_};
    const auto size = static_cast<std::uint32_t>(value.size());
    Packer(sink).pack_str(size).pack_str_body(value.data(), size);
}

void MsgPackWriter::WriteBin(std::span<const std::uint8_t> value) {
    if (!FitsLength(value.size(), "WriteBin")) return WriteNil();
    ByteSink sink{bytes_};
    const auto size = static_cast<std::uint32_t>(value.size());
    Packer(sink).pack_bin(size).pack_bin_body(reinterpret_cast<const char*>(value.data()), size);
}

void MsgPackWriter::WriteArrayHeader(std::uint32_t count) {
    ByteSink sink{bytes_};
    Packer(sink).pack_array(count);
}

void MsgPackWriter::WriteMapHeader(std::uint32_t count) {
    ByteSink sink{bytes_};
    Packer(sink).pack_map(count);
}

}  // namespace engine
