// ByteBuffer: reads and writes the game's small binary formats (the scene-building tables, the
// random-name bank): little-endian numbers without alignment or padding, reals as IEEE single
// precision, texts as an unsigned 16-bit UTF-8 byte count followed by the bytes.
//
// The buffer never grows: Allocate fixes the capacity for writing, and a write that does not fit
// fails (false, nothing written). A read that does not fit fails too: the read position stays,
// the out value is 0 (or empty), and the read's message goes to the process console (stderr),
// not the game log; callers stop reading a record at the first false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class ByteBuffer {
public:
    // A zeroed buffer of that capacity, empty for reading.
    void Allocate(uint32_t capacity);
    // Reads from these bytes from the start; the buffer is full, so nothing more can be written.
    void SetData(std::string bytes);
    // The valid bytes, copied.
    std::string ToArray() const { return data_.substr(0, static_cast<size_t>(length_)); }

    int Length() const { return length_; }
    int ReadPos() const { return readPos_; }

    bool WriteByte(uint8_t value);
    bool WriteUShort(uint16_t value);
    bool WriteInt(int32_t value);
    bool WriteUInt(uint32_t value);
    bool WriteLong(int64_t value);
    bool WriteFloat(float value);
    // Fails for a text of more than 65535 UTF-8 bytes.
    bool WriteString(std::string_view text);

    bool ReadByte(uint8_t& value);
    bool ReadUShort(uint16_t& value);
    bool ReadInt(int32_t& value);
    bool ReadUInt(uint32_t& value);
    bool ReadLong(int64_t& value);
    bool ReadFloat(float& value);
    // "ReadString error 1" when the count does not fit; "ReadString error 2" when the bytes do not,
    // with the read position left after the count.
    bool ReadString(std::string& text);

private:
    bool Write(uint64_t bits, int size);
    bool Read(uint64_t& bits, int size, std::string_view error);

    std::string data_;
    int length_ = 0;
    int readPos_ = 0;
};

}  // namespace game
