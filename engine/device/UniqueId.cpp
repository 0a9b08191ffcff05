/*
 * Hands back the id kept in the data folder, or makes and writes a new one; a failed write is only
 * logged.
 */
#include "engine/device/UniqueId.h"

#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

std::string ReadOrCreateUniqueId(const DataFolder& folder) {
    if (auto kept = folder.ReadFile(kUniqueIdFileName)) {
        std::string id = *kept;
        // For blank text npos + 1 wraps to 0, so everything is erased and a new id is made.
        id.erase(id.find_last_not_of(" \t\r\n") + 1);
        if (!id.empty()) return id;
    }
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", random());
    if (!folder.WriteFileAtomic(kUniqueIdFileName, id))
        Log::Warning("device: cannot keep the unique id; it will change on the next run");
    return id;
}

}  // namespace engine
