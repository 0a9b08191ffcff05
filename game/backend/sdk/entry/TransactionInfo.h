// One payment transaction of the multi-transaction query.
#pragma once

#include <cstdint>

#include "game/backend/sdk/config/SdkConfig.h"

namespace Quillmark {

struct TransactionInfo {
    Text id;
    Text productId;
    std::int32_t status = 0;
};

}  // namespace Quillmark
