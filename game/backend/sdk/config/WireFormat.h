// How records meet the wire. A request record writes its body as a flat run of MessagePack values
// (no enclosing header, no field names; the server knows each value by its position), always
// beginning with the configured project id. A response record reads a reply framed as an array:
// an int32 result code, then the payload only for the record's success code.
//
// Texts are optional: absent is nil on the wire and cannot be written into a request (writing one
// throws SdkWriteError, which fails the operation). Reading never throws: the first value that is
// missing or of the wrong kind sets a sticky error, every later read fails too, and the caller
// checks Ok() once the record is read.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/msgpack/MsgPackReader.h"
#include "engine/msgpack/MsgPackWriter.h"
#include "game/backend/sdk/config/SdkConfig.h"

namespace Quillmark::config {

class SdkWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdkWriter {
public:
    // Logs "### <className> Serialize" and writes the configured project id.
    void Begin(std::string_view className);

    void WriteText(const Text& value, std::string_view field);  // str, the shortest header
    void WriteInt32(std::int32_t value) { writer_.WriteFixedInt32(value); }  // always 5 bytes
    void WriteInt64(std::int64_t value) { writer_.WriteFixedInt64(value); }  // always 9 bytes
    void WriteBool(bool value) { writer_.WriteBool(value); }
    void WriteArrayHeader(std::uint32_t count) { writer_.WriteArrayHeader(count); }
    // A list: its count, then each element; an empty list is a header of 0.
    void WriteTextList(const std::vector<std::string>& values);
    void WriteInt32List(const std::vector<std::int32_t>& values);
    // A list of pairs: the count, then [2, key, value] for each.
    void WriteInt32TextPairs(const std::vector<std::pair<std::int32_t, std::string>>& pairs);

    std::vector<std::uint8_t> Take() { return writer_.Take(); }

private:
    engine::MsgPackWriter writer_;
};

class SdkReader {
public:
    explicit SdkReader(std::span<const std::uint8_t> data) : reader_(data) {}

    // Logs "### <className> Deserialize".
    void Begin(std::string_view className);

    // The common head: an array header (its count unused) and the code. True when the payload
    // follows: not when the reply ends right after the code (an error, for a record with a
    // payload), not after a nil (consumed), not for a code outside `accepted`.
    bool ReadHead(std::int32_t& code, std::initializer_list<std::int32_t> accepted = {200});
    // The head of a code-only record: the array header and the code, nothing more.
    void ReadCode(std::int32_t& code);

    Text ReadText();  // str; nil reads as absent
    std::int32_t ReadInt32() { return reader_.ReadInt<std::int32_t>(); }
    std::int64_t ReadInt64() { return reader_.ReadInt<std::int64_t>(); }
    bool ReadBool() { return reader_.ReadBool(); }
    // Counts are bounded by the bytes left (every element takes at least one), so a lying header
    // fails here instead of driving a long loop or a large allocation.
    std::uint32_t ReadArrayHeader();
    std::uint32_t ReadMapHeader();
    bool PeekNil() const { return reader_.PeekIsNil(); }
    bool ReadNil() { return reader_.ReadNil(); }
    void Skip() { reader_.Skip(); }

    bool Ok() const { return error_.empty() && reader_.Ok(); }
    std::string Error() const { return error_.empty() ? reader_.Error() : error_; }
    void Fail(std::string why);

private:
    engine::MsgPackReader reader_;
    std::string error_;
};

// A request record: writes its body.
class ICustomSerialize {
public:
    virtual ~ICustomSerialize() = default;
    virtual void Serialize(SdkWriter& writer) const = 0;
};

// A response record: fills itself from a reply.
class ICustomDeserialize {
public:
    virtual ~ICustomDeserialize() = default;
    virtual void Deserialize(SdkReader& reader) = 0;
};

}  // namespace Quillmark::config
