// Appends MessagePack values to a byte buffer, as a binary backend protocol writes them.
// Integers take their shortest form unless a fixed width is asked for (some servers read a
// field only as int32 or int64). Floats always keep their float32/float64 form: msgpack-cxx's
// own packer would turn 1.0 into the integer 1.
// A composite value is a header (array: count values follow; map: count key/value pairs follow).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class MsgPackWriter {
public:
    void WriteNil();
    void WriteBool(bool value);
    void WriteInt(std::int64_t value);
    void WriteUInt(std::uint64_t value);
    void WriteFixedInt32(std::int32_t value);  // always 0xd2 + 4 bytes big-endian
    void WriteFixedInt64(std::int64_t value);  // always 0xd3 + 8 bytes big-endian
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteString(std::string_view value);
    void WriteBin(std::span<const std::uint8_t> value);
    void WriteArrayHeader(std::uint32_t count);
    void WriteMapHeader(std::uint32_t count);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() {
        std::vector<std::uint8_t> out = std::move(bytes_);
        bytes_.clear();
        return out;
    }
    void Clear() { bytes_.clear(); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
