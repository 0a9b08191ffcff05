/*
 * Serves the level files of one root folder over HTTP and takes uploads into it. Start() checks
 * the options, registers both routes, binds the port and hands the httplib server to a thread;
 * Stop() ends the listening loop, joins that thread and only then frees the server. Both routes
 * pass the folder and the file name through exact checks before a path under the root is built.
 * The handlers run on httplib's threads, so the counters they share with callers are atomic.
 * Refusals go through one helper, which answers and logs together.
 */
#include "server/levels/LevelServer.h"

#include <httplib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "server/LocalServer.h"

namespace server {
namespace {

constexpr const char* kUploadPath = "/upload";
// Room for the form's boundaries and the folder field around the file.
constexpr std::size_t kFormOverhead = 16 * 1024;

// Sets the whole answer and logs the same reason. It returns void, so a handler can refuse and
// leave in one statement, `return Refuse(...)`.
void Refuse(httplib::Response& res, int status, const std::string& why) {
    res.status = status;
    res.set_content(why + "\n", "text/plain");
    engine::Log::Warning("trayfall-level-server: refused: " + why);
}

// Empty text is no number, which rules out names such as ".bytes", "_2.bytes" and "12_.bytes".
// Nine digits at most keep the value (up to 999999999) within a 32-bit int.
bool IsDigits(std::string_view text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// Cuts off the extension, then splits the stem at its first underscore. "12_3.bytes" gives "12"
// and "3" and passes; "1_2_3.bytes" gives "1" and "2_3", and the second part fails on its
// underscore. Since only digits, one underscore and the extension get through, an accepted name
// holds no separator and no "..".
bool LevelServer::IsLevelFileName(std::string_view name) {
    constexpr std::string_view extension = ".bytes";
    if (!name.ends_with(extension)) return false;
    std::string_view stem = name.substr(0, name.size() - extension.size());
    const std::size_t underscore = stem.find('_');
    if (underscore == std::string_view::npos) return IsDigits(stem);
    return IsDigits(stem.substr(0, underscore)) && IsDigits(stem.substr(underscore + 1));
}

LevelServer::LevelServer(Options options) : options_(std::move(options)) {}

// A std::thread destroyed while still joinable ends the program, so the destructor stops and joins
// first. After an explicit Stop() this call does nothing.
LevelServer::~LevelServer() { Stop(); }

// Only meaningful after Start() has returned: before that the port is still 0.
std::string LevelServer::Url() const { return "http://" + options_.Host + ":" + std::to_string(port_); }

int LevelServer::Start() {
    // A second Start() on a running server changes nothing and returns the port already bound.
    if (http_) return port_;
    // Checked before the folder is created and the port is bound, so a refused host leaves nothing
    // behind on disk.
    if (!LocalServer::IsLoopbackHost(options_.Host))
        throw std::runtime_error("the level server speaks plain http without sign-in and listens only on loopback, not " +
                                 options_.Host);
    if (options_.Root.empty()) throw std::runtime_error("the level server needs a root folder");
    std::filesystem::create_directories(options_.Root);

    http_ = std::make_unique<httplib::Server>();
    // httplib itself answers a body over 1048576 + 16384 = 1064960 bytes with 413. A file slightly
    // over 1 MiB still fits under this limit with its form, so the upload route checks the exact
    // file size again.
    http_->set_payload_max_length(MaxFileBytes + kFormOverhead);
    // Seconds an idle connection is kept open for a next request; until then it occupies one of
    // httplib's worker threads.
    http_->set_keep_alive_timeout(2);

    // httplib hands the route the decoded path, so an encoded "../" arrives here as "../" and
    // fails the name check like a plain one.
    http_->Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        // With the default folder, "/Marrowfield/Levels/12.bytes" leaves the name "12.bytes".
        // Subfolders do not get further, as the remaining slash fails the name check.
        const std::string prefix = "/" + options_.Folder + "/";
        if (!req.path.starts_with(prefix)) return Refuse(res, 404, "not the level folder: " + req.path);
        const std::string name = req.path.substr(prefix.size());
        // Has to come before the path is built: joining an absolute name to Root with `/` would
        // drop Root altogether.
        if (!IsLevelFileName(name)) return Refuse(res, 400, "not a level file name: " + name);
        std::ifstream in(options_.Root / name, std::ios::binary);
        // A missing level is answered directly and not through Refuse(), so it leaves no warning
        // in the log.
        if (!in) {
            res.status = 404;
            res.set_content("no such level file\n", "text/plain");
            return;
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        res.set_content(bytes, "application/octet-stream");
    });

    http_->Post(kUploadPath, [this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        if (!req.is_multipart_form_data()) return Refuse(res, 400, "an upload is a multipart form");
        // Checked before the values are read, so an absent field is told apart from a wrong folder
        // or a bad name.
        if (!req.has_file("dirName") || !req.has_file("file")) return Refuse(res, 400, "the form needs dirName and file");
        const std::string folder = req.get_file_value("dirName").content;
        if (folder != options_.Folder) return Refuse(res, 403, "not the level folder: " + folder);
        const httplib::MultipartFormData file = req.get_file_value("file");
        // The file name comes from the client and becomes part of two paths below, so it must pass
        // the same check as a download.
        if (!IsLevelFileName(file.filename)) return Refuse(res, 400, "not a level file name: " + file.filename);
        if (file.content.size() > MaxFileBytes) return Refuse(res, 413, "the file is over 1 MiB");

        const std::filesystem::path target = options_.Root / file.filename;
        // "12.bytes" is first written as "12.bytes.part". That name does not end in ".bytes", so
        // the GET route refuses it and a half-written file is never served. Being in the same
        // folder, it can be renamed without copying between file systems.
        const std::filesystem::path temp = options_.Root / (file.filename + ".part");
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
            // Closed before the test, because the last buffered bytes are written only here and a
            // full disk may show up no earlier. A file that could not be opened fails the same
            // test.
            out.close();
            if (!out) {
                std::error_code ignored;
                std::filesystem::remove(temp, ignored);
                return Refuse(res, 500, "cannot write " + temp.string());
            }
        }
        std::error_code ec;
        // Replaces an older level of the same name in one step, so a download finds either the old
        // or the new content. The error_code form reports a failure without throwing out of the
        // handler.
        std::filesystem::rename(temp, target, ec);
        if (ec) {
            std::filesystem::remove(temp, ec);
            return Refuse(res, 500, "cannot store " + target.string());
        }
        // Counted only once the file stands under its final name, so refused and failed uploads do
        // not show in StoredCount().
        ++stored_;
        res.set_content("ok\n", "text/plain");
    });

    // With port 0 the system picks a free port and bind_to_any_port() returns it, or a negative
    // number on failure. A fixed port is taken as given, and the next line turns a failed bind
    // into -1, so both cases meet in one test.
    port_ = options_.Port == 0 ? http_->bind_to_any_port(options_.Host) : options_.Port;
    if (options_.Port != 0 && !http_->bind_to_port(options_.Host, options_.Port)) port_ = -1;
    if (port_ <= 0) {
        // Without the reset, the next Start() would take the leftover object for a running server
        // and return the bad port.
        http_.reset();
        throw std::runtime_error("the level server cannot bind " + options_.Host + ":" + std::to_string(options_.Port));
    }
    // The port is already bound here, so a bind error was thrown to the caller of Start() and not
    // lost on this thread. The wait below holds Start() back until the loop runs; httplib's stop()
    // has no effect on a server that is not yet running.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::yield();
    return port_;
}

// The order matters: stop() makes the listening loop return, join() waits for that, and reset()
// then frees the server the thread was using. Afterwards http_ is null, so another Stop() returns
// at once and Start() can build a new server.
void LevelServer::Stop() {
    if (!http_) return;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

}  // namespace server
