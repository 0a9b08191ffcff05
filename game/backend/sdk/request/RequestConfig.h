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

// ASCII case changes of a configured text; an absent one stays absent (and cannot be written).
Text UpperCased(const Text& text);
Text LowerCased(const Text& text);

}  // namespace Quillmark::request
