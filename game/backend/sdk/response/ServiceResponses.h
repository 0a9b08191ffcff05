// The replies of the archive transfers, the version and configuration queries, the session query
// and the transactions. The archive records are filled from the upload's reply line and the
// download's headers; the others read [code, payload...], the payload only for a 200 not
// followed by nil.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"
#include "game/backend/sdk/entry/ConfigInfo.h"
#include "game/backend/sdk/entry/TransactionInfo.h"

namespace Quillmark::response {

struct Res_UploadArchive {
    std::int32_t code = 0;
    Text uploadCode;

    // "code#uploadCode": the code; the upload code only with 200. A line that does not begin with
    // a number, or a 200 without an upload code, gives 100 (logged).
    static std::shared_ptr<Res_UploadArchive> FromReplyLine(std::string_view line);
};

struct Res_DownloadArchive {
    std::int32_t code = 0;  // the reply's "code" header
    Text uploadCode;        // its "uploadCode" header, with 200
};

struct Res_QueryVersionUpdateInfo : config::ICustomDeserialize {
    std::int32_t code = 0;
    bool isUpdate = false;
    std::int32_t mode = 0;
    Text title;
    Text content;
    void Deserialize(config::SdkReader& reader) override;
};

// The list is always present.
struct Res_QueryConfigInfo : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::optional<std::vector<entry::ConfigInfo>> configInfoList;
    void Deserialize(config::SdkReader& reader) override;
};

struct Res_WeChatQuerySession : config::ICustomDeserialize {
    std::int32_t code = 0;
    Text openId;
    void Deserialize(config::SdkReader& reader) override;
};

struct Res_CreateTransaction : config::ICustomDeserialize {
    std::int32_t code = 0;
    Text transactionInfo;
    void Deserialize(config::SdkReader& reader) override;
};

struct Res_QueryTransaction : config::ICustomDeserialize {
    std::int32_t code = 0;
    Text transactionId;
    Text productId;
    void Deserialize(config::SdkReader& reader) override;
};

// [n, [id, productId, status]...]; the list is present only when read.
struct Res_QueryMultiTransaction : config::ICustomDeserialize {
    std::int32_t code = 0;
    std::optional<std::vector<TransactionInfo>> transactionInfos;
    void Deserialize(config::SdkReader& reader) override;
};

}  // namespace Quillmark::response
