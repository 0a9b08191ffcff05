/*
 * Decodes MessagePack from a byte span through a cursor, position_. DecodeAt turns the tag byte
 * and the field after it into a Head without moving the cursor; the Read calls check that Head and
 * advance only on success, so a failed read leaves the cursor on the offending value. The first
 * error sticks, and later reads return zero or empty results, so a caller can read a whole record
 * and check Ok once. Array and map headers give only a count, and the caller then reads the
 * elements itself.
 */
#include "engine/msgpack/MsgPackReader.h"

#include <bit>
#include <cmath>

namespace engine {

// What a header says about its value. HeaderSize covers the tag and its field, not the payload.
// Length is only what the data claims, so it must be checked against the bytes left before a
// payload is touched.
struct MsgPackReader::Head {
    MsgPackType Type = MsgPackType::Invalid;
    size_t HeaderSize = 1;
    std::uint64_t Length = 0;  // payload bytes (String, Bin, Ext), element count (Array, Map)
    bool Negative = false;     // Int: Signed holds a negative value; otherwise Unsigned holds it
    std::int64_t Signed = 0;
    std::uint64_t Unsigned = 0;
    bool Bool = false;
    double Float = 0;
};

namespace {

// The first byte is the most significant: 01 2c gives 1, then 1 * 256 + 44 = 300. `size` is at
// most 8, or high bytes would be shifted out.
std::uint64_t BigEndian(const std::uint8_t* bytes, size_t size) {
    std::uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value = (value << 8) | bytes[i];
    return value;
}

// Flipping the sign bit and subtracting it again carries the sign upwards. For one byte, 0xff
// becomes 0x7f - 0x80 = -1, while 0x7f becomes 0xff - 0x80 = 127.
std::int64_t SignExtend(std::uint64_t value, size_t size) {
    if (size == 8) return static_cast<std::int64_t>(value);
    const std::uint64_t signBit = std::uint64_t{1} << (size * 8 - 1);
    return static_cast<std::int64_t>((value ^ signBit) - signBit);
}

}  // namespace

const char* MsgPackTypeName(MsgPackType type) {
    switch (type) {
        case MsgPackType::End: return "end of data";
        case MsgPackType::Invalid: return "invalid";
        case MsgPackType::Nil: return "nil";
        case MsgPackType::Bool: return "bool";
        case MsgPackType::Int: return "integer";
        case MsgPackType::Float: return "float";
        case MsgPackType::String: return "string";
        case MsgPackType::Bin: return "bin";
        case MsgPackType::Array: return "array";
        case MsgPackType::Map: return "map";
        case MsgPackType::Ext: return "ext";
    }
    return "unknown";
}

// Returns an empty string on success, otherwise the reason, with head.Type left as Invalid. It
// checks that the header fits in the data but not that the payload does; that is up to Expect and
// Skip.
std::string MsgPackReader::DecodeAt(std::span<const std::uint8_t> data, size_t at, Head& head) {
    head = Head{};
    if (at >= data.size()) return "end of data";
    const std::uint8_t tag = data[at];

    // The tag is the value itself, 0 to 127.
    if (tag <= 0x7f) {
        head.Type = MsgPackType::Int;
        head.Unsigned = tag;
        return {};
    }
    // Read as a signed byte, the tag is the value: 0xe0 is -32 and 0xff is -1.
    if (tag >= 0xe0) {
        head.Type = MsgPackType::Int;
        head.Negative = true;
        head.Signed = static_cast<std::int8_t>(tag);
        return {};
    }
    if (tag <= 0xbf) {  // fixmap, fixarray, fixstr
        head.Type = tag <= 0x8f ? MsgPackType::Map : tag <= 0x9f ? MsgPackType::Array : MsgPackType::String;
        // The count sits in the low bits, four for maps and arrays and five for strings: 0x93 is
        // an array of 3, 0xa5 a string of 5 bytes.
        head.Length = tag <= 0x9f ? (tag & 0x0f) : (tag & 0x1f);
        return {};
    }

    // The rest carry a big-endian field of `field` bytes after the tag.
    size_t field = 0;
    switch (tag) {
        case 0xc0: head.Type = MsgPackType::Nil; return {};
        case 0xc1: return "invalid byte 0xc1";
        case 0xc2:
        case 0xc3:
            head.Type = MsgPackType::Bool;
            head.Bool = tag == 0xc3;
            return {};
        case 0xc4: case 0xc5: case 0xc6:
            head.Type = MsgPackType::Bin;
            // The three tags in a row have length fields of 1, 2 and 4 bytes.
            field = size_t{1} << (tag - 0xc4);
            break;
        case 0xc7: case 0xc8: case 0xc9:
            head.Type = MsgPackType::Ext;
            field = size_t{1} << (tag - 0xc7);
            break;
        case 0xca: case 0xcb:
            head.Type = MsgPackType::Float;
            field = tag == 0xca ? 4 : 8;
            break;
        case 0xcc: case 0xcd: case 0xce: case 0xcf:
        case 0xd0: case 0xd1: case 0xd2: case 0xd3:
            head.Type = MsgPackType::Int;
            // Unsigned and signed tags each run through 1, 2, 4 and 8 bytes, and the mask folds
            // both runs together: 0xd1 - 0xcc = 5, 5 & 3 = 1, so 2 bytes.
            field = size_t{1} << ((tag - 0xcc) & 3);
            break;
        case 0xd4: case 0xd5: case 0xd6: case 0xd7: case 0xd8:
            head.Type = MsgPackType::Ext;
            // For 0xd6 this is 1 + 4 = 5 bytes.
            head.Length = 1 + (std::uint64_t{1} << (tag - 0xd4));  // type byte + data
            return {};
        case 0xd9: case 0xda: case 0xdb:
            head.Type = MsgPackType::String;
            field = size_t{1} << (tag - 0xd9);
            break;
        case 0xdc: case 0xdd:
            head.Type = MsgPackType::Array;
            field = tag == 0xdc ? 2 : 4;
            break;
        case 0xde: case 0xdf:
            head.Type = MsgPackType::Map;
            field = tag == 0xde ? 2 : 4;
            break;
        default: return "invalid byte";
    }

    // Cannot wrap, since `at` was checked to be inside the data.
    const size_t left = data.size() - at - 1;
    if (left < field) {
        // The switch has already set a type, which must not outlive the failure.
        head.Type = MsgPackType::Invalid;
        return "header cut short (" + std::to_string(field) + " bytes needed, " + std::to_string(left) + " left)";
    }
    const std::uint64_t value = BigEndian(data.data() + at + 1, field);
    head.HeaderSize = 1 + field;
    switch (head.Type) {
        case MsgPackType::Float:
            // Four bytes hold a float's bits, so they are read as a float first and then widened,
            // which is exact.
            head.Float = field == 4 ? static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(value)))
                                    : std::bit_cast<double>(value);
            break;
        case MsgPackType::Int:
            // A non-negative value under a signed tag goes to Unsigned, so 5 reads the same
            // whether written as 05 or d0 05, and Negative alone tells which member to use.
            if (tag >= 0xd0 && SignExtend(value, field) < 0) {
                head.Negative = true;
                head.Signed = SignExtend(value, field);
            } else {
                head.Unsigned = value;
            }
            break;
        // The length field leaves out the type byte, which is added here so that Length covers
        // everything after the header.
        case MsgPackType::Ext: head.Length = value + 1; break;
        default: head.Length = value; break;
    }
    return {};
}

