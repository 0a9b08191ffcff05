/*
 * Picks the application's data folder and does file work inside it by relative name. Every file
 * operation first passes its name through SafeJoin, which checks it both as text and after links
 * are resolved, and gives up when the name is refused. Failures are logged and come back as false
 * or an empty optional. Writes go to a temporary file that then replaces the target, so a reader
 * finds either the old content or the new, not a mixture.
 */
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Lexically normal and without a trailing separator, so Root() compares and prints cleanly.
fs::path CleanDir(const fs::path& dir) {
    std::error_code ec;
    fs::path clean = fs::absolute(dir, ec);
    if (ec) clean = dir;
    clean = clean.lexically_normal();
    // A trailing separator leaves an empty last part: "/data/saves/" becomes "/data/saves". The
    // bare root "/" has nothing after it and is left alone.
    if (!clean.has_filename() && clean.has_relative_path()) clean = clean.parent_path();
    return clean;
}

// A failure is only logged, so a DataFolder can exist without its folder; JoinUnder then refuses
// names, because the folder cannot be resolved.
void CreateFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error(fmt::format("data folder: cannot create '{}': {}", dir.string(), ec.message()));
}

// Tries HOME, then the user's entry in the password database, then the current folder. An empty
// HOME counts as unset.
fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // The strings that the entry points to live in this buffer, so it has to last until the path
    // has been copied out.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    Log::Warning("data folder: no home folder known (HOME unset); using the current folder");
    std::error_code ec;
    return fs::current_path(ec);
}

