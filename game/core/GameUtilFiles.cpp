// GameUtil: the authoring walks over template folders and files, and the screenshot.
#include <array>
#include <cstdio>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Image2D.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/DataFolder.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The folder `relative` of the data folder, or nothing (logged) when it would leave it.
std::optional<fs::path> FolderInside(const engine::DataFolder& data, std::string_view relative, const char* who) {
    // The data folder itself is the walk's root when no sub-folder is named.
    if (relative.empty() || relative == ".") return data.Root();
    std::optional<fs::path> path = data.SafeJoin(relative);
    if (!path) engine::Log::Error(fmt::format("GameUtil.{}: '{}' is outside the data folder; refused", who, relative));
    return path;
}

// Every regular file under `root` whose name matches, in name order, never through a link.
std::vector<fs::path> FilesBelow(const fs::path& root, std::string_view pattern) {
    std::vector<fs::path> found;
    std::error_code error;
    // The error_code overloads keep a missing root or a failed step from throwing: the loop just
    // ends and the files found so far are returned. The entry checks below write to the same
    // `error`, but increment resets it before the condition reads it, so one unreadable entry
    // doesn't stop the walk.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        // Must come before the regular-file test, which looks at a link's target and would
        // otherwise accept a link to a file.
        if (it->is_symlink(error)) {
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error) && GameUtil::MatchesFilePattern(it->path().filename().string(), pattern))
            found.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting the full paths makes repeated walks visit
    // the files in the same order.
    std::sort(found.begin(), found.end());
    return found;
}

// Lays 122 random bits out as a version 4 GUID: the third group starts with a fixed 4, and the
// fourth is 14 random bits under the top bits 10, so its first digit is 8, 9, a or b. For example,
// low bits 0x3fff give "bfff".
std::string NewGuidText() {
    std::random_device device;
    std::array<unsigned, 4> words{};
    for (unsigned& word : words) word = device();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", words[0], words[1] >> 16, words[1] & 0xfffu,
                       0x8000u | (words[2] & 0x3fffu), words[2] >> 16, words[3]);
}

}  // namespace

bool GameUtil::MatchesFilePattern(std::string_view name, std::string_view pattern) {
    // Greedy matching with one backtrack point for the last "*".
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for an empty run; its place in both strings is kept for later
            // retries.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching resumes behind it.
            // With "*.json" and "a.json.json", the first ".json" uses up the pattern too early, so
            // the star grows until it covers "a.json" and the second ".json" ends both strings.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so anything left in the pattern besides stars means no match: "a.js"
    // fails "*.json" with "on" left over.
    return p == pattern.size();
}

void GameUtil::ForEachModulePrefab(const engine::DataFolder& data, std::string_view root,
                                   const std::function<void(const std::string&, const fs::path&)>& action) {
    std::optional<fs::path> folder = FolderInside(data, root, "ForEachModulePrefab");
    if (!folder) return;
    std::error_code error;
    std::vector<fs::path> modules;
    for (fs::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error))
        if (!it->is_symlink(error) && it->is_directory(error)) modules.push_back(it->path());
    std::sort(modules.begin(), modules.end());
    for (const fs::path& module : modules) {
        const fs::path templates = module / TemplatesFolder;
        // is_directory follows links, so the link test is separate; a linked templates folder is
        // logged and skipped like a missing one.
        if (fs::is_symlink(templates, error) || !fs::is_directory(templates, error)) {
            engine::Log::Info(fmt::format("目录{}不存在", templates.string()));
            continue;
        }
        for (const fs::path& file : FilesBelow(templates, TemplatePattern)) action(module.filename().string(), file);
    }
}

void GameUtil::ForEachFile(const engine::DataFolder& data, std::string_view root, std::string_view pattern,
                           const std::function<void(const fs::path&)>& action) {
    std::optional<fs::path> folder = FolderInside(data, root, "ForEachFile");
    if (!folder) return;
    // The list is complete before the first action runs, so files an action creates are not
    // visited, and one it deletes is still passed on if its turn comes later.
    for (const fs::path& file : FilesBelow(*folder, pattern)) action(file);
}

// `path` is copied into the coroutine, but `data` stays a reference used after the wait, so the
// data folder must outlive the task.
engine::Coroutine GameUtil::CaptureScreenshot(const engine::DataFolder& data, std::string path) {
    co_await engine::WaitForEndOfFrame();
    engine::RenderSystem* render = engine::RenderSystem::Find();
    if (!render || dynamic_cast<engine::NullRenderer*>(&render->Backend())) {
        engine::Log::Warning("GameUtil.CaptureScreenshot: a screenshot needs a window; none was taken");
        co_return;
    }
    std::optional<fs::path> file = data.SafeJoin(path);
    if (!file) {
        engine::Log::Error(fmt::format("GameUtil.CaptureScreenshot: '{}' is outside the data folder; refused", path));
        co_return;
    }
    engine::Image2D picture = engine::ScreenCapture::CaptureScreenshotAsImage();
    const bool written = picture.WritePng(*file);
    picture = {};
    if (!written) {
        engine::Log::Error(fmt::format("GameUtil.CaptureScreenshot: '{}' could not be written", file->string()));
        co_return;
    }
    ShowNotice("截图完成", false);
}

void GameUtil::CaptureScreenshot(const engine::DataFolder& data) {
    // Returns without waiting for the picture; the caller's `data` must stay alive until the task
    // has ended.
    Pool<CoroutineRunner>::Get()->Run(CaptureScreenshot(data, NewGuidText() + ".png"), false);
}

}  // namespace game
