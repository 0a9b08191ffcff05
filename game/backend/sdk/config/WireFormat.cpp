#include "game/backend/sdk/config/WireFormat.h"

#include <algorithm>

#include "game/backend/sdk/config/QuillmarkSdk.h"

namespace Quillmark::config {

void SdkWriter::Begin(std::string_view className) {
    QuillmarkSdk::Log("### " + std::string(className) + " Serialize");
    auto config = QuillmarkSdk::GetSDKConfig();
    if (!config) throw SdkWriteError("### SDK config is null.Please set the config first.");
    WriteText(config->projectId, "projectId");
}

void SdkWriter::WriteText(const Text& value, std::string_view field) {
    if (!value) throw SdkWriteError("### " + std::string(field) + " is absent and cannot be written");
    writer_.WriteString(*value);
}

void SdkWriter::WriteTextList(const std::vector<std::string>& values) {
    writer_.WriteArrayHeader(static_cast<std::uint32_t>(values.size()));
    for (const auto& v : values) writer_.WriteString(v);
}

void SdkWriter::WriteInt32List(const std::vector<std::int32_t>& values) {
    writer_.WriteArrayHeader(static_cast<std::uint32_t>(values.size()));
    for (std::int32_t v : values) writer_.WriteFixedInt32(v);
}

void SdkWriter::WriteInt32TextPairs(const std::vector<std::pair<std::int32_t, std::string>>& pairs) {
    writer_.WriteArrayHeader(static_cast<std::uint32_t>(pairs.size()));
    for (const auto& [key, value] : pairs) {
        writer_.WriteArrayHeader(2);
        writer_.WriteFixedInt32(key);
        writer_.WriteString(value);
    }
}

void SdkReader::Begin(std::string_view className) {
    QuillmarkSdk::Log("### " + std::string(className) + " Deserialize");
}

bool SdkReader::ReadHead(std::int32_t& code, std::initializer_list<std::int32_t> accepted) {
    ReadCode(code);
    if (!Ok()) return false;
    if (reader_.PeekType() == engine::MsgPackType::End) {
        Fail("the reply ends after its code " + std::to_string(code));
        return false;
    }
    if (reader_.PeekIsNil()) {
        reader_.ReadNil();
        return false;
    }
    return std::find(accepted.begin(), accepted.end(), code) != accepted.end();
}

void SdkReader::ReadCode(std::int32_t& code) {
    ReadArrayHeader();
    code = ReadInt32();
}

Text SdkReader::ReadText() {
    if (reader_.PeekIsNil()) {
        reader_.ReadNil();
        return std::nullopt;
    }
    std::string value = reader_.ReadString();
    if (!Ok()) return std::nullopt;
    return value;
}

std::uint32_t SdkReader::ReadArrayHeader() {
    size_t at = reader_.Position();
    std::uint32_t count = reader_.ReadArrayHeader();
    if (Ok() && count > reader_.Remaining()) {
        Fail("an array at offset " + std::to_string(at) + " counts " + std::to_string(count) + " values but " +
             std::to_string(reader_.Remaining()) + " bytes follow");
        return 0;
    }
    return count;
}

std::uint32_t SdkReader::ReadMapHeader() {
    size_t at = reader_.Position();
    std::uint32_t count = reader_.ReadMapHeader();
    if (Ok() && std::uint64_t{count} * 2 > reader_.Remaining()) {
        Fail("a map at offset " + std::to_string(at) + " counts " + std::to_string(count) + " pairs but " +
             std::to_string(reader_.Remaining()) + " bytes follow");
        return 0;
    }
    return count;
}

void SdkReader::Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
}

}  // namespace Quillmark::config