// Compares whole path parts, not characters: "/data-old" seen from "/data" is "../data-old" and so
// outside, though it starts with the same letters. The root itself counts as inside.
bool IsInside(const fs::path& candidate, const fs::path& root) {
    const fs::path rel = candidate.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// A single write may take only some of the bytes, so the loop goes on with the rest and retries
// after a signal. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

// An explicit folder wins, then XDG_DATA_HOME, then the usual place under the home folder. An
// empty explicit path counts as none given.
fs::path DataFolder::Resolve(std::optional<fs::path> explicitDir) {
    fs::path dir;
    if (explicitDir && !explicitDir->empty()) {
        dir = *explicitDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
        dir = fs::path(xdg) / "trayfall";
    } else {
        dir = HomeDir() / ".local" / "share" / "trayfall";
    }
    dir = CleanDir(dir);
    CreateFolder(dir);
    return dir;
}

DataFolder::DataFolder(fs::path root) : root_(CleanDir(root)) { CreateFolder(root_); }

std::optional<fs::path> DataFolder::SafeJoin(std::string_view relative) const { return JoinUnder(root_, relative); }

// Checks the name as text first, then on disk. Normalising leaves ".." only at the front, so
// looking at the first part is enough: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b"
// and is refused.
std::optional<fs::path> DataFolder::JoinUnder(const fs::path& folder, std::string_view relative) {
    const fs::path root = CleanDir(folder);
    auto refuse = [&](std::string_view why) -> std::optional<fs::path> {
        Log::Warning(fmt::format("data folder: refused name '{}' in '{}': {}", relative, root.string(), why));
        return std::nullopt;
    };
    if (relative.empty()) return refuse("empty name");
    // System calls end a path at the first NUL, so the file opened would not be the one checked
    // here.
    if (relative.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
    const fs::path rel(relative);
    if (rel.has_root_path()) return refuse("absolute path");
    const fs::path normal = rel.lexically_normal();
    if (normal == ".") return refuse("names the folder itself");
    if (*normal.begin() == "..") return refuse("leaves the folder");

    const fs::path full = root / normal;
    // A link inside the folder may point anywhere; resolve what exists and check again.
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return refuse(fmt::format("the folder cannot be resolved: {}", ec.message()));
    // Resolves the part that exists and keeps the rest as written, so a file yet to be created can
    // pass.
    const fs::path real = fs::weakly_canonical(full, ec);
    if (ec) return refuse(fmt::format("cannot be resolved: {}", ec.message()));
    if (real != realRoot && !IsInside(real, realRoot)) return refuse("leaves the folder through a link");
    // The unresolved path is returned, so Remove on a link deletes the link and not what it points
    // to.
    return full;
}

bool DataFolder::WriteFileAtomic(std::string_view relative, std::string_view bytes) const {
    const auto full = SafeJoin(relative);
    if (!full) return false;
    auto fail = [relative](std::string_view step, int error) {
        Log::Error(fmt::format("data folder: writing '{}' failed: {}: {}", relative, step, ErrnoText(error)));
        return false;
    };
    // A name such as "saves/" keeps its trailing separator and has no file part.
    if (!full->has_filename()) return fail("the name is a folder", EISDIR);

    const fs::path dir = full->parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("cannot create its folder", ec.value());

    // The temporary file sits beside the target so the rename never crosses file systems.
    std::string temp = (dir / ("." + full->filename().string() + ".tmp-XXXXXX")).string();
    // The call replaces the X's in the string itself, so `temp` afterwards names the real file for
    // the unlink and the rename. The file is created for its owner only, and the target has those
    // permissions after the rename.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file", errno);

    auto discard = [&](std::string_view step, int error) {
        ::unlink(temp.c_str());
        return fail(step, error);
    };
    if (!WriteAll(fd, bytes)) {
        // Saved first, because closing may overwrite errno.
        const int error = errno;
        ::close(fd);
        return discard("write", error);
    }
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the final
    // name on incomplete content.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return discard("flush to disk", error);
    }
    if (::close(fd) != 0) return discard("close", errno);
    if (::rename(temp.c_str(), full->c_str()) != 0) return discard("replace", errno);

    // The rename is only durable once the folder entry itself reaches the disk.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place here, so a failed flush is only a warning and the write
    // still counts as done.
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        Log::Warning(fmt::format("data folder: '{}' was replaced but its folder could not be flushed: {}",
                                 relative, ErrnoText(errno)));
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

// An empty file gives an empty string; a refused name, a missing file or a failed read gives no
// value. A missing file is not logged, as it may simply not have been written yet.
std::optional<std::string> DataFolder::ReadFile(std::string_view relative) const {
    const auto full = SafeJoin(relative);
    if (!full) return std::nullopt;
    const int fd = ::open(full->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            Log::Warning(fmt::format("data folder: reading '{}' failed: {}", relative, ErrnoText(errno)));
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warning(fmt::format("data folder: reading '{}' failed: {}", relative, ErrnoText(errno)));
            ::close(fd);
            return std::nullopt;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

bool DataFolder::Exists(std::string_view relative) const {
    const auto full = SafeJoin(relative);
    std::error_code ec;
    return full && fs::exists(*full, ec);
}

bool DataFolder::Remove(std::string_view relative) const {
    const auto full = SafeJoin(relative);
    if (!full) return false;
    std::error_code ec;
    // Removing what is not there sets no error, so it counts as success. An empty folder is
    // removed too; one with content fails.
    fs::remove(*full, ec);
    if (ec) {
        Log::Warning(fmt::format("data folder: removing '{}' failed: {}", relative, ec.message()));
        return false;
    }
    return true;
}

bool DataFolder::RemoveFolder(std::string_view relative) const {
    const auto full = SafeJoin(relative);
    if (!full) return false;
    // Without the trailing separator, so a link is looked at itself rather than followed.
    const fs::path target = full->has_filename() ? *full : full->parent_path();
    std::error_code ec;
    // Looks at the entry without following it, so a link to a folder is not taken for a folder and
    // is refused below.
    const fs::file_status status = fs::symlink_status(target, ec);
    // A folder that is already gone counts as removed.
    if (!fs::exists(status)) return true;
    if (!fs::is_directory(status)) {
        Log::Warning(fmt::format("data folder: not removing '{}': it is not a folder", relative));
        return false;
    }
    fs::remove_all(target, ec);
    if (ec) {
        Log::Warning(fmt::format("data folder: removing folder '{}' failed: {}", relative, ec.message()));
        return false;
    }
    return true;
}

}  // namespace engine
