// What the backend keeps from what players send: records of a bounded size, names as long as the
// game lets a player type them, team texts without control or direction characters; a refusal
// answers its code and stores nothing. And a database file that is not one any more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/Db.h"
#include "tests/server/World.h"

namespace {

using namespace servertest;

class BoundsTest : public ::testing::Test {
protected:
    // Each test gets its own fixture and so its own folder, and the fixture outlives the Harness
    // in the test body that has its database there.
    testkit::TempDir dir_;
};

// Fetches the stored record by logging in again with the same id. The reply has to be read in
// order: the array and its first string are stepped over, and the second string is JSON that holds
// userData.
engine::Json Record(Harness& h, const std::string& id) {
    Values v(h.Post("v2/userLogin", {S(id), S("1.0"), I(2)}));
    v.Array();
    v.Str();
    return engine::JsonParse(v.Str()).Value["userData"];
}

TEST_F(BoundsTest, SavesKeepTheRecordSmallAndTheNameAsTheGameAllowsIt) {
    Harness h(dir_ / "backend.db");
    std::string id = h.Login("dev-a");
    ASSERT_EQ(h.Save(id, {{"Name", "Ann"}, {"CurLevel", 30}}), 200);
    const engine::Json before = Record(h, id);

    // One save: the members sent and the code that must come back.
    struct Case {
        const char* name;
        engine::Json members;
        std::int32_t code;
    };
    // The name cases stand on both sides of the limit, eleven letters accepted and twelve refused.
    // The eleven Japanese characters take 33 bytes in UTF-8, so a limit counted in bytes would
    // wrongly refuse them. The blob's 17000 letters alone exceed 16 * 1024 = 16384.
    const Case cases[] = {
        {"a name of eleven letters", {{"Name", "Annabelle_K"}}, 200},
        {"a name of eleven letters in another script", {{"Name", "\u30a2\u30f3\u30ca\u30d9\u30eb\u30fb\u30ad\u30e0\u30e9\u30bf\u30ed"}}, 200},
        {"a name of twelve letters", {{"Name", "Annabelle_Ko"}}, server::kBadValue},
        {"a very long name", {{"Name", std::string(60000, 'x')}}, server::kBadValue},
        {"a name with a line break", {{"Name", "Ann\nBob"}}, server::kBadValue},
        {"a name turned around", {{"Name", "Ann\u202e"}}, server::kBadValue},
        {"a name that is a number", {{"Name", 7}}, server::kBadValue},
        {"one member as large as a record may be", {{"Blob", std::string(17000, 'x')}}, server::kTooLarge},
    };
    // The record as it should stand. It takes in a case's members only after a 200, so comparing
    // the whole record shows both that an accepted save kept the other members and that a refused
    // one left no trace.
    engine::Json last = before;
    for (const Case& c : cases) {
        EXPECT_EQ(h.Save(id, c.members), c.code) << c.name;
        if (c.code == 200) last.update(c.members);
        EXPECT_EQ(Record(h, id), last) << c.name << ": a refusal stores nothing";
    }

    // Saves that each pass but together grow the record past its size: the one that would is
    // refused, and the boards still answer the record as it was.
    std::int32_t code = 200;
    int saves = 0;
    // The loop ends on the first refusal, or after forty turns if none comes. Seventeen pads
    // already hold 17000 letters, more than 16384, so forty leave ample room. The count goes up
    // after the refused save too, which makes saves - 1 the number of the pad that must be absent.
    for (; saves < 40 && code == 200; ++saves)
        code = h.Save(id, {{"Pad" + std::to_string(saves), std::string(1000, 'p')}});
    EXPECT_EQ(code, server::kTooLarge);
    EXPECT_LT(saves, 40);
    const engine::Json kept = Record(h, id);
    EXPECT_FALSE(kept.contains("Pad" + std::to_string(saves - 1)));
    EXPECT_LE(engine::JsonDump(kept).size(), 16u * 1024);
    // 31 takes the place of 30 with the same number of digits, so the record keeps its length
    // although it is nearly full.
    EXPECT_EQ(h.Save(id, {{"CurLevel", 31}}), 200) << "a save that does not grow it still goes";
}

TEST_F(BoundsTest, TeamNamesAndDescriptionsHoldNoControlOrDirectionCharacters) {
    Harness h(dir_ / "backend.db");
    World w = BuildWorld(h);
    struct Case {
        const char* name;
        std::string teamName;
        std::string description;
        std::int32_t code;
    };
    // The NUL case gives its length, 6, because a string built from the bare literal would end at
    // "Owls" and be a valid name. Each refused row has just one bad field: the description is
    // empty where the name is at fault, and the name is plain where the description is.
    const Case cases[] = {
        {"plain", "Night Owls", "We play every day.", 200},
        {"letters of other scripts", "\u0628\u0648\u0645\u0629 \u0627\u0644\u0644\u064a\u0644", "\u591c\u732b\u5b50", 200},
        {"a NUL in the name", std::string("Owls\0X", 6), "", server::kBadValue},
        {"a line break in the name", "Owls\nX", "", server::kBadValue},
        {"a right-to-left override in the name", "\u202eslwO", "", server::kBadValue},
        {"a direction isolate in the name", "Owls\u2067", "", server::kBadValue},
        {"a tab in the description", "Owls2", "a\tb", server::kBadValue},
        {"a C1 control in the description", "Owls3", "a\u0085b", server::kBadValue},
        {"a left-to-right mark in the description", "Owls4", "a\u200eb", server::kBadValue},
    };
    for (const Case& c : cases) {
        Reply r = h.Post("v1/createTeam", {S(w.D), S("l"), S(c.teamName), S(c.description), I(1), I(0), S("")});
        EXPECT_EQ(r.Code, c.code) << c.name;
        // The same player makes every team, so an accepted one is left again at once; otherwise
        // the next case would start with the player already in a team.
        if (r.Code == 200) EXPECT_EQ(h.Post("v1/leaveTeam", {S(w.D)}).Code, 200) << c.name;
        else EXPECT_EQ(h.Post("v1/queryUserTeamData", {S(w.D)}).Code, server::kNoTeamData) << c.name << ": no team made";
    }
    // An edit is held to the same rule and changes nothing when refused.
    EXPECT_EQ(h.Post("v1/editTeam", {S(w.A), S("l"), S("new\u202e"), I(1), I(0)}).Code, server::kBadValue);
    // The same call with a plain text succeeds, so the refusal above is due to the character and
    // not to the player or the other arguments.
    EXPECT_EQ(h.Post("v1/editTeam", {S(w.A), S("l"), S("calm and kind"), I(1), I(0)}).Code, 200);
}

TEST(DatabaseFile, AFileThatIsNoDatabaseIsRefusedAsDamagedAndCanBeMovedAside) {
    testkit::TempDir dir;
    const auto file = dir / "backend.db";
    {
        server::Backend backend(file);  // a good database, then broken in two ways
    }
    const std::string good = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The torn copy is overwritten from byte 4096 on; in a shorter file nothing would change and
    // that case would test an intact database.
    ASSERT_GT(good.size(), 4096u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string torn = good;
    for (size_t i = 4096; i < torn.size(); ++i) torn[i] = static_cast<char>(0xa5);
    std::string header = good;
    // Sixteen characters replace sixteen, so the rest of the file keeps its place and only the
    // header is wrong.
    header.replace(0, 16, "not a database!!");
    const Case cases[] = {{"garbage", std::string(5000, 'Z')}, {"a torn page", torn}, {"a broken header", header}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        // The constructor itself must throw, and the file must still be in its place for the move
        // that follows.
        EXPECT_THROW(server::Backend{file}, server::DbCorrupt);
        const auto moved = server::MoveDatabaseAside(file);
        EXPECT_FALSE(std::filesystem::exists(file));
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the name open.
        EXPECT_EQ(moved.filename().string().rfind("backend.db.corrupt-", 0), 0u);
        std::ifstream in(moved, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << "kept as it was found";
        // With the damaged file moved away, the same path must take a new, sound database. It is
        // closed at the end of each turn, before the next case overwrites the file.
        server::Backend fresh(file);
        EXPECT_EQ(fresh.IntegrityCheck(), "ok");
    }
}

}  // namespace
