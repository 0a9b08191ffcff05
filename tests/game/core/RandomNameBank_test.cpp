/*
 * Checks the way from a plain text list of names, through BuildBankFile and an asset file, to the
 * names that the bank gives out. The bank is a singleton that loads its asset when it is first
 * asked for, so a test writes the file before it calls GetInstance. The fixture resets the
 * singletons before and after each of its tests, which gives each one a bank of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "game/core/ByteBuffer.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/RandomNameBank.h"
#include "game/core/Singleton.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

using game::RandomNameBank;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RandomNameBankTest : public ::testing::Test {
protected:
    RandomNameBankTest() : assets(*app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path())) {
        game::ResetSingletonsForTests();
    }
    ~RandomNameBankTest() override {
        game::ResetSingletonsForTests();
        game::GameLog::SetEnabled(false);
    }

    void WriteAsset(const std::string& bytes) {
        std::ofstream(root / "random_name_bin.bytes", std::ios::binary) << bytes;
    }

    // The member order matters: assets is initialised from app and root, so both have to be
    // declared before it.
    testkit::TempDir root;
    testkit::TestApp app;
    engine::AssetManager& assets;
};

TEST_F(RandomNameBankTest, TheShippedSourceRoundTripsThroughTheBankFile) {
    const char* sourceDir = std::getenv("TRAYFALL_SOURCE_DIR");
    ASSERT_NE(sourceDir, nullptr);
    const std::string source = ReadAll(std::filesystem::path(sourceDir) / "content/names/random_names.txt");
    const RandomNameBank::BuildResult built = RandomNameBank::BuildBankFile(source);
    ASSERT_TRUE(built.Ok()) << built.Errors.front();
    WriteAsset(built.Bytes);

    const std::vector<std::string>& names = RandomNameBank::GetInstance().Names();
    ASSERT_GE(names.size(), 100u);
    EXPECT_EQ(names.front(), "Amber");  // file order
    EXPECT_EQ(names.back(), "Toffee");
    EXPECT_NE(std::find(names.begin(), names.end(), "S\xC3\xB8ren"), names.end());
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name.front(), '#');
        EXPECT_NE(name.back(), ' ');
    }
    EXPECT_EQ(assets.ReferenceCount<engine::BytesAsset>("random_name_bin"), 0);  // released after reading
}

TEST_F(RandomNameBankTest, NamesByRandomOrSeedComeFromTheBank) {
    // Surrounding spaces and the carriage return are trimmed, and the blank line and the comment
    // are dropped, which leaves three names.
    WriteAsset(RandomNameBank::BuildBankFile("  Ann \r\n\n# a comment\nBo\nCy\n").Bytes);
    const RandomNameBank& bank = RandomNameBank::GetInstance();
    EXPECT_EQ(bank.Names(), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    // The seed picks by remainder: 4 mod 3 is 1, the second name.
    EXPECT_EQ(bank.GetNameBySeed(4), "Bo");
    EXPECT_EQ(bank.GetNameBySeed(18446744073709551615ull), "Ann");  // 2^64 - 1 is a multiple of 3
    game::GameRandom::Seed(3);
    for (int i = 0; i < 20; ++i) {
        const std::string name = bank.GetRandomName();
        EXPECT_TRUE(name == "Ann" || name == "Bo" || name == "Cy") << name;
    }
}

TEST_F(RandomNameBankTest, ACountBeyondTheStringsGivesEmptyNames) {
    game::ByteBuffer buffer;
    buffer.Allocate(16);
    // The count promises four names but one string follows, so the other three have to come out
    // empty.
    buffer.WriteInt(4);
    buffer.WriteString("ab");
    testing::internal::CaptureStderr();
    WriteAsset(buffer.ToArray());
    const std::vector<std::string> names = RandomNameBank::GetInstance().Names();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(names, (std::vector<std::string>{"ab", "", "", ""}));
}

TEST_F(RandomNameBankTest, AMissingAssetIsLoggedAndLeavesTheBankEmpty) {
    // Logging has to be on and captured before GetInstance, because the error is logged while the
    // bank loads.
    game::GameLog::SetEnabled(true);
    engine::LogCapture logs;
    const RandomNameBank& bank = RandomNameBank::GetInstance();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "随机名称文件 random_name_bin 读取错误，严重错误！"), 1);
    EXPECT_TRUE(bank.Names().empty());
    EXPECT_EQ(bank.GetRandomName(), "");
    EXPECT_EQ(bank.GetNameBySeed(5), "");
}

TEST(RandomNameBankFile, BadSourcesProduceNothingAndNameTheLine) {
    // The byte 0xFF cannot occur in UTF-8, and one bad line discards the whole output, Ann
    // included.
    const auto bad = RandomNameBank::BuildBankFile("Ann\nB\xFFo\n");
    EXPECT_TRUE(bad.Bytes.empty());
    EXPECT_EQ(bad.Errors, std::vector<std::string>{"line 2: not valid UTF-8"});
    const auto empty = RandomNameBank::BuildBankFile("# only a comment\n\n");
    EXPECT_EQ(empty.Errors, std::vector<std::string>{"no names"});

    const auto one = RandomNameBank::BuildBankFile("abc");
    ASSERT_TRUE(one.Ok());
    // The layout is a four-byte little-endian count, then a two-byte length before the name, so
    // "abc" takes 4 + 2 + 3 = 9 bytes. The size is passed because the text contains zero bytes,
    // and the literal is split because a, b and c would otherwise be read as hex digits of the
    // escape.
    EXPECT_EQ(one.Bytes, std::string("\x01\x00\x00\x00\x03\x00" "abc", 9));
}

}  // namespace
