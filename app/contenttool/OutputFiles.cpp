/*
 * Brings a directory tree in line with a map of finished bytes in two passes: changed files are
 * written first, then the owned folders are swept for files that are not in the map. A file that
 * fails is recorded in the result and the loop goes on, so one run can report several problems,
 * and the sweep still follows.
 */
#include "app/contenttool/OutputFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace contenttool {

namespace fs = std::filesystem;

void WriteOutputFiles(const fs::path& outDir, const std::map<std::string, std::string>& outputs,
                      const std::vector<std::string>& ownedFolders, BuildResult& result) {
    std::error_code ec;
    for (const auto& [relative, bytes] : outputs) {
        const fs::path path = outDir / relative;
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
            if (old == bytes) continue;
        }
        // The error code is not read here: without the folder the temporary cannot be opened,
        // which is reported below.
        fs::create_directories(path.parent_path(), ec);
        // A half-written asset must never be taken for content: write beside it, then rename.
        const fs::path temporary = path.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                result.Errors.push_back(path.string() + ": cannot be written");
                continue;
            }
        }
        fs::rename(temporary, path, ec);
        if (ec) {
            result.Errors.push_back(path.string() + ": cannot be written: " + ec.message());
            continue;
        }
        ++result.FilesWritten;
    }
    for (const std::string& folder : ownedFolders) {
        if (!fs::is_directory(outDir / folder, ec)) continue;
        // Collected first and removed after the walk, so that deleting does not disturb the
        // iterator.
        std::vector<fs::path> stale;
        for (const auto& entry : fs::recursive_directory_iterator(outDir / folder, ec)) {
            if (!entry.is_regular_file()) continue;
            // The map's keys use '/', hence generic_string; a leftover .tmp file matches no key
            // and goes too.
            const std::string relative = entry.path().lexically_relative(outDir).generic_string();
            if (!outputs.count(relative)) stale.push_back(entry.path());
        }
        for (const fs::path& path : stale)
            if (fs::remove(path, ec)) ++result.FilesRemoved;
    }
}

}  // namespace contenttool
