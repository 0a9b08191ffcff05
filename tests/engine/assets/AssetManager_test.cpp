/*
 * Checks loading assets by address from a temporary root directory, directly and through handles,
 * along with sharing, reference counts, failures and batches. The fixture adds an AssetManager to
 * a test app; reading and decoding for asynchronous loads happen on a worker thread, and results
 * reach their handles when a stepped frame drains the main-thread queue. A test must therefore
 * step frames until a handle is done. The atomic counter of loader calls tells a cached answer
 * from a new read.
 */
#include "engine/assets/AssetManager.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A type whose loader counts its calls, i.e. the reads that reached decoding.
struct Counted {
    std::string Text;
};

class AssetManagerTest : public ::testing::Test {
protected:
    // The manager is owned by the app and gets its main-thread queue and the temporary directory
    // as root; the member is only a reference to it.
    AssetManagerTest() : assets(*app.App().AddSystem<AssetManager>(app.App().MainThread(), root.Path())) {
        // Takes both extensions, so a .txt file can be loaded as Counted as well as TextAsset,
        // each type through its own loader.
        assets.Loaders().Register<Counted>("counted", {".cnt", ".txt"}, [this](const std::string& bytes) {
            ++reads;
            return std::make_shared<Counted>(Counted{bytes});
        });
    }

    void Write(const std::string& relative, const std::string& bytes) {
        fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a load looks for it. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The worker is a real thread: frames are stepped until the condition holds or time runs out.
    bool StepUntil(const std::function<bool()>& condition) {
        // The limit is real time, not frames, because the worker's pace has no relation to the
        // frame count. A condition that already holds returns without stepping a frame.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
            app.Step();
        }
        return true;
    }

    // Waits without stepping, so the finished read sits in the queue and nothing has delivered it
    // yet. StepUntil could not show that state, as its frames drain the queue.
    bool WaitUntilPosted() {
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (app.App().MainThread()->Empty())
            if (std::chrono::steady_clock::now() > deadline) return false;
            else std::this_thread::sleep_for(1ms);
        return true;
    }

    // Declared before the app, so they outlive its asset worker.
    std::atomic<int> reads{0};
    testkit::TempDir root;
    testkit::TestApp app;
    AssetManager& assets;
};

TEST_F(AssetManagerTest, LoadsTextAndBytesByAddressSyncAndAsync) {
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end. The zero, 0xff and line-end bytes show that neither type alters content.
    const std::string binary("\x00\x01\xff\n\r", 5);
    Write("Levels/12.bytes", binary);
    Write("OnlineParam/android/misc_config.json", R"({"a":1})");
    Write("Texts/hello.txt", "hello");

    struct Case { std::string address; std::string content; };
    for (const Case& c : {Case{"Levels/12", binary}, Case{"OnlineParam/android/misc_config", R"({"a":1})"},
                          Case{"Texts/hello", "hello"}}) {
        SCOPED_TRACE(c.address);
        auto text = assets.Load<TextAsset>(c.address);
        ASSERT_TRUE(text.Ok()) << text.Error;
        EXPECT_EQ(text.Value->Text, c.content);
        auto bytes = assets.Load<BytesAsset>(c.address);
        ASSERT_TRUE(bytes.Ok()) << bytes.Error;
        EXPECT_EQ(bytes.Value->Bytes, std::vector<std::uint8_t>(c.content.begin(), c.content.end()));

        // Each type has its own count, here 1, so both must be released for the asynchronous loads
        // below to read the file and not the cache.
        assets.Release<TextAsset>(c.address);
        assets.Release<BytesAsset>(c.address);
        auto asyncText = assets.LoadAsync<TextAsset>(c.address);
        auto asyncBytes = assets.LoadAsync<BytesAsset>(c.address);
        ASSERT_TRUE(StepUntil([&] { return asyncText->IsDone() && asyncBytes->IsDone(); }));
        ASSERT_FALSE(asyncText->Failed()) << asyncText->Error();
        EXPECT_EQ(asyncText->Result()->Text, c.content);
        EXPECT_EQ(asyncBytes->Result()->Bytes, bytes.Value->Bytes);
    }
}

