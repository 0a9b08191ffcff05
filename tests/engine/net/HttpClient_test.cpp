#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "tests/testkit/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr int kTogether = 4;

std::string FileBytes(size_t size) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 131 + 7) % 256);
    return data;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t CountEntries(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

struct Outcome {
    bool Done = false;
    int Calls = 0;
    HttpResult Result;
    std::thread::id Thread;
};

// A loopback server with every route the tests use; handlers that wait do so on `released_`,
// which TearDown sets, so no handler outlives a test by more than the bounded wait.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Reply", "token=" + req.get_header_value("X-Token"));
            res.set_content("hello", "text/plain");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                ++echoed_;
            }
            res.set_header("X-Length", req.get_header_value("Content-Length"));
            res.set_content(req.body, req.get_header_value("Content-Type").c_str());
        });
        // The body is saved only when the "code" header says 200.
        server_.Get(R"(/coded/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("code", req.matches[1]);
            res.set_content("body " + std::string(req.matches[1]), "application/octet-stream");
        });
        server_.Post("/capture", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            seenParams_ = req.params;
            seenFiles_ = req.files;
            seenBody_ = req.body;
            res.set_content("ok", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            WaitForRelease(5s);
            res.set_content("late", "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("page " + std::string(req.matches[1]), "text/plain");
        });
        server_.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(FileBytes(100000), "application/octet-stream");
        });
        // Promises 100000 bytes, sends 1000, then closes the connection.
        server_.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         std::string part(1000, 'x');
                                         sink.write(part.data(), part.size());
                                         return true;
                                     });
        });
        // Sends a first part, then stalls until released.
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100000, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) {
                                             WaitForRelease(5s);
                                             return false;
                                         }
                                         std::string part(1000, 'x');
                                         sink.write(part.data(), part.size());
                                         return true;
                                     });
        });
        // Answers "together" only if kTogether requests were being handled at the same time.
        server_.Get("/together", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++arrived_;
            changed_.notify_all();
            bool all = changed_.wait_for(lock, 5s, [this] { return arrived_ >= kTogether; });
            res.set_content(all ? "together" : "alone", "text/plain");
        });

        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        serverThread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(server_.is_running());
        client_ = std::make_unique<HttpClient>(queue_);
    }

    void TearDown() override {
        client_.reset();
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        server_.stop();
        if (serverThread_.joinable()) serverThread_.join();
    }

    void WaitForRelease(std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [this] { return released_; });
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    HttpRequestId Start(HttpRequest request, Outcome& outcome) {
        return client_->Send(std::move(request), [&outcome](const HttpResult& result) {
            outcome.Done = true;
            ++outcome.Calls;
            outcome.Result = result;
            outcome.Thread = std::this_thread::get_id();
        });
    }

    // Drains the queue as the frame loop would, for at most `limit`.
    bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            queue_->Drain();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    bool WaitForPost(std::chrono::milliseconds limit = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (queue_->Empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
        return !queue_->Empty();
    }

    HttpResult Fetch(HttpRequest request) {
        Outcome outcome;
        Start(std::move(request), outcome);
        EXPECT_TRUE(DrainUntil([&] { return outcome.Done; }));
        return outcome.Result;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread serverThread_;
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    std::unique_ptr<HttpClient> client_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    int arrived_ = 0;
    int echoed_ = 0;
    httplib::Params seenParams_;
    httplib::MultipartFormDataMap seenFiles_;
    std::string seenBody_;
};

TEST_F(HttpClientTest, GetSendsAndReceivesHeaders) {
    HttpRequest request = HttpRequest::Get(Url("/headers"));
    request.Headers = {{"X-Token", "abc 123"}};
    HttpResult result = Fetch(request);

    EXPECT_TRUE(result.Ok()) << result.ErrorMessage;
    EXPECT_EQ(result.Status, 200);
    EXPECT_EQ(result.Body, "hello");
    EXPECT_EQ(result.Header("x-reply"), "token=abc 123");
    EXPECT_EQ(result.Header("Content-Type"), "text/plain");
    EXPECT_EQ(result.Header("X-Missing"), "");
}

TEST_F(HttpClientTest, PostSendsBinaryBodyWithContentType) {
    std::string body = FileBytes(3000);
    body[10] = '\0';
    HttpResult result = Fetch(HttpRequest::Post(Url("/echo"), body, "application/x-msgpack"));

    EXPECT_TRUE(result.Ok()) << result.ErrorMessage;
    EXPECT_EQ(result.Body, body);
    EXPECT_EQ(result.Header("Content-Type"), "application/x-msgpack");
}

TEST_F(HttpClientTest, FormPostEscapesNamesAndValues) {
    std::vector<HttpFormField> fields = {
        {"plain", "value"},
        {"tricky", "a b&c=d+e%f/?#"},
        {"name with space&", "x"},
        {"utf8", "Grüße, 世界"},
        {"empty", ""},
    };
    HttpResult result = Fetch(HttpRequest::Form(Url("/capture"), fields));
    ASSERT_TRUE(result.Ok()) << result.ErrorMessage;

    std::lock_guard lock(mutex_);
    EXPECT_EQ(seenParams_.size(), fields.size());
    for (const auto& field : fields) {
        auto it = seenParams_.find(field.Name);
        ASSERT_NE(it, seenParams_.end()) << field.Name;
        EXPECT_EQ(it->second, field.Value) << field.Name;
    }
}

TEST_F(HttpClientTest, MultipartCarriesFieldsAndFiles) {
    const std::string image = FileBytes(5000);
    HttpResult result = Fetch(HttpRequest::Multipart(
        Url("/capture"), {{"user", "42"}, {"note", "hello there"}},
        {{"shot", "screen.png", "image/png", image}, {"log", "log.txt", "", "line"}}));
    ASSERT_TRUE(result.Ok()) << result.ErrorMessage;

    std::lock_guard lock(mutex_);
    ASSERT_EQ(seenFiles_.count("user"), 1u);
    EXPECT_EQ(seenFiles_.find("user")->second.content, "42");
    EXPECT_EQ(seenFiles_.find("note")->second.content, "hello there");
    ASSERT_EQ(seenFiles_.count("shot"), 1u);
    const auto& shot = seenFiles_.find("shot")->second;
    EXPECT_EQ(shot.filename, "screen.png");
    EXPECT_EQ(shot.content_type, "image/png");
    EXPECT_EQ(shot.content, image);
    ASSERT_EQ(seenFiles_.count("log"), 1u);
    EXPECT_EQ(seenFiles_.find("log")->second.content_type, "application/octet-stream");
}

// Gives its data in small chunks and announces `announced` bytes.
class ChunkSource : public HttpBodySource {
public:
    ChunkSource(std::string data, std::uint64_t announced, std::string openError = {})
        : data_(std::move(data)), announced_(announced), openError_(std::move(openError)) {}
    std::string Open() override { return openError_; }
    std::uint64_t Length() const override { return announced_; }
    size_t Read(char* buffer, size_t capacity) override {
        size_t n = std::min({capacity, size_t{777}, data_.size() - at_});
        std::copy_n(data_.data() + at_, n, buffer);
        at_ += n;
        return n;
    }

private:
    std::string data_;
    std::uint64_t announced_;
    std::string openError_;
    size_t at_ = 0;
};

TEST_F(HttpClientTest, StreamedBodyArrivesWholeWithItsLengthAnnounced) {
    const std::string body = FileBytes(100000);
    HttpResult result =
        Fetch(HttpRequest::Stream(Url("/echo"), std::make_shared<ChunkSource>(body, body.size()), "text/x-chunks"));

    ASSERT_TRUE(result.Ok()) << result.ErrorMessage;
    EXPECT_EQ(result.Body, body);
    EXPECT_EQ(result.Header("X-Length"), "100000");
    EXPECT_EQ(result.Header("Content-Type"), "text/x-chunks");
}

TEST_F(HttpClientTest, AStreamThatFailsEndsTheTransfer) {
    struct Case {
        const char* name;
        std::shared_ptr<ChunkSource> source;
        int echoed;  // a source that cannot open sends nothing at all
        const char* message;
    };
    const Case cases[] = {
        {"cannot open", std::make_shared<ChunkSource>("abc", 3, "no such file"), 0, "no such file"},
        {"ends early", std::make_shared<ChunkSource>(FileBytes(5000), 9000), 0, "ended after 5000 of its 9000 bytes"},
    };
    for (const auto& c : cases) {
        HttpResult result = Fetch(HttpRequest::Stream(Url("/echo"), c.source, "text/plain"));
        EXPECT_EQ(result.Error, HttpErrorKind::Other) << c.name;
        EXPECT_NE(result.ErrorMessage.find(c.message), std::string::npos) << c.name << ": " << result.ErrorMessage;
        std::lock_guard lock(mutex_);
        EXPECT_EQ(echoed_, c.echoed) << c.name;
    }
}

TEST_F(HttpClientTest, ASaveConditionKeepsTheTargetUnlessItAgrees) {
    testkit::TempDir dir;
    for (const char* code : {"404", "200"}) {
        std::ofstream(dir / "data.bin") << "old";
        HttpRequest request = HttpRequest::Download(Url(std::string("/coded/") + code), dir / "data.bin");
        request.SaveWhen = [](int status, const HttpHeaders& headers) {
            const std::string* code = FindHeader(headers, "code");
            return status == 200 && code && *code == "200";
        };
        HttpResult result = Fetch(request);

        ASSERT_TRUE(result.Ok()) << code << ": " << result.ErrorMessage;
        bool saved = std::string(code) == "200";
        EXPECT_EQ(ReadFile(dir / "data.bin"), saved ? "body 200" : "old") << code;
        EXPECT_EQ(result.Body, saved ? "" : "body 404") << code;
        EXPECT_EQ(CountEntries(dir.Path()), 1u) << code;
    }
}

TEST_F(HttpClientTest, SlowAnswerTimesOut) {
    HttpRequest request = HttpRequest::Get(Url("/slow"));
    request.Timeout = 300ms;
    HttpResult result = Fetch(request);

    EXPECT_EQ(result.Error, HttpErrorKind::Timeout) << result.ErrorMessage;
    EXPECT_FALSE(result.ErrorMessage.empty());
}

TEST_F(HttpClientTest, RefusedConnection) {
    // A socket bound but not listening: connecting to its port is refused, and the port stays ours.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);

    LogCapture log;
    HttpResult result = Fetch(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    ::close(fd);

    EXPECT_EQ(result.Error, HttpErrorKind::Connection) << result.ErrorMessage;
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "GET http://127.0.0.1:" + std::to_string(port)), 1);
}

