// The archive transfers against the local backend, the form they stream, and the version,
// configuration, session and transaction operations (which the backend does not offer).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/backend/sdk/config/ArchiveForm.h"
#include "game/backend/sdk/response/ServiceResponses.h"
#include "tests/game/backend/sdk/ServerSdkFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Quillmark::response;
using Quillmark::QuillmarkSdk;
using Quillmark::Text;
using engine::MsgPackWriter;
using sdktest::Bytes;
using sdktest::Pack;
using sdktest::ReadReply;

std::string Archive(size_t size) {
    std::string data(size, '\0');
    // A fixed pattern, so a failure can be repeated. The first bytes are 3, 154 and 49 (305 %
    // 256). Because 151 is odd, each run of 256 bytes holds every byte value once, including zero,
    // CR and LF, which would expose code that treats the archive as text.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 151 + 3) % 256);
    return data;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A file that is missing or empty gives an empty string, not an error, so comparisons against
    // known contents also catch a file that has vanished.
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // An ofstream does not create folders, so they come first. The temporary stream on the next
    // line replaces any old contents and is closed at the end of its statement, so the bytes are
    // on file before the caller goes on.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

size_t CountEntries(const fs::path& dir) {
    size_t n = 0;
    // The iterator does not descend into subfolders and leaves out the dot entries; it throws if
    // the folder does not exist.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
    return n;
}

class ArchiveTest : public sdktest::ServerSdkTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it starts the local backend, sets its clock and configures
        // the SDK before the player is added and any transfer can run.
        ServerSdkTest::SetUp();
        user_ = AddPlayer("Ann", 12);
        saves_ = app_.DataDir() / "saves";
        WriteFile(saves_ / "slot.bin", archive_);
    }

    // Passes the folder with a trailing slash, while the downloads below pass theirs without one.
    // Await fails the test if the task ends in an error, so callers look only at the record.
    std::shared_ptr<Res_UploadArchive> Upload(const std::string& name = "slot.bin") {
        return Await(QuillmarkSdk::UploadArchive(user_, saves_.string() + "/", name, "code-7"));
    }

    std::string user_;
    fs::path saves_;
    std::string archive_ = Archive(300000);  // many chunks, zero bytes inside
};

TEST_F(ArchiveTest, AnArchiveGoesUpAndComesBackWhole) {
    auto upload = QuillmarkSdk::UploadArchive(user_, saves_.string() + "/", "slot.bin", "code-7");
    EXPECT_FALSE(upload->IsDone());  // the transfer runs off the main thread; it completes on a frame
    auto uploaded = Await(upload);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->code, 200);
    EXPECT_EQ(uploaded->uploadCode, "code-7");
    // Logged searches all collected lines for a fragment, so this proves that each stage was
    // logged but not in which order. The last line joins the reply's code and upload code with
    // '#'.
    for (const char* line : {"### UploadArchive start reading archive file...", "### UploadArchive start send request...",
                             "### UploadArchive start parse response...", "### UploadArchive close steam...",
                             "### UploadArchive res:200#code-7"})
        EXPECT_TRUE(Logged(line)) << line;

    // The download replaces what the file held before.
    fs::path restored = app_.DataDir() / "restored";
    // The old contents are far shorter than the archive and differ from it, so a download that
    // appended to the file or left it alone would fail the comparison below.
    WriteFile(restored / "slot.bin", "an older archive");
    auto downloaded = Await(QuillmarkSdk::DownloadArchive(user_, restored.string(), "slot.bin"));
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->code, 200);
    EXPECT_EQ(downloaded->uploadCode, "code-7");
    EXPECT_TRUE(ReadFile(restored / "slot.bin") == archive_);  // (a mismatch would print 300 kB)
    EXPECT_EQ(CountEntries(restored), 1u);  // no temporary file left beside it
    EXPECT_TRUE(Logged("### Download archive success."));
}

