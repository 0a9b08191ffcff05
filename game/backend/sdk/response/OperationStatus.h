// The reply of every action that only reports its code.
#pragma once

#include <cstdint>

#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark::response {

struct Res_OperationStatus : config::ICustomDeserialize {
    std::int32_t code = 0;
    void Deserialize(config::SdkReader& reader) override;
};

}  // namespace Quillmark::response