MsgPackType MsgPackReader::PeekType() const {
    if (!Ok()) return MsgPackType::Invalid;
    if (Remaining() == 0) return MsgPackType::End;
    Head head;
    // A broken header shows as Invalid without recording an error; the next read reports it.
    return DecodeAt(data_, position_, head).empty() ? head.Type : MsgPackType::Invalid;
}

bool MsgPackReader::Fail(const char* operation, const std::string& reason) {
    // Later failures are dropped because the first one names the cause. The offset is position_,
    // so callers must fail before moving the cursor.
    if (error_.empty())
        error_ = std::string(operation) + " at offset " + std::to_string(position_) + ": " + reason;
    return false;
}

// The common gate of the typed reads: it fills `head` and records an error when the next value has
// another type or its string or bin payload is incomplete. The cursor stays put, so the caller
// advances it.
bool MsgPackReader::Expect(const char* operation, MsgPackType type, Head& head) {
    if (!Ok()) return false;
    if (std::string reason = DecodeAt(data_, position_, head); !reason.empty()) return Fail(operation, reason);
    if (head.Type != type)
        return Fail(operation, std::string("expected ") + MsgPackTypeName(type) + ", found " + MsgPackTypeName(head.Type));
    // DecodeAt made sure the header fits, so the subtraction cannot wrap. Comparing with the bytes
    // left also avoids adding a huge Length to an offset.
    if ((type == MsgPackType::String || type == MsgPackType::Bin) && head.Length > Remaining() - head.HeaderSize)
        return Fail(operation, std::string(MsgPackTypeName(type)) + " of " + std::to_string(head.Length) +
                                   " bytes runs past the end (" + std::to_string(Remaining() - head.HeaderSize) +
                                   " left)");
    return true;
}

bool MsgPackReader::ReadNil() {
    Head head;
    if (!Expect("ReadNil", MsgPackType::Nil, head)) return false;
    position_ += head.HeaderSize;
    return true;
}

bool MsgPackReader::ReadBool() {
    Head head;
    if (!Expect("ReadBool", MsgPackType::Bool, head)) return false;
    position_ += head.HeaderSize;
    // False is also the answer on failure; Ok tells the two apart.
    return head.Bool;
}