TEST_F(AssetManagerTest, AsyncLoadCompletesOnMainThreadOnlyWhenAFrameDrainsTheQueue) {
    Write("Levels/1.txt", "level one");
    auto handle = assets.LoadAsync<TextAsset>("Levels/1");
    EXPECT_FALSE(handle->IsDone());
    EXPECT_FLOAT_EQ(handle->Progress(), 0.0f);

    std::thread::id completedOn;
    handle->OnCompleted([&] { completedOn = std::this_thread::get_id(); });
    std::string awaited;
    // The lambda needs a name that lives until the end of the test: the coroutine reaches its
    // captures through the lambda object, which would be gone after the call if it were a
    // temporary.
    auto routine = [&]() -> Coroutine {
        co_await WaitFor(handle);
        awaited = handle->Result()->Text;
    };
    app.App().Coroutines().Start(nullptr, routine());

    ASSERT_TRUE(WaitUntilPosted());
    EXPECT_FALSE(handle->IsDone()) << "the read is finished but no frame has drained the queue";
    app.Step();
    ASSERT_TRUE(handle->IsDone());
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(handle->Result()->Text, "level one");
    EXPECT_FLOAT_EQ(handle->Progress(), 1.0f);
    // Gives the waiting coroutine one more frame after the handle is done, so the test does not
    // depend on whether it resumes in the draining frame itself.
    app.Step();
    EXPECT_EQ(awaited, "level one");

    // An asset already cached also answers in a later frame, never inside the call.
    auto again = assets.LoadAsync<TextAsset>("Levels/1");
    EXPECT_FALSE(again->IsDone());
    app.Step();
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->Result(), handle->Result());
}

TEST_F(AssetManagerTest, LoadsOfOneAddressShareOneReadAndOneObject) {
    Write("Levels/7.cnt", "seven");
    auto first = assets.LoadAsync<Counted>("Levels/7");
    auto second = assets.LoadAsync<Counted>("Levels/7");
    // A synchronous load during the read waits for it instead of reading again.
    auto now = assets.Load<Counted>("Levels/7");
    ASSERT_TRUE(now.Ok()) << now.Error;

    int firstDoneFrame = -1, secondDoneFrame = -1;
    first->OnCompleted([&] { firstDoneFrame = app.App().TimeData().frameCount; });
    second->OnCompleted([&] { secondDoneFrame = app.App().TimeData().frameCount; });
    ASSERT_TRUE(StepUntil([&] { return first->IsDone(); }));

    EXPECT_EQ(reads, 1);
    EXPECT_EQ(firstDoneFrame, secondDoneFrame);
    EXPECT_EQ(first->Result(), second->Result());
    EXPECT_EQ(first->Result(), now.Value);
    // Two handles and one direct load hold one reference each, although only one read took place.
    EXPECT_EQ(assets.ReferenceCount<Counted>("Levels/7"), 3);

    // Another type of the same address is another asset.
    auto text = assets.Load<TextAsset>("Levels/7");
    EXPECT_FALSE(text.Ok()) << ".cnt is not a text extension";
    // The failed lookup is not remembered: once the file exists, the same address loads. The
    // counter stays at 1 because the text loader does not touch it.
    Write("Levels/7.txt", "seven as text");
    EXPECT_EQ(assets.Load<TextAsset>("Levels/7").Value->Text, "seven as text");
    EXPECT_EQ(reads, 1);
}

