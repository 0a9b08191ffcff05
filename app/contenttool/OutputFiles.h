// The content tool's way of writing what it built: every output is compared with the file already
// there and written only when its bytes differ (so an unchanged build touches nothing downstream),
// through a temporary beside it; folders the tool owns lose the files it no longer produces.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace contenttool {

struct BuildResult {
    std::vector<std::string> Errors;  // "<file>: <problem>"
    int FilesWritten = 0;             // files whose bytes changed
    int FilesRemoved = 0;             // stale outputs removed
    bool Ok() const { return Errors.empty(); }
};

// `outputs`: path relative to `outDir` ('/' separated) -> bytes. `ownedFolders` are relative to
// `outDir`. Problems are added to `result.Errors`.
void WriteOutputFiles(const std::filesystem::path& outDir, const std::map<std::string, std::string>& outputs,
                      const std::vector<std::string>& ownedFolders, BuildResult& result);

}  // namespace contenttool
