// One configuration value of a category, as the launch reply and the configuration query carry it.
#pragma once

#include <cstdint>

#include "game/backend/sdk/config/SdkConfig.h"
#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark::entry {

struct ConfigInfo {
    std::int32_t category = 0;
    bool isUpdate = false;  // changed against the digest the client sent
    Text md5;               // the digest of the value
    Text value;

    // One entry: an array header (its count unused), category, isUpdate, md5, value.
    static ConfigInfo Read(config::SdkReader& reader) {
        ConfigInfo info;
        reader.ReadArrayHeader();
        info.category = reader.ReadInt32();
        info.isUpdate = reader.ReadBool();
        info.md5 = reader.ReadText();
        info.value = reader.ReadText();
        return info;
    }
};

}  // namespace Quillmark::entry