TEST_F(HttpClientTest, FailureLogsCarryNoQueryFragmentOrCredentials) {
    const std::string secrets[] = {"app_token", "s3cr3t", "attribution", "4711", "frag", "robin", "hunter2"};
    const std::string query = "?app_token=s3cr3t&attribution=4711#frag";
    struct Case {
        const char* name;
        std::string url;
        std::string logged;  // what the warning shows of the address
    };
    const std::string server = "http://127.0.0.1:" + std::to_string(port_);
    const Case cases[] = {
        {"an error status", server + "/status/500" + query, "GET " + server + "/status/500 failed"},
        {"credentials in the address", "http://robin:hunter2@127.0.0.1:" + std::to_string(port_) + "/status/404" + query,
         "GET " + server + "/status/404 failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        HttpResult result = Fetch(HttpRequest::Get(c.url));
        EXPECT_FALSE(result.Ok());
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Lines()[0].text;
        EXPECT_EQ(line.rfind(c.logged, 0), 0u) << line;
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
    }
    EXPECT_EQ(UrlForLog("https://a.example:8443/p/q?x=1"), "https://a.example:8443/p/q");
    EXPECT_EQ(UrlForLog("https://u:p@a.example?x=1"), "https://a.example");
    EXPECT_EQ(UrlForLog("https://a.example/p@q#top"), "https://a.example/p@q");
    EXPECT_EQ(UrlForLog("not a url?token=1"), "not a url");
}

TEST_F(HttpClientTest, ErrorStatusKeepsBody) {
    for (int status : {404, 500}) {
        HttpResult result = Fetch(HttpRequest::Get(Url("/status/" + std::to_string(status))));
        EXPECT_EQ(result.Error, HttpErrorKind::HttpStatus) << status;
        EXPECT_EQ(result.Status, status);
        EXPECT_EQ(result.Body, "page " + std::to_string(status));
    }
    EXPECT_TRUE(Fetch(HttpRequest::Get(Url("/status/204"))).Ok());
}

TEST_F(HttpClientTest, DownloadWritesTheFile) {
    testkit::TempDir dir;
    HttpResult result = Fetch(HttpRequest::Download(Url("/file"), dir / "data.bin"));

    ASSERT_TRUE(result.Ok()) << result.ErrorMessage;
    EXPECT_TRUE(result.Body.empty());
    EXPECT_EQ(ReadFile(dir / "data.bin"), FileBytes(100000));
    EXPECT_EQ(CountEntries(dir.Path()), 1u);  // no temporary file left beside it
}

TEST_F(HttpClientTest, FailedDownloadLeavesNoFile) {
    struct Case {
        std::string path;
        std::string target;
        HttpErrorKind error;
    };
    const Case cases[] = {
        {"/status/500", "data.bin", HttpErrorKind::HttpStatus},
        {"/drop", "data.bin", HttpErrorKind::Connection},
        {"/file", "missing-folder/data.bin", HttpErrorKind::Other},
    };
    for (const auto& c : cases) {
        testkit::TempDir dir;
        std::ofstream(dir / "keep.txt") << "other file";
        HttpResult result = Fetch(HttpRequest::Download(Url(c.path), dir / c.target));

        EXPECT_EQ(result.Error, c.error) << c.path << ": " << result.ErrorMessage;
        EXPECT_FALSE(std::filesystem::exists(dir / c.target)) << c.path;
        EXPECT_EQ(CountEntries(dir.Path()), 1u) << c.path;
        if (c.error == HttpErrorKind::HttpStatus) {
            EXPECT_EQ(result.Body, "page 500");
        }
    }
}

TEST_F(HttpClientTest, CallbackRunsOnlyWhenTheQueueIsDrained) {
    Outcome outcome;
    const auto mainThread = std::this_thread::get_id();
    Start(HttpRequest::Get(Url("/headers")), outcome);
    EXPECT_FALSE(outcome.Done);  // not inside Send

    ASSERT_TRUE(WaitForPost());
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(outcome.Done);  // finished, posted, but not drained yet

    EXPECT_EQ(queue_->Drain(), 1);
    EXPECT_EQ(outcome.Calls, 1);
    EXPECT_EQ(outcome.Thread, mainThread);
    EXPECT_EQ(outcome.Result.Body, "hello");
}

TEST_F(HttpClientTest, SeveralRequestsInFlightAtOnce) {
    Outcome outcomes[kTogether];
    for (auto& outcome : outcomes) Start(HttpRequest::Get(Url("/together")), outcome);
    ASSERT_TRUE(DrainUntil([&] {
        for (const auto& o : outcomes)
            if (!o.Done) return false;
        return true;
    }, 8000ms));
    for (const auto& outcome : outcomes) {
        EXPECT_TRUE(outcome.Result.Ok()) << outcome.Result.ErrorMessage;
        EXPECT_EQ(outcome.Result.Body, "together");
    }
}

TEST_F(HttpClientTest, CancelDeliversCancelledOnce) {
    Outcome slow;
    Outcome other;
    HttpRequestId id = Start(HttpRequest::Get(Url("/slow")), slow);
    Start(HttpRequest::Get(Url("/headers")), other);

    EXPECT_TRUE(client_->Cancel(id));
    EXPECT_FALSE(slow.Done);  // not inside Cancel
    EXPECT_FALSE(client_->Cancel(id));
    EXPECT_FALSE(client_->Cancel(id + 1000));

    ASSERT_TRUE(DrainUntil([&] { return slow.Done && other.Done; }));
    EXPECT_EQ(slow.Result.Error, HttpErrorKind::Cancelled);
    EXPECT_TRUE(other.Result.Ok()) << other.Result.ErrorMessage;
    DrainUntil([] { return false; }, 100ms);
    EXPECT_EQ(slow.Calls, 1);
}

TEST_F(HttpClientTest, NoCallbackAfterDestruction) {
    testkit::TempDir dir;
    Outcome posted;
    Outcome stalled;
    Outcome waiting;
    Start(HttpRequest::Get(Url("/headers")), posted);
    ASSERT_TRUE(WaitForPost());  // its result sits in the queue
    Start(HttpRequest::Download(Url("/stall"), dir / "big.bin"), stalled);
    Start(HttpRequest::Get(Url("/slow")), waiting);
    // Let the download write its first part to the temporary file.
    for (int i = 0; i < 500 && CountEntries(dir.Path()) == 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(CountEntries(dir.Path()), 1u);

    client_.reset();
    DrainUntil([] { return false; }, 200ms);

    EXPECT_EQ(posted.Calls + stalled.Calls + waiting.Calls, 0);
    EXPECT_EQ(CountEntries(dir.Path()), 0u);
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndContained) {
    LogCapture log;
    bool done = false;
    client_->Send(HttpRequest::Get(Url("/headers")), [&](const HttpResult&) {
        done = true;
        throw std::runtime_error("boom");
    });
    EXPECT_TRUE(DrainUntil([&] { return done; }));
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
}

}  // namespace
}  // namespace engine