TEST_F(AssetManagerTest, ReleaseToZeroDropsTheAssetAndKeepHoldsIt) {
    Write("A.cnt", "a");
    Write("B.cnt", "b");
    auto h1 = assets.LoadAsync<Counted>("A");
    auto h2 = assets.LoadAsync<Counted>("A");
    ASSERT_TRUE(StepUntil([&] { return h1->IsDone() && h2->IsDone(); }));
    ASSERT_EQ(reads, 1);

    // Takes the count from 2 to 1. Were the repeated release below to count too, the asset would
    // be gone while the second handle still holds it.
    assets.Release(*h1);
    assets.Release(*h1);  // a second release of one handle gives nothing back
    EXPECT_TRUE(assets.IsCached<Counted>("A"));
    assets.Release(*h2);
    EXPECT_FALSE(assets.IsCached<Counted>("A"));
    EXPECT_NE(h2->Result(), nullptr) << "holders keep their object";
    ASSERT_TRUE(assets.Load<Counted>("A").Ok());
    // The object held by the second handle is not put back in the cache; the load makes a new one.
    EXPECT_EQ(reads, 2) << "a dropped asset is read again";

    // Set before the first load. A kept address stays cached at a count of 0, so the second load
    // returns the same object and the total is 3 reads: "A" twice, "B" once.
    assets.SetKeep("B");
    auto b = assets.Load<Counted>("B");
    assets.Release<Counted>("B");
    EXPECT_TRUE(assets.IsCached<Counted>("B"));
    EXPECT_EQ(assets.Load<Counted>("B").Value, b.Value);
    EXPECT_EQ(reads, 3);
    assets.Release<Counted>("B");
    // The count is already 0 here, so ending the keep drops the asset at once, with no further
    // release.
    assets.SetKeep("B", false);
    EXPECT_FALSE(assets.IsCached<Counted>("B"));

    // Released before the read ends: the handle still completes, the cache does not keep it.
    auto early = assets.LoadAsync<Counted>("B");
    assets.Release(*early);
    ASSERT_TRUE(StepUntil([&] { return early->IsDone(); }));
    EXPECT_NE(early->Result(), nullptr);
    EXPECT_FALSE(assets.IsCached<Counted>("B"));
}

TEST_F(AssetManagerTest, MissingEscapingAndBrokenAssetsAreErrorsNamingTheAddress) {
    testkit::TempDir outside;
    std::ofstream(outside / "secret.txt") << "secret";
    Write("Inside/x.txt", "x");
    // The address stays inside the root by its text and only the link leads out, so the check has
    // to follow links and not just look for "..".
    fs::create_symlink(outside / "secret.txt", root / "Inside" / "link.txt");
    // Replaces the fixture's loader for this type; its exception must come back as an error text
    // and not leave the load.
    assets.Loaders().Register<Counted>("broken", {".txt"}, [](const std::string&) -> std::shared_ptr<Counted> {
        throw std::runtime_error("bad header");
    });

    struct Case { std::string address; std::string error; };
    const std::vector<Case> cases = {
        {"Levels/999", "asset not found: Levels/999"},
        {"../x", "asset address refused (outside the assets root): ../x"},
        {"Inside/../../x", "asset address refused (outside the assets root): Inside/../../x"},
        {(outside / "secret").string(), "asset address refused"},
        {"Inside/link", "asset address refused (outside the assets root): Inside/link"},
        {"", "asset address refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // A new capture for each address, so the count of 1 covers the direct load alone.
        LogCapture log;
        auto sync = assets.Load<TextAsset>(c.address);
        EXPECT_FALSE(sync.Ok());
        EXPECT_NE(sync.Error.find(c.error), std::string::npos) << sync.Error;
        EXPECT_EQ(log.Count(LogLevel::Warning, c.error), 1);

        auto async = assets.LoadAsync<TextAsset>(c.address);
        // Even an address refused without a read fails in a later frame, so callers can attach
        // handlers after the call.
        EXPECT_FALSE(async->IsDone());
        ASSERT_TRUE(StepUntil([&] { return async->IsDone(); }));
        EXPECT_TRUE(async->Failed());
        EXPECT_NE(async->Error().find(c.error), std::string::npos) << async->Error();
        EXPECT_EQ(async->Result(), nullptr);
    }

    auto broken = assets.Load<Counted>("Inside/x");
    EXPECT_EQ(broken.Error, "asset load failed: Inside/x: bad header");
    // The file was found and read, but a failed decode leaves nothing in the cache.
    EXPECT_FALSE(assets.IsCached<Counted>("Inside/x"));
}

// A probe answers what a load would find, by the loader's extensions, and logs nothing.
TEST_F(AssetManagerTest, ExistsAnswersWhatALoadWouldFindWithoutLogging) {
    Write("Levels/1.txt", "one");
    Write("Levels/2.cnt", "two");
    // Raw bytes can be decoded by either type's loader, so "Registered" exists for both; the
    // finished object on the next line exists only as Counted.
    assets.RegisterBytes("Registered", "bytes");
    assets.Register<Counted>("Object", std::make_shared<Counted>());
    struct Case { std::string address; bool text; bool counted; };
    const std::vector<Case> cases = {
        {"Levels/1", true, true},  {"Levels/2", false, true},   {"Levels/3", false, false},
        {"Registered", true, true}, {"Object", false, true},    {"../Levels/1", false, false},
        {"", false, false},
    };
    // Opened after the set-up, so it sees the probes only. The refused addresses, which log a
    // warning when loaded, must stay silent here.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(assets.Exists<TextAsset>(c.address), c.text);
        EXPECT_EQ(assets.Exists<Counted>(c.address), c.counted);
    }
    EXPECT_TRUE(log.Lines().empty());
}