TEST_F(ArchiveTest, TheUploadReplyLineGivesTheCode) {
    struct Case {
        std::string line;
        std::int32_t code;
        Text uploadCode;
    };
    // Only the first line of the reply counts, and it needs a number and a '#'. "200#abc" gives
    // 200 and "abc", with or without further lines. "200" has no '#' and reads as 100, as do ""
    // and "abc". "404#x" keeps its 404, but the text after '#' is dropped because the code is not
    // 200.
    const Case cases[] = {
        {"200#abc", 200, "abc"}, {"200#abc\r\nmore", 200, "abc"}, {"200", 100, std::nullopt},
        {"404#x", 404, std::nullopt}, {"", 100, std::nullopt},     {"abc", 100, std::nullopt},
    };
    for (const auto& c : cases) {
        // Scripted anew in each round, just before the upload that is to receive it.
        local_.ScriptNextReply("v1/uploadArchive", {.Body = c.line});
        // Upload goes through Await, which expects no task error: even a malformed line has to
        // produce a record, with 100 as its code.
        auto record = Upload();
        ASSERT_TRUE(record) << c.line;
        EXPECT_EQ(record->code, c.code) << c.line;
        EXPECT_EQ(record->uploadCode, c.uploadCode) << c.line;
    }
    // A failure on the way also reads as 100.
    ClearLog();
    // For an upload, a lost connection still ends in a record, with code 100. The download test
    // below expects a task error for the same event.
    local_.ScriptNextReply("v1/uploadArchive", {.Drop = true});
    auto dropped = Upload();
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->code, 100);
    EXPECT_TRUE(Logged("### UploadArchive error..."));
}

TEST_F(ArchiveTest, AFileThatCannotBeReadOrLeavesItsFolderIsNotSent) {
    WriteFile(app_.DataDir() / "secret.bin", "not an archive");
    // A file that does not exist, a step out of the folder, an absolute path, an empty name, and a
    // quote, which would end the quoted filename in the form's header too early.
    for (const char* name : {"missing.bin", "../secret.bin", "/etc/hostname", "", "a\"b.bin"}) {
        auto task = QuillmarkSdk::UploadArchive(user_, saves_.string(), name, "c");
        // StepUntilDone is used directly because Await would report the expected task error as a
        // test failure.
        ASSERT_TRUE(sdktest::StepUntilDone(app_, task)) << name;
        EXPECT_TRUE(task->Failed()) << name;
        EXPECT_FALSE(task->HasRecord()) << name;
        // A download needs no existing file, so "missing.bin" would be an acceptable target. It is
        // swapped for a path that leaves the folder, to keep this case among the refused ones.
        auto download = QuillmarkSdk::DownloadArchive(user_, saves_.string(), std::string(name) == "missing.bin" ? "../x" : name);
        ASSERT_TRUE(sdktest::StepUntilDone(app_, download)) << name;
        // The quoted name is acceptable for a download, since it does not go into a form there.
        // Its request is sent, and its outcome is left open.
        if (std::string(name) != "a\"b.bin") {
            EXPECT_TRUE(download->Failed()) << name;
        }
    }
    // Of five uploads and five downloads, nine are stopped before sending. AddPlayer works on the
    // backend directly and adds no request to the count.
    EXPECT_EQ(local_.RequestCount(), 1);  // the download of the quoted name alone left
    // Neither the upload nor the download of "../secret.bin" changed the file outside the folder.
    EXPECT_EQ(ReadFile(app_.DataDir() / "secret.bin"), "not an archive");
}

