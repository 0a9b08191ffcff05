// Reads MessagePack values one at a time from a byte span it does not own.
//
// Failures never throw and never read past the end: a read that fails (end of data, wrong type,
// out of range, malformed byte) returns a default, leaves the position where it was and sets a
// sticky error that names the operation and the offset. Every later read fails too, so a decoder
// can read a whole record and check Ok() once.
//
// Integers are read in any encoding (fixint, uint8..64, int8..64) and range-checked into the
// requested type. ReadFloat and ReadDouble also accept integers, because many encoders (msgpack-cxx
// among them) write whole-valued floats as integers; ReadFloat rejects a finite double beyond float.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MsgPackType { End, Invalid, Nil, Bool, Int, Float, String, Bin, Array, Map, Ext };

const char* MsgPackTypeName(MsgPackType type);

class MsgPackReader {
public:
    explicit MsgPackReader(std::span<const std::uint8_t> data) : data_(data) {}
    explicit MsgPackReader(std::string_view data)
        : data_(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()) {}

    // End at the end of the data; Invalid after an error or at a byte that starts no value.
    MsgPackType PeekType() const;
    bool PeekIsNil() const { return PeekType() == MsgPackType::Nil; }

    bool ReadNil();  // true when a nil was read
    bool ReadBool();
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    T ReadInt() {
        Integer value;
        if (!ReadInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value)) return T{};
        return value.Negative ? static_cast<T>(value.Signed) : static_cast<T>(value.Unsigned);
    }
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    std::vector<std::uint8_t> ReadBin();
    std::uint32_t ReadArrayHeader();  // the count of values that follow
    std::uint32_t ReadMapHeader();    // the count of key/value pairs that follow
    // Skips one complete value, however deeply nested.
    bool Skip();

    size_t Position() const { return position_; }
    size_t Remaining() const { return data_.size() - position_; }
    // Nothing more can be read: the end of the data, or an error.
    bool AtEnd() const { return !Ok() || Remaining() == 0; }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    struct Head;  // one decoded header

    struct Integer {
        bool Negative = false;
        std::int64_t Signed = 0;
        std::uint64_t Unsigned = 0;
    };

    bool ReadInteger(std::int64_t min, std::uint64_t max, Integer& out);
    // Decodes the header at `at`; returns why it cannot (cut short, malformed) or an empty text.
    static std::string DecodeAt(std::span<const std::uint8_t> data, size_t at, Head& head);
    // Decodes the header at the position and checks its type, failing with `operation` otherwise.
    bool Expect(const char* operation, MsgPackType type, Head& head);
    // Decodes a float or an integer at the position as a double, without moving.
    bool PeekNumber(const char* operation, double& value, size_t& size);
    bool Fail(const char* operation, const std::string& reason);

    std::span<const std::uint8_t> data_;
    size_t position_ = 0;
    std::string error_;
};

}  // namespace engine
