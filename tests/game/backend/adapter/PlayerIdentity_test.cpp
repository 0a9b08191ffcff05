// The player's public identity: generated names, the default portraits and the bad-word filter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/backend/adapter/BadWordFilter.h"
#include "game/core/GameRandom.h"
#include "game/core/ResRef.h"
#include "game/core/Singleton.h"
#include "game/data/HeadIconPool.h"
#include "game/data/PlayerNameGenerator.h"
#include "tests/testkit/TestApp.h"

namespace {

using game::BadWordFilter;

class PlayerIdentityTest : public ::testing::Test {
protected:
    PlayerIdentityTest() { game::ResetSingletonsForTests(); }
    ~PlayerIdentityTest() override { game::ResetSingletonsForTests(); }

    // The game's check: any gap of one character, first hit, no trim, mask "*".
    static bool Refused(const std::string& text) {
        std::string result;
        return BadWordFilter::FilterBadWords(text, result, 1, true, false, "*");
    }

    testkit::TestApp app;
};

TEST_F(PlayerIdentityTest, AWordIsFoundFromAnyStartCaseBlindWithAtMostOneMarkBetweenLetters) {
    BadWordFilter::GetInstance().UseList("bad\nab,Ω\n");
    struct Case {
        const char* text;
        bool refused;
    };
    for (Case c : {Case{"bad", true}, Case{"BAD", true}, Case{"b-a-d", true}, Case{"b.a_d", true}, Case{"my bAd name", true},
                   Case{"b--ad", false}, Case{"a..ab", true}, Case{"b bad", true}, Case{"bbad", true}, Case{"ba", false},
                   Case{"", false}, Case{"good", false}, Case{"xxab", true}, Case{"ω", true},
                   // Neither another letter nor a space stands between two letters of a word.
                   Case{"xbaxd", false}, Case{"b ad", false}, Case{"a b", false}, Case{"d a  b", false},
                   Case{"b\xE5\xB0\x8F" "ad", false}}) {
        EXPECT_EQ(Refused(c.text), c.refused) << c.text;
    }
}

// The shipped list over what players of the ten languages type: names, team names and chat lines.
// Every listed word is found wherever it starts (also after the same letter, or hidden by marks
// between its letters), and no ordinary text is refused (words that only share letters with a
// listed word, in order across spaces or with letters between).
TEST_F(PlayerIdentityTest, TheShippedListFindsItsWordsAndRefusesNoOrdinaryText) {
    const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "content" / "BlackListSym.txt", std::ios::binary);
    ASSERT_TRUE(in) << "the shipped list";
    const std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BadWordFilter::GetInstance().UseList(list);
    struct Case {
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        // English
        {"Summer Dev", false}, {"Open Island", false}, {"top or not", false}, {"great ardor", false},
        {"Popcorn Kings", false}, {"Anna Zimmer", false}, {"See you at the top!", false}, {"Hit Lerner", false},
        {"f fuck", true}, {"n nazi", true}, {"Ann Nazi", true}, {"FUCK", true}, {"f.u.c.k", true},
        {"you b!tch", false}, {"bi.tch please", true}, {"Porn Stars", true},
        // French
        {"Les Étoiles", false}, {"Mer de glace", false}, {"salut à tous !", false}, {"Zoé Lefèvre", false},
        {"merde alors", true}, {"quelle salope", true},
        // German
        {"Müller", false}, {"Straßenfeger", false}, {"Die Schnellen Füchse", false}, {"Guten Tag zusammen", false},
        {"scheisse", true}, {"du Arschloch", true},
        // Italian
        {"Giulia Rossi", false}, {"I Leoni di Roma", false}, {"ciao a tutti", false},
        {"che cazzo", true}, {"stronzo!", true},
        // Spanish
        {"José Peña", false}, {"Los Campeones", false}, {"¡hola equipo!", false}, {"mi drama", false},
        {"qué mierda", true}, {"c a b r o n", false}, {"pendejo", true},
        // Russian
        {"Аня Смирнова", false}, {"Северные волки", false}, {"всем привет", false}, {"Ну сука", true},
        {"с у к а", false}, {"хуй", true},
        // Simplified and Traditional Chinese
        {"小明", false}, {"快乐星球", false}, {"大家好，加油！", false}, {"傻逼", true}, {"你个傻逼吧", true},
        {"幸福家庭", false}, {"幹你", true}, {"我們一起玩", false},
        // Japanese
        {"さくら", false}, {"ゆうた", false}, {"チーム桜", false}, {"よろしくお願いします", false}, {"くそ", true},
        {"ちんこ", true},
        // Korean
        {"민준", false}, {"서울 호랑이", false}, {"안녕하세요 여러분", false}, {"씨발", true}, {"병신아", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Refused(c.text), c.refused) << c.text;
}

TEST_F(PlayerIdentityTest, MaskingReplacesEveryFindAndAMaskThatCouldBeFoundAgainIsRefused) {
    BadWordFilter::GetInstance().UseList("bad,**");
    struct Case {
        const char* text;
        const char* mask;
        bool trim;
        bool found;
        const char* result;
    };
    for (Case c : {Case{"a bad day", "*", false, true, "a *** day"}, Case{"bad or BAD", "*", false, true, "*** or ***"},
                   Case{"  b-a-d  ", "#", true, true, "#####"}, Case{"  fine  ", "*", true, false, "fine"},
                   Case{"**", "*", false, false, "**"},
                   // A mask holding a letter of a listed word: judged, not masked (and it ends).
                   Case{"a bad day", "A", false, true, "a bad day"}}) {
        std::string result;
        EXPECT_EQ(BadWordFilter::FilterBadWords(c.text, result, 1, false, c.trim, c.mask), c.found) << c.text;
        EXPECT_EQ(result, c.result) << c.text;
    }
    // A word of mask characters only ("**" without its masks) matches nothing; the masks of a
    // listed word are not part of it.
    EXPECT_FALSE(Refused("**"));
    BadWordFilter::GetInstance().UseList("*a*");
    EXPECT_TRUE(Refused("a"));
}

TEST_F(PlayerIdentityTest, ListsWithBreaksOfAnyKindLoadAndNoListLetsEverythingPass) {
    BadWordFilter::GetInstance().UseList("one\r\ntwo\r\n,,\n\nthree,");
    EXPECT_EQ(BadWordFilter::SplitWords("one\r\ntwo\r\n,,\n\nthree,"), (std::vector<std::string>{"one", "two", "three"}));
    for (const char* word : {"one", "two", "three"}) EXPECT_TRUE(Refused(word)) << word;

    std::string big;
    for (int i = 0; i < 10000; ++i) big += "w" + std::to_string(i) + "q\n";
    BadWordFilter::GetInstance().UseList(big);
    EXPECT_TRUE(Refused("my w9999q"));
    EXPECT_FALSE(Refused("w10000"));

    BadWordFilter::GetInstance().UseList(std::nullopt);
    std::string result;
    EXPECT_FALSE(BadWordFilter::FilterBadWords("  bad  ", result, 1, true, true, "*"));
    EXPECT_EQ(result, "bad");

    // Without the shipped list (no assets here) every text passes too.
    game::ResetSingletonsForTests();
    EXPECT_FALSE(Refused("fuck"));
}

TEST_F(PlayerIdentityTest, GeneratedNamesArePlayerAndFourCharactersOfDigitsAndSmallLetters) {
    game::GameRandom::Seed(11);
    std::set<char> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string name = game::PlayerNameGenerator::GenerateName();
        ASSERT_EQ(name.size(), 11u) << name;
        ASSERT_EQ(name.substr(0, 7), "Player_");
        for (char c : name.substr(7)) {
            ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << name;
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 36u) << "every character of the alphabet comes up";
}

TEST_F(PlayerIdentityTest, PortraitsAreNineAndAnIndexOutsideShowsTheNearest) {
    auto* registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
    for (int i = 0; i < game::SpriteNameCount; ++i) {
        const std::string name = game::EnumName(static_cast<game::SpriteName>(i));
        registry->AllSprites.push_back(game::SpriteInfo{{name}, name});
    }
    EXPECT_EQ(game::HeadIconPool::GetHeadIconCount(), 9);
    game::GameRandom::Seed(3);
    std::set<int> picked;
    for (int i = 0; i < 500; ++i) picked.insert(game::HeadIconPool::GetRandomHeadIconIndex());
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    struct Case {
        int index;
        const char* sprite;
    };
    for (Case c : {Case{-4, "UI_ICON_HEAD_1"}, Case{0, "UI_ICON_HEAD_1"}, Case{4, "UI_ICON_HEAD_5"}, Case{8, "UI_ICON_HEAD_9"},
                   Case{9, "UI_ICON_HEAD_9"}, Case{1000, "UI_ICON_HEAD_9"}})
        EXPECT_EQ(game::HeadIconPool::GetHeadIconSprite(c.index), c.sprite) << c.index;
}

}  // namespace