TEST_F(ArchiveTest, ADownloadKeepsTheTargetUnlessTheReplyIsASuccess) {
    // Gives Ann a stored archive first, so the cases below fail because of the scripted replies
    // and not because there is nothing to download.
    ASSERT_EQ(Upload()->code, 200);
    struct Case {
        const char* name;
        std::optional<server::LocalServer::Script> script;
        bool fails;
        // Compared only when fails is false, because a failed task is not expected to have a
        // record; the zeros in the table are fillers.
        std::int32_t code;
    };
    // The reply's "code" header decides. If it is absent or not a number, the task fails, and
    // status 500 fails even with code 200. A readable code other than 200, such as 2003, is a
    // proper answer: a record with that code and no upload code.
    const Case cases[] = {
        {"no code header", server::LocalServer::Script{.Body = "bytes"}, true, 0},
        {"a code that is no number", server::LocalServer::Script{.Body = "bytes", .Headers = {{"code", "ok"}}}, true, 0},
        {"an error status", server::LocalServer::Script{.Body = "bytes", .Status = 500, .Headers = {{"code", "200"}}},
         true, 0},
        {"another code", server::LocalServer::Script{.Body = "bytes", .Headers = {{"code", "2003"}}}, false, 2003},
        {"a dropped connection", server::LocalServer::Script{.Drop = true}, true, 0},
    };
    fs::path target = app_.DataDir() / "restored" / "slot.bin";
    for (const auto& c : cases) {
        // Written afresh in each round, so one case's damage to the file cannot carry over into
        // the next.
        WriteFile(target, "kept");
        // The dereference relies on every case in the table having a script.
        local_.ScriptNextReply("v1/downloadArchive", *c.script);
        auto task = QuillmarkSdk::DownloadArchive(user_, target.parent_path().string(), "slot.bin");
        ASSERT_TRUE(sdktest::StepUntilDone(app_, task)) << c.name;
        EXPECT_EQ(task->Failed(), c.fails) << c.name;
        if (!c.fails) {
            ASSERT_TRUE(task->HasRecord()) << c.name;
            EXPECT_EQ(task->Record()->code, c.code) << c.name;
            EXPECT_FALSE(task->Record()->uploadCode) << c.name;
        }
        EXPECT_EQ(ReadFile(target), "kept") << c.name;
        // A single entry means that no partly written temporary file stayed beside the target
        // after the failure.
        EXPECT_EQ(CountEntries(target.parent_path()), 1u) << c.name;
    }
    // Another player has no archive: the server's code, the file untouched.
    auto other = Await(QuillmarkSdk::DownloadArchive(AddPlayer("Bob", 3), target.parent_path().string(), "slot.bin"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->code, server::kUnknownId);
    EXPECT_EQ(ReadFile(target), "kept");
}

TEST(ArchiveFormTest, TheAnnouncedLengthIsWhatIsRead) {
    // A plain TEST has no fixture to do this, so it resets the SDK itself, here and at the end.
    Quillmark::QuillmarkSdk::ResetForTests();
    Quillmark::QuillmarkSdk::SetLogStatus(false);
    testkit::TempDir dir;
    const std::string file = Archive(10000);
    WriteFile(dir / "slot.bin", file);
    // The last argument fixes the boundary, so the whole body can be predicted byte for byte. The
    // form built further down leaves it out.
    Quillmark::config::ArchiveForm form(dir / "slot.bin", "slot.bin", "u1", "Marrowfield", "c7", "8dd30a1b2c3d4e5");
    // Open returns an error text, and an empty one means success.
    ASSERT_EQ(form.Open(), "");
    EXPECT_EQ(form.ContentType(), "multipart/form-data; boundary=8dd30a1b2c3d4e5");

    std::string body;
    // Smaller than the 10000-byte file, so the body takes at least three reads and the form has to
    // resume inside the file and move on to the text fields. A read of 0 bytes marks the end.
    char buffer[5000];
    while (size_t n = form.Read(buffer, sizeof buffer)) {
        EXPECT_LE(n, sizeof buffer);
        body.append(buffer, n);
    }
    // The announced length has to match exactly: with too large a value the receiver would wait
    // for bytes that never come, with too small a value it would cut off the end.
    EXPECT_EQ(body.size(), form.Length());
    // The file part comes first, then userId, projectId and uploadCode. The CRLF before each
    // boundary belongs to the delimiter, not to the part's contents, so the file's own bytes stay
    // unchanged. The closing boundary ends in two dashes with no CRLF after it.
    const std::string expected =
        "--8dd30a1b2c3d4e5\r\nContent-Disposition: form-data; name=\"file\"; filename=\"slot.bin\"\r\n\r\n" + file +
        "\r\n--8dd30a1b2c3d4e5\r\nContent-Disposition: form-data; name=\"userId\"\r\n\r\nu1"
        "\r\n--8dd30a1b2c3d4e5\r\nContent-Disposition: form-data; name=\"projectId\"\r\n\r\nMarrowfield"
        "\r\n--8dd30a1b2c3d4e5\r\nContent-Disposition: form-data; name=\"uploadCode\"\r\n\r\nc7"
        "\r\n--8dd30a1b2c3d4e5--";
    EXPECT_TRUE(body == expected);

    Quillmark::config::ArchiveForm missing(dir / "none.bin", "none.bin", "u1", "p", "c");
    EXPECT_NE(missing.Open(), "");
    EXPECT_FALSE(missing.Opened());
    Quillmark::QuillmarkSdk::ResetForTests();
}

class ServiceEndpointsTest : public sdktest::ServerSdkTest {};

// The expected bytes of a request: the project id of the loopback configuration, which leads each
// body compared below, then the values that `fill` writes.
Bytes Body(const std::function<void(MsgPackWriter&)>& fill) {
    return Pack([&](MsgPackWriter& w) {
        w.WriteString("Marrowfield");
        fill(w);
    });
}

// platformId, channelId, version, userId, language of the loopback configuration.
void ClientHead(MsgPackWriter& w, const std::string& userId) {
    // WriteFixedInt32 uses the five-byte form even for small numbers, so 2 becomes d2 00 00 00 02.
    // The bodies are compared byte for byte, so the compact one-byte form would not match.
    w.WriteFixedInt32(2);
    w.WriteFixedInt32(1);
    w.WriteString("1.2");
    w.WriteString(userId);
    w.WriteString("en");
}

TEST_F(ServiceEndpointsTest, TheBackendRefusesTheQueriesItDoesNotOfferAfterReadingTheirBodies) {
    using Digests = std::vector<std::pair<std::int32_t, std::string>>;
    auto version = Await(QuillmarkSdk::QueryVersionUpdateInfo("u1"));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->code, server::kNotOffered);
    // A refusal leaves the payload fields at their defaults: no update and no title.
    EXPECT_FALSE(version->isUpdate || version->title);
    EXPECT_EQ(local_.LastBody("v1/queryVersionUpdateInfo"), Body([](MsgPackWriter& w) { ClientHead(w, "u1"); }));

    // The keys are given as 3 then 1, so the comparison below also shows that the pairs go out in
    // the caller's order and are not sorted. Each pair is an array of two inside the outer array.
    auto configs = Await(QuillmarkSdk::QueryConfigInfo("u1", Digests{{3, "m3"}, {1, "m1"}}));
    ASSERT_TRUE(configs && configs->configInfoList);
    EXPECT_EQ(configs->code, server::kNotOffered);
    EXPECT_TRUE(configs->configInfoList->empty());
    EXPECT_EQ(local_.LastBody("v1/queryConfigInfo"), Body([](MsgPackWriter& w) {
                  ClientHead(w, "u1");
                  w.WriteArrayHeader(2);
                  for (auto [category, digest] : Digests{{3, "m3"}, {1, "m1"}}) {
                      w.WriteArrayHeader(2);
                      w.WriteFixedInt32(category);
                      w.WriteString(digest);
                  }
              }));
    Await(QuillmarkSdk::QueryConfigInfo("u1", Digests{}));
    // An empty list is still sent, as 0x90, the MessagePack header of an array with no elements,
    // in last place after the client's values.
    EXPECT_EQ(local_.LastBody("v1/queryConfigInfo")->back(), 0x90);

    auto session = Await(QuillmarkSdk::QueryWeChatOpenId("wx-code"));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->code, server::kNotOffered);
    EXPECT_EQ(local_.LastBody("v1/weChatQuerySession"), Body([](MsgPackWriter& w) { w.WriteString("wx-code"); }));

    auto created = Await(QuillmarkSdk::CreateTransaction("u1", "gems_100", 4));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->code, server::kNotOffered);
    // Here only the project id comes before the arguments; the platform, version and language
    // values of ClientHead are not part of this body.
    EXPECT_EQ(local_.LastBody("v1/createTransaction"), Body([](MsgPackWriter& w) {
                  w.WriteString("u1");
                  w.WriteString("gems_100");
                  w.WriteFixedInt32(4);
              }));

    auto one = Await(QuillmarkSdk::QueryTransaction("u1", "tx-1"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->code, server::kNotOffered);

    auto many = Await(QuillmarkSdk::QueryMultiTransaction("u1", std::vector<std::string>{}));
    ASSERT_TRUE(many);
    EXPECT_EQ(many->code, server::kNotOffered);
    // The list is absent after a refusal, whereas configInfoList above is present and empty, so
    // callers have to test this one before using it.
    EXPECT_FALSE(many->transactionInfos);
    EXPECT_EQ(local_.LastBody("v1/queryMultiTransaction"), Body([](MsgPackWriter& w) {
                  w.WriteString("u1");
                  w.WriteArrayHeader(0);
              }));
}

