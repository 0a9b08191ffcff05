// What request bodies take from the configuration besides the project id.
#pragma once

#include <memory>

#include "game/backend/sdk/config/QuillmarkSdk.h"

namespace Quillmark::request {

// The configuration a body is written with; absent, the body cannot be written.
inline std::shared_ptr<SdkConfig> WritingConfig() {
    auto config = QuillmarkSdk::GetSDKConfig();
    if (!config) throw config::SdkWriteError("### SDK config is null.Please set the config first.");
    return config;
}

}  // namespace Quillmark::request
