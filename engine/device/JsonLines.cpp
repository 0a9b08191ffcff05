/*
 * Writes one record per call and keeps no file open in between: the cap is checked first, then the
 * line is appended and flushed.
 */
#include "engine/device/JsonLines.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

bool AppendJsonLine(const DataFolder& folder, std::string_view fileName, const Json& record,
                    std::uintmax_t maxBytes) {
    auto path = folder.SafeJoin(fileName);
    if (!path) {
        Log::Error("append JSON line: refused file name " + std::string(fileName));
        return false;
    }
    const std::string line = JsonDump(record) + '\n';
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    // A missing file sets ec and skips this. A line that just reaches the cap still fits: with a
    // cap of 100, 90 bytes take a line of 10, while 11 moves the file aside. An empty file is
    // never moved, however long the line.
    if (!ec && size > 0 && size + line.size() > maxBytes) {
        std::filesystem::path aside = *path;
        aside += ".1";
        std::filesystem::rename(*path, aside, ec);
        if (ec) Log::Error("append JSON line: cannot move " + path->string() + " aside: " + ec.message());
    }
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    out << line;
    out.flush();
    if (!out) {
        Log::Error("append JSON line: cannot write " + path->string());
        return false;
    }
    return true;
}

}  // namespace engine