// A loader that decodes only when the test lets it, so batch items finish one at a time.
struct Gated {
    std::string Text;
};

TEST_F(AssetManagerTest, BatchReportsOverallProgressAndEveryFailure) {
    // Starts with no permits, so each decode blocks on the worker until a release. The two
    // releases match the two existing files, which leaves no decode waiting on this local when the
    // test ends.
    std::counting_semaphore<8> gate(0);
    assets.Loaders().Register<Gated>("gated", {".txt"}, [&gate](const std::string& bytes) {
        gate.acquire();
        return std::make_shared<Gated>(Gated{bytes});
    });
    Write("One.txt", "1");
    Write("Two.txt", "2");

    auto batch = assets.LoadBatch<Gated>({"One", "Two", "Levels/999"});
    ASSERT_EQ(batch->Items().size(), 3u);
    EXPECT_FLOAT_EQ(batch->Progress(), 0.0f);

    // One permit finishes one of the two files while the other stays at the gate, so the batch can
    // report progress but cannot be done.
    gate.release();
    ASSERT_TRUE(StepUntil([&] { return batch->Progress() > 0; }));
    EXPECT_FLOAT_EQ(batch->Progress(), 1.0f / 3.0f);
    EXPECT_FALSE(batch->IsDone());

    gate.release();
    ASSERT_TRUE(StepUntil([&] { return batch->IsDone(); }));
    // One missing item marks the whole batch as failed, yet the others still load. Results are
    // indexed in the order of the request: 1 is "Two".
    EXPECT_TRUE(batch->Failed());
    EXPECT_EQ(batch->FailedCount(), 1);
    EXPECT_NE(batch->Error().find("1 of 3 assets failed"), std::string::npos) << batch->Error();
    EXPECT_NE(batch->Error().find("asset not found: Levels/999"), std::string::npos) << batch->Error();
    EXPECT_EQ(batch->Result<Gated>(1)->Text, "2");

    // Gives back the reference of each item, so both loaded files leave the cache.
    assets.Release(*batch);
    EXPECT_FALSE(assets.IsCached<Gated>("One"));
    EXPECT_FALSE(assets.IsCached<Gated>("Two"));

    // With nothing to wait for, an empty batch is done after one frame and counts as a success.
    auto empty = assets.LoadBatch<Gated>({});
    app.Step();
    EXPECT_TRUE(empty->IsDone());
    EXPECT_FALSE(empty->Failed());
}

TEST_F(AssetManagerTest, AssetsRegisteredFromCodeTakeThePlaceOfFiles) {
    Write("Levels/5.txt", "from file");
    auto generated = std::make_shared<TextAsset>(TextAsset{"generated"});
    assets.Register<TextAsset>("Gen/1", generated);
    // No file backs this address; the very object registered is handed out, not a copy.
    EXPECT_EQ(assets.Load<TextAsset>("Gen/1").Value, generated);
    auto handle = assets.LoadAsync<TextAsset>("Gen/1");
    EXPECT_FALSE(handle->IsDone());
    // One frame is enough, as there is no read to wait for, but the handle still does not complete
    // inside the call.
    app.Step();
    EXPECT_EQ(handle->Result(), generated);

    EXPECT_EQ(assets.Load<TextAsset>("Levels/5").Value->Text, "from file");
    // The file's text is already cached and still referenced at this point; registering must
    // override that copy too.
    assets.RegisterBytes("Levels/5", "from code");
    EXPECT_EQ(assets.Load<TextAsset>("Levels/5").Value->Text, "from code");
    EXPECT_EQ(assets.Load<Counted>("Levels/5").Value->Text, "from code");
    // Removes the registered bytes along with what was decoded from them, so the next load goes
    // back to the file.
    assets.Unregister("Levels/5");
    EXPECT_EQ(assets.Load<TextAsset>("Levels/5").Value->Text, "from file");
}

}  // namespace
}  // namespace engine
