#include "engine/device/JsonLines.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

bool AppendJsonLine(const DataFolder& folder, std::string_view fileName, const Json& record) {
    auto path = folder.SafeJoin(fileName);
    if (!path) {
        Log::Error("append JSON line: refused file name " + std::string(fileName));
        return false;
    }
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    out << JsonDump(record) << '\n';
    out.flush();
    if (!out) {
        Log::Error("append JSON line: cannot write " + path->string());
        return false;
    }
    return true;
}

}  // namespace engine