TEST_F(ServiceEndpointsTest, AnAbsentTextOrListIsNotSent) {
    int before = local_.RequestCount();
    // No value at all differs from an empty list, which the test above sends as an array of length
    // 0. The tasks have already failed when the calls return; no frame is stepped before the
    // check.
    auto noList = QuillmarkSdk::QueryMultiTransaction("u1", std::nullopt);
    auto noMap = QuillmarkSdk::QueryConfigInfo("u1", std::nullopt);
    auto noProduct = QuillmarkSdk::CreateTransaction("u1", Text(), 1);
    for (bool failed : {noList->Failed(), noMap->Failed(), noProduct->Failed()}) EXPECT_TRUE(failed);
    EXPECT_EQ(local_.RequestCount(), before);
}

TEST_F(ServiceEndpointsTest, RepliesOfASuccessAreReadInTheirLayouts) {
    // The backend refuses these operations, so the success replies are built by hand and read
    // without a server. `count` includes the code itself: 5 stands for the code and four fields.
    auto head = [](MsgPackWriter& w, std::uint32_t count) {
        w.WriteArrayHeader(count);
        w.WriteFixedInt32(200);
    };
    auto version = ReadReply<Res_QueryVersionUpdateInfo>(Pack([&](MsgPackWriter& w) {
        head(w, 5);
        w.WriteBool(true);
        w.WriteFixedInt32(2);
        w.WriteString("New");
        w.WriteString("Levels");
    }));
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->isUpdate);
    EXPECT_EQ(version->mode, 2);
    EXPECT_EQ(version->title, "New");
    EXPECT_EQ(version->content, "Levels");

    auto configs = ReadReply<Res_QueryConfigInfo>(Pack([&](MsgPackWriter& w) {
        head(w, 2);
        // A list with one entry, and the entry is itself an array of four: category, update flag,
        // digest and value.
        w.WriteArrayHeader(1);
        w.WriteArrayHeader(4);
        w.WriteFixedInt32(3);
        w.WriteBool(true);
        w.WriteString("m3");
        w.WriteString(R"({"a":1})");
    }));
    ASSERT_TRUE(configs);
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(configs->configInfoList->size(), 1u);
    const auto& entry = configs->configInfoList->front();
    EXPECT_EQ(entry.category, 3);
    EXPECT_TRUE(entry.isUpdate);
    EXPECT_EQ(entry.md5, "m3");
    EXPECT_EQ(entry.value, R"({"a":1})");

    auto session = ReadReply<Res_WeChatQuerySession>(Pack([&](MsgPackWriter& w) {
        head(w, 2);
        w.WriteString("open-1");
    }));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->openId, "open-1");

    auto created = ReadReply<Res_CreateTransaction>(Pack([&](MsgPackWriter& w) {
        head(w, 2);
        w.WriteString(R"({"id":"tx"})");
    }));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->transactionInfo, R"({"id":"tx"})");

    auto one = ReadReply<Res_QueryTransaction>(Pack([&](MsgPackWriter& w) {
        head(w, 3);
        w.WriteString("tx-1");
        w.WriteString("gems_100");
    }));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->transactionId, "tx-1");
    EXPECT_EQ(one->productId, "gems_100");

    auto many = ReadReply<Res_QueryMultiTransaction>(Pack([&](MsgPackWriter& w) {
        head(w, 2);
        w.WriteArrayHeader(2);
        // Two entries that differ only in their id, so looking at the last one shows that both
        // were read, in order.
        for (const char* id : {"tx-1", "tx-2"}) {
            w.WriteArrayHeader(3);
            w.WriteString(id);
            w.WriteString("gems_100");
            w.WriteFixedInt32(3);
        }
    }));
    ASSERT_TRUE(many && many->transactionInfos);
    ASSERT_EQ(many->transactionInfos->size(), 2u);
    EXPECT_EQ(many->transactionInfos->back().id, "tx-2");
    EXPECT_EQ(many->transactionInfos->back().status, 3);

    // A code other than 200: the configuration list present and empty, the transactions absent.
    Bytes refused = Pack([](MsgPackWriter& w) {
        // The same bytes go to both readers. ReadReply gives null unless the reader is still in
        // order at the end, so the checks below also show that the trailing empty array does no
        // harm after a code of 500.
        w.WriteArrayHeader(2);
        w.WriteFixedInt32(500);
        w.WriteArrayHeader(0);
    });
    auto noConfigs = ReadReply<Res_QueryConfigInfo>(refused);
    ASSERT_TRUE(noConfigs && noConfigs->configInfoList);
    EXPECT_TRUE(noConfigs->configInfoList->empty());
    auto noMany = ReadReply<Res_QueryMultiTransaction>(refused);
    ASSERT_TRUE(noMany);
    EXPECT_FALSE(noMany->transactionInfos);
}

}  // namespace
