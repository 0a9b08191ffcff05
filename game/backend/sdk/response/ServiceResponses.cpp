#include "game/backend/sdk/response/ServiceResponses.h"

#include <string>

#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/ReplyReading.h"

namespace Quillmark::response {

std::shared_ptr<Res_UploadArchive> Res_UploadArchive::FromReplyLine(std::string_view line) {
    auto record = std::make_shared<Res_UploadArchive>();
    size_t hash = line.find('#');
    std::optional<std::int32_t> code = HttpTools::ParseCode(line.substr(0, hash));
    if (!code) {
        QuillmarkSdk::Log("### UploadArchive reply is not a code: \"" + std::string(line) + "\"");
        record->code = Constants::code_100;
        return record;
    }
    record->code = *code;
    if (*code != Constants::code_200) return record;
    if (hash == std::string_view::npos) {
        QuillmarkSdk::Log("### UploadArchive reply of 200 has no upload code");
        record->code = Constants::code_100;
        return record;
    }
    std::string_view rest = line.substr(hash + 1);
    record->uploadCode = std::string(rest.substr(0, rest.find('#')));
    return record;
}

void Res_QueryVersionUpdateInfo::Deserialize(config::SdkReader& reader) {
    reader.Begin("Res_QueryVersionUpdateInfo");
    if (!reader.ReadHead(code)) return;
    isUpdate = reader.ReadBool();
    mode = reader.ReadInt32();
    title = reader.ReadText();
    content = reader.ReadText();
}

void Res_QueryConfigInfo::Deserialize(config::SdkReader& reader) {
    reader.Begin("Res_QueryConfigInfo");
    configInfoList.emplace();
    if (!reader.ReadHead(code)) return;
    reading::Entries(reader, [&] { configInfoList->push_back(entry::ConfigInfo::Read(reader)); });
}

void Res_WeChatQuerySession::Deserialize(config::SdkReader& reader) {
    reader.Begin("Res_WeChatQuerySession");
    if (!reader.ReadHead(code)) return;
    openId = reader.ReadText();
}

void Res_CreateTransaction::Deserialize(config::SdkReader& reader) {
    reader.Begin("Res_CreateTransaction");
    if (!reader.ReadHead(code)) return;
    transactionInfo = reader.ReadText();
}

void Res_QueryTransaction::Deserialize(config::SdkReader& reader) {
    reader.Begin("Res_QueryTransaction");
    if (!reader.ReadHead(code)) return;
    transactionId = reader.ReadText();
    productId = reader.ReadText();
}

void Res_QueryMultiTransaction::Deserialize(config::SdkReader& reader) {
    reader.Begin("Res_QueryMultiTransaction");
    if (!reader.ReadHead(code)) return;
    transactionInfos.emplace();
    reading::Entries(reader, [&] {
        TransactionInfo info;
        reader.ReadArrayHeader();
        info.id = reader.ReadText();
        info.productId = reader.ReadText();
        info.status = reader.ReadInt32();
        transactionInfos->push_back(std::move(info));
    });
}

}  // namespace Quillmark::response
