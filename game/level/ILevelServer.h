// ILevelServer: the level server as the level catalogue reaches it, for the developer tools'
// server refresh and uploads. Only a developer build installs one (LevelConfigMgr::SetLevelServer);
// without it a fetch gives nothing and an upload ends at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"

namespace game {

class ILevelServer {
public:
    using DataCallback = std::function<void(std::optional<std::string> bytes)>;

    virtual ~ILevelServer() = default;

    // Frame task: downloads the level file ("12.bytes", "12_2.bytes"); `onData` runs at most
    // once, with none when the server has no such file or fails. Without a server address it
    // ends at once and never calls back.
    virtual engine::Coroutine DownloadLevel(std::string fileName, DataCallback onData) = 0;
    // Frame task: uploads the bytes under the file name; the outcome is only logged.
    virtual engine::Coroutine UploadLevel(std::string fileName, std::string bytes) = 0;
    // The developer's notice after an upload.
    virtual void ShowNotice(const std::string& text) = 0;
};

}  // namespace game
