/*
 * Tests the text table, a tab-separated sheet with one row for each key and one column for each
 * language, from which the manager takes the text of the language set in the prefs. A test
 * registers its table before the first lookup and then switches language by writing the prefs
 * entry. Around these lookups the tests cover singular rows, fonts, writing to labels, the link to
 * the core text lookups, and the logging of faulty rows and missing keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetManager.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextLookup.h"
#include "tests/game/core/CoreServicesFixture.h"
#include "tests/testkit/TempDir.h"

using game::LanguageId;
using game::LocalizationMgr;

namespace {

// A label with the calls the manager uses, counting its writes.
struct FakeLabel {
    std::string text;
    std::string font = "Default";
    float fontSize = 30;
    bool autoSize = false;
    float minSize = 10, maxSize = 40;
    // Counts SetText alone; changes of font or size do not show here.
    int writes = 0;

    const std::string& GetText() const { return text; }
    void SetText(std::string t) {
        text = std::move(t);
        ++writes;
    }
    const std::string& FontName() const { return font; }
    void SetFont(std::string f) { font = std::move(f); }
    float FontSize() const { return fontSize; }
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool on) { autoSize = on; }
    void SetAutoSizeRange(float min, float max) {
        minSize = min;
        maxSize = max;
    }
    template <class T>
    T* GetComponent() const {
        // Null whatever type is asked for, so the label appears to have no other component beside
        // it.
        return nullptr;
    }
};

class LocalizationMgrTest : public CoreServicesTest {
protected:
    // The system is added to the fixture's app, and the test keeps just a reference to it. Members
    // are initialised in order, so root has to stay declared before assets, which takes its path.
    LocalizationMgrTest() : assets(*app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path())) {}

    // Registers the text under the asset name the manager loads, so no file is needed in the
    // temporary directory.
    void UseTable(std::string text) { assets.RegisterBytes("Language", std::move(text)); }

    testkit::TempDir root;
    engine::AssetManager& assets;
};

TEST_F(LocalizationMgrTest, ReadsTheTableAsShippedRowsAndColumns) {
    // Mixes the shapes a table can have: leading empty rows, both kinds of line end, an empty
    // text, a repeated key, a key with no columns, and a last row that ends in a carriage return
    // without a line feed.
    UseTable(
        "\n\n"
        "Key\tEnglish\tFrench\n"
        "Play\tPlay\tJouer\r\n"
        "\n"
        "Empty\t\tVide\n"
        "Play\tPlay again\tRejouer\n"
        "Bare\n"
        "Last\tLast\tDernier\r");
    EXPECT_EQ(LocalizationMgr::GetText("Key"), "") << "the header is skipped after the leading empty rows";
    EXPECT_EQ(LocalizationMgr::GetText("Play"), "Play") << "a repeated key keeps its first row";
    // An empty text, a row without texts and an unknown key all read as an empty string, so the
    // result alone does not tell them apart.
    EXPECT_EQ(LocalizationMgr::GetText("Empty"), "");
    EXPECT_EQ(LocalizationMgr::GetText("Bare"), "");
    EXPECT_EQ(LocalizationMgr::GetText("Missing"), "");
    EXPECT_EQ(LocalizationMgr::GetText(""), "");

    // The language is read from the prefs at lookup time, so writing the entry is enough and the
    // table need not be registered again.
    prefs["CurrentLanguage"] = static_cast<int>(LanguageId::French);
    EXPECT_FALSE(LocalizationMgr::IsEnglish());
    EXPECT_EQ(LocalizationMgr::GetText("Play"), "Jouer") << "a carriage return before the row end is dropped";
    EXPECT_EQ(LocalizationMgr::GetText("Last"), "Dernier");
    EXPECT_EQ(LocalizationMgr::GetText("Empty"), "Vide");
    prefs["CurrentLanguage"] = static_cast<int>(LanguageId::Korean);
    EXPECT_EQ(LocalizationMgr::GetText("Play"), "") << "a row without the language's column";
}

TEST_F(LocalizationMgrTest, ACountTakesTheSingularRowWhereTheLanguageWritesOne) {
    UseTable(
        "Key\tEnglish\tFrench\tRussian\tSimplifiedChinese\n"
        "Win\tWin {0} levels\tGagnez {0} niveaux\tПобеды: {0}\t赢得{0}关\n"
        "Win_One\tWin {0} level\tGagnez {0} niveau\t\t\n");
    struct Case {
        LanguageId language;
        int count;
        const char* text;
    };
    // Win_One is used when the language writes a singular for the count: 1 in English, 0 and 1 in
    // French. Where that row has no text, as in Russian for 21, the text of Win is taken. The
    // count just chooses the row; {0} stays unfilled.
    const Case cases[] = {
        {LanguageId::English, 1, "Win {0} level"},      {LanguageId::English, 2, "Win {0} levels"},
        {LanguageId::English, 0, "Win {0} levels"},     {LanguageId::French, 0, "Gagnez {0} niveau"},
        {LanguageId::French, 1, "Gagnez {0} niveau"},   {LanguageId::French, 2, "Gagnez {0} niveaux"},
        {LanguageId::Russian, 21, "Победы: {0}"},       // no singular row in the language: the key's own
        {LanguageId::SimplifiedChinese, 1, "赢得{0}关"},
    };
    for (const Case& c : cases) {
        prefs["CurrentLanguage"] = static_cast<int>(c.language);
        EXPECT_EQ(LocalizationMgr::GetCountText("Win", c.count), c.text) << static_cast<int>(c.language) << " " << c.count;
    }
    // Russian goes by the final digits: 31 ends in 1 and takes the singular, while 11 is an
    // exception although it ends in 1 too.
    EXPECT_TRUE(LocalizationMgr::TakesSingular(LanguageId::Russian, 31));
    EXPECT_FALSE(LocalizationMgr::TakesSingular(LanguageId::Russian, 11));
    EXPECT_TRUE(LocalizationMgr::MissingKeys().empty()) << "a missing singular row is not a missing text";
}

TEST_F(LocalizationMgrTest, AMissingTableIsLoggedOnceAndGivesEmptyTexts) {
    // No table is registered, so loading fails; the second lookup gives the same empty text but
    // does not log the error again.
    EXPECT_EQ(LocalizationMgr::GetText("Play"), "");
    EXPECT_EQ(LocalizationMgr::GetText("Play"), "");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "\"Language\" does not load"), 1);
}

TEST_F(LocalizationMgrTest, LanguageNamesByIdAndTheLanguageFonts) {
    const std::pair<LanguageId, const char*> names[] = {
        {LanguageId::English, "English"},   {LanguageId::French, "français"},
        {LanguageId::Russian, "русский"},   {LanguageId::SimplifiedChinese, "中文简体"},
        {LanguageId::German, "Deutsche"},   {LanguageId::Italian, "Italiano"},
        {LanguageId::Spanish, "Español"},   {LanguageId::TraditionalChinese, "中文繁體"},
        {LanguageId::Japanese, "日本語"},   {LanguageId::Korean, "한국어"}};
    for (const auto& [id, name] : names) EXPECT_EQ(LocalizationMgr::GetLanguageName(id), name);
    // Ten languages are known, so the ids 10 and -1 match none and give an empty name.
    EXPECT_EQ(LocalizationMgr::GetLanguageName(static_cast<LanguageId>(10)), "");
    EXPECT_EQ(LocalizationMgr::GetLanguageName(static_cast<LanguageId>(-1)), "");

    // The language's number is the index into these lists, so Russian takes the third entry, and
    // the flag of GetFont chooses between the two lists. Korean lies past the end of both and gets
    // an empty name.
    Registry().LanguageFonts = {"Latin", "Latin", "Cyrillic"};
    Registry().DescFonts = {"LatinDesc", "LatinDesc", "CyrillicDesc"};
    prefs["CurrentLanguage"] = static_cast<int>(LanguageId::Russian);
    EXPECT_EQ(LocalizationMgr::GetFont(false), "Cyrillic");
    EXPECT_EQ(LocalizationMgr::GetFont(true), "CyrillicDesc");
    prefs["CurrentLanguage"] = static_cast<int>(LanguageId::Korean);
    EXPECT_EQ(LocalizationMgr::GetFont(false), "");
}

TEST_F(LocalizationMgrTest, LabelsAreWrittenOnlyWhenTheirTextOrFontDiffers) {
    UseTable("Key\tEnglish\nScore\tScore {0} of {1}\nTitle\tTitle\n");
    Registry().LanguageFonts = {"Latin"};

    FakeLabel rich;
    LocalizationMgr::SetLocalizedFormat(&rich, "Score", false, 3, 5);
    EXPECT_EQ(rich.text, "Score 3 of 5");
    EXPECT_TRUE(rich.autoSize);
    EXPECT_EQ(rich.minSize, 3);
    // The label's own size of 30 replaces its former upper limit of 40, so the text can shrink to
    // fit but not grow past its designed size.
    EXPECT_EQ(rich.maxSize, 30);
    // If the range were set up again, its upper end would follow this new size and become 20.
    rich.fontSize = 20;
    LocalizationMgr::SetLocalizedFormat(&rich, "Score", false, 3, 5);
    EXPECT_EQ(rich.writes, 1);
    EXPECT_EQ(rich.maxSize, 30) << "a label that already sizes itself keeps its range";
    // A key without a text clears the label and does not leave the old text standing.
    LocalizationMgr::SetLocalizedFormat(&rich, "Unknown", false, 3);
    EXPECT_EQ(rich.text, "");

    FakeLabel plain;
    LocalizationMgr::SetLocalizedUIText(&plain, "Title");
    EXPECT_EQ(plain.text, "Title");
    EXPECT_EQ(plain.font, "Latin");
    EXPECT_TRUE(plain.autoSize);
    // The plain setter uses a lower end of 2, where the formatted one above used 3.
    EXPECT_EQ(plain.minSize, 2) << "best fit";
    // The label already shows this text, so SetText is not called and the count stays at 1.
    LocalizationMgr::SetUIText(&plain, "Title");
    EXPECT_EQ(plain.writes, 1);
    // A null label is passed over. The label type is spelled out because nullptr cannot supply it.
    LocalizationMgr::SetText<FakeLabel>(nullptr, "x");
    LocalizationMgr::SetLocalizedUIText<FakeLabel>(nullptr, "Title");
}

TEST_F(LocalizationMgrTest, TheManagerAnswersTheCoreTextLookups) {
    UseTable("Key\tEnglish\tFrench\nCommonTimeDaysDesc\t{0} days\t{0} jours\n");
    EXPECT_EQ(game::TextLookup::Get("Week"), "Week {0}") << "built in until the manager exists";
    // Called for its side effect: creating the manager makes it the one that answers TextLookup,
    // which until then used the built-in texts.
    LocalizationMgr::GetInstance();
    prefs["CurrentLanguage"] = static_cast<int>(LanguageId::French);
    EXPECT_EQ(game::GameUtil::CountdownText(3 * 86400.0f), "3 jours");
    // GetText gives an empty string for a key the table lacks; seen through TextLookup, the same
    // key comes back as its own text.
    EXPECT_EQ(game::TextLookup::Get("Week"), "Week") << "a key the table lacks reads as itself";
    // Dropping the manager also ends its link to TextLookup, which returns to the built-in texts.
    game::ResetSingletonsForTests();
    EXPECT_EQ(game::TextLookup::Get("Week"), "Week {0}");
}

TEST_F(LocalizationMgrTest, FaultyRowsAreLoggedWithTheirLineAndTakenAsFarAsTheyRead) {
    UseTable("Key\tEnglish\tFrench\tRussian\n"
             "Short\tOnly English\n"
             "\n"
             "Good\tGood\tBon\tХорошо\n"
             "Good\tAgain\tEncore\tСнова\n"
             "Broken\tFine\tCass\xC3\x28\xA9\tЦел\n"
             "\xFF\xFE\tx\ty\tz\n"
             "Last\tLast\tDernier\tПоследний\n");
    EXPECT_EQ(LocalizationMgr::GetText("Short"), "Only English");
    EXPECT_EQ(LocalizationMgr::GetText("Good"), "Good") << "the first row of a key wins";
    EXPECT_EQ(LocalizationMgr::GetText("Broken"), "Fine");
    EXPECT_EQ(LocalizationMgr::GetText("Last"), "Last") << "rows after the faulty ones still read";
    prefs["CurrentLanguage"] = static_cast<int>(LanguageId::French);
    EXPECT_EQ(LocalizationMgr::GetText("Short"), "");
    // 0xC3 opens a two-byte character that 0x28 cannot complete, so the text ends after Cass. The
    // damage stays within this one column.
    EXPECT_EQ(LocalizationMgr::GetText("Broken"), "Cass") << "cut before the first bad byte";
    prefs["CurrentLanguage"] = static_cast<int>(LanguageId::Russian);
    EXPECT_EQ(LocalizationMgr::GetText("Good"), "Хорошо");
    EXPECT_EQ(LocalizationMgr::GetText("Broken"), "Цел") << "the other texts of the row are kept";

    // The key is column 1, so the French text is column 3. Bytes count from 1 as well: Cass fills
    // bytes 1 to 4, and the bad one is byte 5. The 3 texts are the languages the header names, of
    // which the Short row has one.
    const char* faults[] = {"line 2, key 'Short': 1 of the 3 texts", "line 5, key 'Good': the key is already on line 4",
                            "line 6, key 'Broken': the text of column 3 is not valid UTF-8 from byte 5",
                            "line 7, key '?': the key is not valid UTF-8"};
    for (const char* fault : faults) EXPECT_EQ(logs.Count(engine::LogLevel::Warning, fault), 1) << fault;
    // No warning beyond the four above: the empty line logs nothing, and switching the language
    // does not report the rows a second time.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 4);
}

TEST_F(LocalizationMgrTest, LookupsWithoutATextAreNotedOnce) {
    // EnglishOnly has a row but no French text, so it counts as missing only when looked up in
    // French.
    UseTable("Key\tEnglish\tFrench\nBoth\tBoth\tLes deux\nEnglishOnly\tOnly\t\n");
    // The results are dropped here, since the calls matter for what they add to the list of
    // missing keys.
    LocalizationMgr::GetText("Both");
    LocalizationMgr::GetText("Unknown");
    LocalizationMgr::GetText("Unknown");
    LocalizationMgr::GetText("");
    // The repeated key is listed once, and the lookup with an empty key is not listed at all.
    EXPECT_EQ(LocalizationMgr::MissingKeys(), (std::vector<std::string>{"Unknown"}));
    prefs["CurrentLanguage"] = static_cast<int>(LanguageId::French);
    LocalizationMgr::GetText("EnglishOnly");
    // Changing the language keeps the earlier entry, and new keys go to the end.
    EXPECT_EQ(LocalizationMgr::MissingKeys(), (std::vector<std::string>{"Unknown", "EnglishOnly"}));
    LocalizationMgr::ClearMissingKeys();
    EXPECT_TRUE(LocalizationMgr::MissingKeys().empty());
}

}  // namespace
