// The numbers and names of the platform's enumerations are a contract: numbers are stored, names
// are sent to analytics and used as configuration keys and table fields.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/services/AdFormat.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdRewardReason.h"
#include "game/services/LevelResult.h"
#include "game/services/PayProduct.h"
#include "game/services/RewardReason.h"

namespace game {
namespace {

// The enumerations are distinct types, so each is reduced to functions over int and string, and
// one loop can check them all.
struct Vocabulary {
    const char* enumeration;
    // "Name=number" for every member.
    std::string members;
    // Gives an empty text for a number that has no member.
    std::function<std::string(int)> nameOf;
    // Gives nullopt unless the text is exactly a member's name.
    std::function<std::optional<int>(const std::string&)> parse;
};

// The caller names E, while Parse is deduced from the function passed in. That function is
// captured by value, so the Vocabulary depends on nothing local to this call. Numbers are cast to
// E without a range check, which lets the test ask for the names of -1 and of the number after the
// last member.
template <class E, class Parse>
Vocabulary Make(const char* enumeration, std::string members, Parse parse) {
    return {enumeration, std::move(members), [](int n) { return std::string(EnumName(static_cast<E>(n))); },
            [parse](const std::string& name) -> std::optional<int> {
                std::optional<E> value = parse(name);
                return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
            }};
}

// Digits and underscores stay as they are: "BuyCoin1" becomes "bUYcOIN1" and "clear_slot" becomes
// "CLEAR_SLOT". A name with at least one letter therefore differs from its swapped form. The cast
// to unsigned char is needed because isupper is undefined for negative char values.
std::string Swapped(std::string name) {
    for (char& c : name) c = std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c);
    return name;
}

TEST(PlatformVocabulary, EveryMemberHasItsNumberAndExactName) {
    // Adjacent literals join into one string that is later split at whitespace, so a literal
    // followed by another must end in a space, or two members would fuse into one. Spellings are
    // compared letter by letter, so renaming a member means changing this list too.
    const std::vector<Vocabulary> vocabularies = {
        Make<PayProduct>("PayProduct",
                         "None=0 BuyCoin1=1 BuyCoin2=2 BuyCoin3=3 BuyCoin4=4 BuyCoin5=5 BuyCoin6=6 GiftPackage1=7 "
                         "GiftPackage2=8 GiftPackage3=9 GiftPackage4=10 GiftPackage5=11 GiftPackage6=12 NewbieGift=13 "
                         "RemoveAds=14 RemoveAdsAward=15 EndlessTreasure1=16 EndlessTreasure2=17 EndlessTreasure3=18 "
                         "EndlessTreasure4=19 EndlessTreasure5=20 PayLife=21 PayLife2=22 LevelGift1=23 LevelGift2=24 "
                         "LevelGift3=25 LevelGift4=26 LevelGift5=27 LevelGift6=28 SeasonPass=29 WeekendGift1=30 "
                         "WeekendGift2=31 WeekendGift3=32 WeekendGift4=33 FestvalGift1Free=34 FestvalGift1=35 "
                         "FestvalGift2=36 FestvalGift3=37 ChristmasGift=38 PickOne1=39 PickOne2=40 PickOne3=41 "
                         "PickOne4=42 PickOne5=43 PickOne6=44 FestvalDeal1=45 FestvalDeal2=46 FestvalDeal3=47",
                         PayProductFromName),
        Make<AdPlacement>("AdPlacement",
                          "UnKnown=0 AddLife=1 Main=2 PreProp=3 GameProp=4 ReviveSlot=5 RevieveTime=6 Endless=7 "
                          "BottomBanner=8 BottomBannerSlotFull=9 BottomBannerTimeUp=10 RemoveAdsUI=11 LevelGift=12 "
                          "BuyPass=13 WeekendGift=14 PickOneGift=15",
                          AdPlacementFromName),
        Make<RewardReason>("RewardReason",
                           "None=0 VideoAddLife=1 AddLife=2 BuyPreProp=3 BuyProp=4 UseProp=5 UsePreProp=6 OpenBox=7 "
                           "RemoveAdsAward=8 Sign=9 ReviveSweep=10 ReviveAddTime=11 Shop=12 EnterLv=13 "
                           "VictoryAddLife=14 LifeRecover=15 Challenge=16 CollectActivity=17 LevelEntryAd=18 "
                           "VictoryAward=19 VideoCoin=20 EndlessTresure=21 BottomBannerGift=22 BottomBannerLife=23 "
                           "Wheel=24 LevelGift=25 Season=26 Graduate=27 RestoreOrder=28 CreateTeam=29 TeamGiveLife=30 "
                           "TeamHelp=31 WeekendGift=32 CupRaceStart=33 CupRace=34 TeamBattle=35 TeamTreasure=36 "
                           "SkyRace=37 SpaceMission=38 LavaActivity=39 PickOneGift=40 WinStreak=41 ChristmasGift=42 "
                           "SceneBuild=43 Racing=44 MissionPursuit=45 PickOne=46 FestvalDeal=47",
                           RewardReasonFromName),
        Make<AdRewardReason>("AdRewardReason",
                             "None=0 clear_slot=1 add_game_time=2 add_life=3 challenge_unlock=4 open_box_retry=5 "
                             "level_add_preprop=6 prop_ad=7 victory_award=8 video_coin=9 lucky_wheel=10 "
                             "shop_free_coin=11 buy_prop=12",
                             AdRewardReasonFromName),
        Make<LevelResult>("LevelResult", "success=0 fail=1 pause=2", LevelResultFromName),
        Make<AdFormat>("AdFormat", "Interstitial=0 RewardedVideo=1 Banner=2", AdFormatFromName),
    };
    for (const Vocabulary& v : vocabularies) {
        SCOPED_TRACE(v.enumeration);
        std::istringstream members(v.members);
        std::string member;
        int count = 0;
        while (members >> member) {
            // For "BuyCoin2=2" the '=' is at index 8, which gives the name "BuyCoin2" and the
            // number 2.
            const std::string name = member.substr(0, member.find('='));
            const int number = std::stoi(member.substr(member.find('=') + 1));
            // This checks the list itself: a gap, a repeated number or two swapped entries shows
            // up as a difference from the running count.
            EXPECT_EQ(number, count) << "members are numbered in order";
            EXPECT_EQ(v.nameOf(number), name);
            EXPECT_EQ(v.parse(name), number) << name;
            EXPECT_EQ(v.parse(Swapped(name)), std::nullopt) << "names are case-sensitive: " << Swapped(name);
            // A leading space must not be trimmed away by the parser.
            EXPECT_EQ(v.parse(" " + name), std::nullopt) << "and exact";
            ++count;
        }
        // After the loop, count is the first number past the list, 48 for PayProduct. A member
        // appended to the enumeration but not to the list would have a name here and fail.
        EXPECT_EQ(v.nameOf(count), "") << "no member past the last";
        EXPECT_EQ(v.nameOf(-1), "");
        EXPECT_EQ(v.parse(""), std::nullopt);
    }
}

// The use counters hold AdRewardReason and LevelResult names side by side.
TEST(PlatformVocabulary, VideoAndInterstitialReasonsShareNoName) {
    // Checking one direction is enough, because a shared name would be found from either list.
    // Such a name would make two different counters use the same key.
    for (std::string_view name : LevelResultNames) EXPECT_EQ(AdRewardReasonFromName(name), std::nullopt) << name;
}

}  // namespace
}  // namespace game
