// The app's data folder: everything the game writes lives under one root.
// Every name given to it is relative to that root and is refused (with a log line) if it
// would reach outside, so a name read from a file or the network cannot touch other files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // The folder to use: `explicitDir` (the app's --data DIR) if given, else
    // $XDG_DATA_HOME/trayfall (only if that is absolute), else ~/.local/share/trayfall.
    // The folder is created if missing; a failure to create it is logged.
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> explicitDir);

    // Creates the root if missing.
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // The full path of `relative`, or nothing if it is empty, absolute, names the root itself,
    // or leaves the folder by ".." or through a symbolic link.
    std::optional<std::filesystem::path> SafeJoin(std::string_view relative) const;
    // The same check for a name under any existing folder (a refusal is logged).
    static std::optional<std::filesystem::path> JoinUnder(const std::filesystem::path& folder,
                                                          std::string_view relative);

    // Replaces the file's whole content or leaves the old file untouched: the bytes go to a
    // temporary file beside it, are flushed to disk, then renamed over it. Creates subfolders.
    bool WriteFileAtomic(std::string_view relative, std::string_view bytes) const;
    // Nothing if the file is missing or unreadable (the latter is logged).
    std::optional<std::string> ReadFile(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    // Removes a file or an empty folder. True if the name is absent afterwards.
    bool Remove(std::string_view relative) const;
    // Removes a folder and everything in it (links are removed, not followed); never the root.
    // True if the name is absent afterwards.
    bool RemoveFolder(std::string_view relative) const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
