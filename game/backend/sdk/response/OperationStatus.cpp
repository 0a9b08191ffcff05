#include "game/backend/sdk/response/OperationStatus.h"

namespace Quillmark::response {

void Res_OperationStatus::Deserialize(config::SdkReader& r) {
    r.Begin("Res_OperationStatus");
    r.ReadCode(code);
}

}  // namespace Quillmark::response