bool MsgPackReader::ReadInteger(std::int64_t min, std::uint64_t max, Integer& out) {
    Head head;
    if (!Expect("ReadInt", MsgPackType::Int, head)) return false;
    // Each sign is tested against its own bound, which avoids comparing signed with unsigned.
    // `min` must therefore be zero or less: a non-negative value is never compared with it. For
    // the range -128 to 127, 200 fails on `max` and -200 on `min`.
    const bool fits = head.Negative ? head.Signed >= min : head.Unsigned <= max;
    if (!fits) {
        const std::string value = head.Negative ? std::to_string(head.Signed) : std::to_string(head.Unsigned);
        return Fail("ReadInt", value + " out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    }
    out = {head.Negative, head.Signed, head.Unsigned};
    position_ += head.HeaderSize;
    return true;
}

// Accepts integers as well as floats; large ones may be rounded in the double. It hands back the
// header size instead of advancing, so ReadFloat can still reject the value with the cursor on it.
bool MsgPackReader::PeekNumber(const char* operation, double& value, size_t& size) {
    if (!Ok()) return false;
    Head head;
    if (std::string reason = DecodeAt(data_, position_, head); !reason.empty()) return Fail(operation, reason);
    if (head.Type == MsgPackType::Float) value = head.Float;
    else if (head.Type == MsgPackType::Int) value = head.Negative ? static_cast<double>(head.Signed) : static_cast<double>(head.Unsigned);
    else return Fail(operation, std::string("expected float, found ") + MsgPackTypeName(head.Type));
    size = head.HeaderSize;
    return true;
}

double MsgPackReader::ReadDouble() {
    double value = 0;
    size_t size = 0;
    if (!PeekNumber("ReadDouble", value, size)) return 0;
    position_ += size;
    return value;
}

float MsgPackReader::ReadFloat() {
    double value = 0;
    size_t size = 0;
    if (!PeekNumber("ReadFloat", value, size)) return 0;
    // Infinities and NaN pass, as a float can hold them; only finite values that are too large
    // fail.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail("ReadFloat", std::to_string(value) + " out of float range");
        return 0;
    }
    position_ += size;
    return static_cast<float>(value);
}

std::string MsgPackReader::ReadString() {
    Head head;
    if (!Expect("ReadString", MsgPackType::String, head)) return {};
    // Taken before position_ moves past the payload. Expect has checked that all Length bytes are
    // there, and the returned string is a copy of them.
    const auto* begin = reinterpret_cast<const char*>(data_.data() + position_ + head.HeaderSize);
    position_ += head.HeaderSize + head.Length;
    return std::string(begin, head.Length);
}

std::vector<std::uint8_t> MsgPackReader::ReadBin() {
    Head head;
    if (!Expect("ReadBin", MsgPackType::Bin, head)) return {};
    const auto* begin = data_.data() + position_ + head.HeaderSize;
    position_ += head.HeaderSize + head.Length;
    return std::vector<std::uint8_t>(begin, begin + head.Length);
}

std::uint32_t MsgPackReader::ReadArrayHeader() {
    Head head;
    if (!Expect("ReadArrayHeader", MsgPackType::Array, head)) return 0;
    position_ += head.HeaderSize;
    // Loses nothing, as the count field is at most 4 bytes wide. A 0 can mean an empty array or a
    // failed read.
    return static_cast<std::uint32_t>(head.Length);
}

std::uint32_t MsgPackReader::ReadMapHeader() {
    Head head;
    if (!Expect("ReadMapHeader", MsgPackType::Map, head)) return 0;
    position_ += head.HeaderSize;
    // The count is of pairs, so the caller has twice as many values to read.
    return static_cast<std::uint32_t>(head.Length);
}

bool MsgPackReader::Skip() {
    if (!Ok()) return false;
    // Walks headers instead of recursing, so nesting depth costs nothing.
    size_t at = position_;
    // Values still to be walked, beginning with the one to skip. For 92 01 02 it goes from 1 to 2
    // at the array header, then to 1 and 0.
    std::uint64_t pending = 1;
    while (pending > 0) {
        Head head;
        if (std::string reason = DecodeAt(data_, at, head); !reason.empty())
            return Fail("Skip", reason + " at offset " + std::to_string(at));
        at += head.HeaderSize;
        const size_t left = data_.size() - at;
        --pending;
        switch (head.Type) {
            case MsgPackType::String:
            case MsgPackType::Bin:
            case MsgPackType::Ext:
                if (head.Length > left)
                    return Fail("Skip", std::string(MsgPackTypeName(head.Type)) + " of " + std::to_string(head.Length) +
                                            " bytes runs past the end at offset " + std::to_string(at));
                at += head.Length;
                break;
            case MsgPackType::Array: pending += head.Length; break;
            // A key and a value for each pair. The count has at most 32 bits, so doubling it fits
            // in 64.
            case MsgPackType::Map: pending += 2 * head.Length; break;
            default: break;
        }
        // Every value still owed takes at least one byte.
        if (pending > data_.size() - at)
            return Fail("Skip", std::to_string(pending) + " values still expected with " +
                                    std::to_string(data_.size() - at) + " bytes left");
    }
    // The cursor moves only once the whole value has been walked, so a failed Skip leaves it at
    // the start of that value.
    position_ = at;
    return true;
}

}  // namespace engine
