// OnlineLevelClient: moves level files between this machine and a level server over HTTP: a GET
// of one file by folder and name, and a multipart upload of one file. The level catalogue reaches
// it through ILevelServer (Install), for its server refresh and its developer uploads.
//
// Both addresses are empty by default, which switches the operation off; the developer option
// "--level-server URL" sets them (SetServer). The files feed play, so the server is reached by
// https with certificate checks, or by plain http only on this machine's loopback; any other
// address sends nothing. A download is cut off past 1 MiB.
//
// Every log line goes through GameLog (written only while it is switched on). Main thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "game/level/ILevelServer.h"

namespace game {

class OnlineLevelClient {
public:
    OnlineLevelClient() = delete;

    static constexpr std::size_t MaxDownloadBytes = 1024 * 1024;

    // The address of a download: {0} = the level folder, {1} = the file name.
    static inline std::string DownloadAddressFormat;
    static inline std::string UploadAddress;
    static inline std::string LevelFolder = "Marrowfield/Levels";

    // "URL/{0}/{1}" and "URL/upload" of a server base address; empty clears both.
    static void SetServer(const std::string& baseUrl);
    // Whether an address may be asked: https, or http to a loopback host.
    static bool IsAllowedAddress(const std::string& url);

    // Frame task: the file's bytes to `onData`, or none on a 404 or any failure; ends without
    // calling back when there is no download address (or it is refused).
    static engine::Coroutine DownloadLevel(std::string fileName, ILevelServer::DataCallback onData);
    // Frame task: the bytes posted as the form's "file" with "dirName" = the level folder.
    static engine::Coroutine UploadLevel(std::string fileName, std::string bytes);

    // Makes the client the level catalogue's level server (developer builds, at boot).
    static void Install();
};

}  // namespace game
