/*
 * Walks a fixed list of folders beside the data folder, parsing JSON files into a map by file stem
 * and passing media files to the installed handler. LoadAll drives it: FolderPath builds each
 * location, ListFiles creates or scans it, then each file goes to LoadConfigFile or the handler.
 * Parse errors and handler exceptions are logged file by file, so one bad file does not end the
 * walk. GetConfig then reads from the filled map.
 */
#include "game/data/ExternalConfigLoader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/json/Json.h"
#include "game/core/GameLog.h"

namespace game {

namespace {

// The lambda takes unsigned char because tolower is undefined for negative values, which the bytes
// of non-ASCII names can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Only the path is lowered, so "A.PNG" matches ".png", while an ending written as ".PNG" would
// match nothing.
bool Accepted(const std::filesystem::path& file, const std::vector<std::string>& endings) {
    if (endings.empty()) return true;
    const std::string path = Lower(file.string());
    return std::any_of(endings.begin(), endings.end(),
                       [&](const std::string& e) { return path.size() >= e.size() && path.ends_with(e); });
}

}  // namespace

const std::vector<ExternalConfigLoader::Folder>& ExternalConfigLoader::Folders() {
    static const std::vector<Folder> folders = {
        {"/ExternalConfig/", {".json"}, FileKind::Config},
        {"/ExternalPic/", {".png", ".jpg"}, FileKind::Picture},
        {"/ExternalAudio/", {".wav"}, FileKind::Audio},
        {"/ExternalSprite/", {".png"}, FileKind::Sprite},
        {"/ExternalEntitySprite/", {".png"}, FileKind::EntitySprite},
    };
    return folders;
}

std::filesystem::path ExternalConfigLoader::FolderPath(const std::filesystem::path& dataFolder, std::string_view name) {
    // Worked on as text because name starts with a slash, and path's own "/" operator would take
    // it as absolute and drop the root. "/a/Data/" loses its trailing slash, is cut to "/a", and
    // becomes "/a/ExternalConfig/".
    std::string root = dataFolder.string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    const auto slash = root.rfind('/');
    root = slash == std::string::npos ? std::string() : root.substr(0, slash);
    return std::filesystem::path(root + std::string(name));
}

std::vector<std::filesystem::path> ExternalConfigLoader::ListFiles(const std::filesystem::path& folder,
                                                                  const std::vector<std::string>& endings) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that was missing has nothing to list, so the result is empty whether or not
    // creating it succeeds.
    if (!std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) GameLog::LogErrorFormat("创建外部配置目录失败 {0}: {1}", folder.string(), error.message());
        return files;
    }
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && Accepted(it->path(), endings)) files.push_back(it->path());
    // Directory iteration has no specified order; sorting makes it repeatable which of two files
    // with the same stem is loaded first.
    std::sort(files.begin(), files.end());
    return files;
}

void ExternalConfigLoader::LoadConfigFile(const std::filesystem::path& file) {
    const std::string name = file.stem().string();
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open the file");
        std::stringstream text;
        text << in.rdbuf();
        // A non-empty result is the error text. The check runs before the parse, so a file it
        // refuses is never built into a value.
        if (std::string deep = engine::JsonCheckDepth(text.str()); !deep.empty()) throw std::runtime_error(deep);
        nlohmann::json value = nlohmann::json::parse(text.str());
        if (!value.is_object()) throw std::runtime_error("the file does not hold a JSON object");
        // try_emplace leaves an existing entry alone: with a/x.json and b/x.json, the one under a
        // stays. A second load without Clear also keeps the old values.
        configs_.try_emplace(name, std::move(value));
    } catch (const std::exception& e) {
        GameLog::LogErrorFormat("加载外部配置错误, 文件名:{0} msg:{1}\n{2}", name, e.what(), "");
    }
}

// The pointer refers into the map and stays valid as more files load, but not after Clear.
const nlohmann::json* ExternalConfigLoader::GetConfig(std::string_view name) {
    auto it = configs_.find(name);
    return it == configs_.end() ? nullptr : &it->second;
}

// The folder is taken by value because the coroutine outlives the call that starts it.
engine::Coroutine ExternalConfigLoader::LoadAll(std::filesystem::path dataFolder) {
    loading_ = true;
    for (const Folder& folder : Folders()) {
        for (const auto& file : ListFiles(FolderPath(dataFolder, folder.Name), folder.Endings)) {
            if (folder.Kind == FileKind::Config) {
                LoadConfigFile(file);
            } else if (mediaHandler_) {
                try {
                    mediaHandler_(folder.Kind, file);
                } catch (const std::exception& e) {
                    GameLog::LogErrorFormat("ExternalConfigLoader: cannot apply {0}: {1}", file.string(), e.what());
                }
            }
        }
        // Waits once per folder, even an empty one, so files within a folder all load in the same
        // frame.
        co_await engine::NextFrame();
    }
    loading_ = false;
}

}  // namespace game
