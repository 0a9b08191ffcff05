/*
 * Checks the save records PlayerData builds, along with the attribution values, campaign ad policy
 * and online parameter overrides it keeps in LocalStore. The tests fill LocalStore directly or
 * through PlayerData's setters, then compare what PlayerData returns with literal expectations.
 * FieldTexts flattens a record to strings, so one vector comparison covers the kind, name, value
 * and order of its fields. The fixture installs an SDK with a fixed player id that shares the
 * calls object, where the attribution test finds the properties that were sent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;

// "key=value" of each field, with the kind's letter: i int, f float, s text, d date (ticks).
std::vector<std::string> FieldTexts(const SaveFields& fields) {
    std::vector<std::string> texts;
    for (const SaveField& field : fields) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                // decltype(f) is a const reference here, hence the decay before the type tests.
                // The last branch takes whatever kind is left and needs Value.Ticks(), so a new
                // kind without it fails to compile until it gets its own branch. Floats go through
                // ToText because std::to_string would print 90.5 as 90.500000.
                if constexpr (std::is_same_v<F, IntDataField>) texts.push_back("i " + f.Key + "=" + std::to_string(f.Value));
                else if constexpr (std::is_same_v<F, FloatDataField>) texts.push_back("f " + f.Key + "=" + ToText(engine::Value(f.Value)));
                else if constexpr (std::is_same_v<F, StringDataField>) texts.push_back("s " + f.Key + "=" + f.Value);
                else texts.push_back("d " + f.Key + "=" + std::to_string(f.Value.Ticks()));
            },
            field);
    }
    return texts;
}

// Supplies the fixed team that the sky race record is expected to report as TeamId=t42 and
// TeamName=Owls.
class TeamBackend : public BackendSession {
public:
    std::string TeamId() override { return "t42"; }
    std::string TeamName() override { return "Owls"; }
};

// The inherited constructor takes the fixture's calls object, so just the player id differs from
// RecordingSdk. It comes back as FbId=fb7 in the records.
class FbSdk : public RecordingSdk {
public:
    using RecordingSdk::RecordingSdk;
    std::string GetFbPlayerId() override { return "fb7"; }
};

class CloudFieldsTest : public PlayerStateTest {
protected:
    CloudFieldsTest() {
        auto fbSdk = std::make_unique<FbSdk>(calls);
        // The raw pointer has to be read before the move, since fbSdk is null afterwards.
        // Ownership passes on with the move, and sdk merely points at the installed object.
        sdk = fbSdk.get();
        SDKInterface::Install(std::move(fbSdk));
    }
};

TEST_F(CloudFieldsTest, FullRecordCarriesEveryFieldInOrder) {
    const DateTime gold(2024, 5, 6, 7, 8, 9);
    const DateTime collectEnd(2024, 1, 2, 3, 4, 5);
    LocalStore::SetInt(PrefKey::PortraitId, 4);
    LocalStore::SetString(PrefKey::Name, "Player_ab12");
    LocalStore::SetInt(PrefKey::CurLevel, 31);
    // Some fields go out under other names than their keys: TotalStar becomes Star, CurStar
    // becomes BoxStar and LvChestClaimLv becomes LvChestClaim.
    LocalStore::SetInt(PrefKey::TotalStar, 70);
    LocalStore::SetInt(PrefKey::CurStar, 5);
    LocalStore::SetInt(PrefKey::Coin, 1200);
    LocalStore::SetInt(PrefKey::PreProp1, 1);
    LocalStore::SetInt(PrefKey::PreProp2, 2);
    LocalStore::SetInt(PrefKey::Prop1, 11);
    LocalStore::SetInt(PrefKey::Prop2, 12);
    LocalStore::SetInt(PrefKey::Prop3, 13);
    LocalStore::SetInt(PrefKey::Prop4, 14);
    LocalStore::SetFloat(PrefKey::InfinityLife, 90.5f);
    LocalStore::SetInt(PrefKey::LvChestClaimLv, 30);
    LocalStore::SetInt(PrefKey::CollectActivityState, 1);
    LocalStore::SetInt(PrefKey::CollectActivityIdx, 2);
    LocalStore::SetInt(PrefKey::CollectStage, 3);
    LocalStore::SetInt(PrefKey::CollectPro, 4);
    // The two dates are stored alike but leave in different forms: this one as a text field
    // holding DateTime::ToString(), GoldProtraitPrivilegeEndTime as a date field compared by its
    // ticks.
    LocalStore::SetDateTime(PrefKey::CollectEndTime, collectEnd);
    LocalStore::SetInt(PrefKey::CollectEntityTmp, 6);
    LocalStore::SetInt(PrefKey::CrownLv, 7);
    LocalStore::SetDateTime(PrefKey::GoldProtraitPrivilegeEndTime, gold);
    LocalStore::SetInt(PrefKey::RoundCompCnt, 8);
    LocalStore::SetInt(PrefKey::BattleCnt, 9);
    LocalStore::SetInt(PrefKey::TeamTreasureCnt, 10);

    const std::string goldTicks = std::to_string(gold.Ticks());
    EXPECT_EQ(FieldTexts(PlayerData::GetFullSaveFields()),
              (std::vector<std::string>{
                  "i PortraitId=4", "s Name=Player_ab12", "s FbId=fb7", "i CurLevel=31", "i Star=70", "i BoxStar=5",
                  "i Coin=1200", "i PreProp1=1", "i PreProp2=2", "i Prop1=11", "i Prop2=12", "i Prop3=13",
                  "i Prop4=14", "f InfinityLife=90.5", "i LvChestClaim=30", "i CollectActivityState=1",
                  "i CollectActivityIdx=2", "i CollectStage=3", "i CollectPro=4",
                  "s CollectEndTime=" + collectEnd.ToString(), "i CollectEntityTmp=6", "i CrownLv=7",
                  "d GoldPortrait=" + goldTicks, "i RoundCompCnt=8", "i BattleCnt=9", "i TeamTreasureCnt=10"}));
}

TEST_F(CloudFieldsTest, EventMemberRecordsOpenWithTheSameFourFields) {
    BackendSession::Install(std::make_unique<TeamBackend>());
    const DateTime time(2024, 3, 4);
    LocalStore::SetInt(PrefKey::PortraitId, 2);
    LocalStore::SetString(PrefKey::Name, "Ann");
    LocalStore::SetInt(PrefKey::RoundCompCnt, 3);
    LocalStore::SetInt(PrefKey::CupCnt, 4);
    LocalStore::SetInt(PrefKey::RacingCnt, 5);
    LocalStore::SetInt(PrefKey::SpaceMissionCnt, 6);
    LocalStore::SetInt(PrefKey::SkyRaceCnt, 7);
    for (PrefKey key : {PrefKey::RacingTime, PrefKey::SpaceMissionTime, PrefKey::SkyRaceTime})
        LocalStore::SetDateTime(key, time);
    const std::string ticks = std::to_string(time.Ticks());
    // GoldPortrait is 0 because this test stores no GoldProtraitPrivilegeEndTime: a date absent
    // from the store goes out as zero ticks.
    const std::vector<std::string> head = {"i PortraitId=2", "s Name=Ann", "s FbId=fb7", "d GoldPortrait=0"};

    struct Case {
        SaveFields (*build)();
        std::vector<std::string> own;
    };
    // Graduate and cup records add a count alone, racing and space mission records also a date,
    // and the sky race record the team as well.
    const Case cases[] = {
        {PlayerData::GetGraduateSaveFields, {"i RoundCompCnt=3"}},
        {PlayerData::GetCupSaveFields, {"i CupCnt=4"}},
        {PlayerData::GetRacingSaveFields, {"i RacingCnt=5", "d RacingTime=" + ticks}},
        {PlayerData::GetSpaceMissionSaveFields, {"i SpaceMissionCnt=6", "d SpaceMissionTime=" + ticks}},
        {PlayerData::GetSkyRaceSaveFields,
         {"i SkyRaceCnt=7", "d SkyRaceTime=" + ticks, "s TeamId=t42", "s TeamName=Owls"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = head;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        // Comparing whole vectors also rejects an extra field, or an own field placed before the
        // shared ones.
        EXPECT_EQ(FieldTexts(c.build()), expected);
    }
}

TEST_F(CloudFieldsTest, AttributionValuesAreStoredAndSentAsUserProperties) {
    std::string name = "stale";
    // With nothing stored the getter returns false and still clears its argument, which is why
    // name starts out non-empty.
    EXPECT_FALSE(PlayerData::TryGetCampaignInfo(name));
    EXPECT_EQ(name, "");

    PlayerData::SetCampaignInfo("fb_summer");
    PlayerData::SetChannelInfo("Facebook");
    PlayerData::SetAdGroupInfo("group1");
    // An empty value still counts as stored: its getter returns true, unlike the missing campaign
    // above, and the property is sent with nothing after the equals sign.
    PlayerData::SetCreativeInfo("");

    struct Case {
        bool (*get)(std::string&);
        PrefKey key;
        const char* value;
    };
    for (const Case& c : {Case{PlayerData::TryGetCampaignInfo, PrefKey::CampaignInformation, "fb_summer"},
                          Case{PlayerData::TryGetChannelInfo, PrefKey::ChannelInfomation, "Facebook"},
                          Case{PlayerData::TryGetAdGroupInfo, PrefKey::AdGroupInfomation, "group1"},
                          Case{PlayerData::TryGetCreativeInfo, PrefKey::CreativeInfomation, ""}}) {
        EXPECT_TRUE(c.get(name)) << EnumName(c.key);
        // name carries over between cases, so the last getter has to overwrite "group1" with the
        // empty text.
        EXPECT_EQ(name, c.value);
        EXPECT_EQ(LocalStore::GetString(c.key), c.value);
    }
    // Campaign and network land in onceProperties, ad group and creative in userProperties, each
    // in the order of the setter calls. The size checks are ASSERTs because the lines after them
    // index into the vectors.
    ASSERT_EQ(calls.onceProperties.size(), 2u);
    EXPECT_EQ(Texts(calls.onceProperties[0]), std::vector<std::string>{"u_origin_campaign=fb_summer"});
    EXPECT_EQ(Texts(calls.onceProperties[1]), std::vector<std::string>{"u_origin_network=Facebook"});
    ASSERT_EQ(calls.userProperties.size(), 2u);
    EXPECT_EQ(Texts(calls.userProperties[0]), std::vector<std::string>{"u_origin_adgroup=group1"});
    EXPECT_EQ(Texts(calls.userProperties[1]), std::vector<std::string>{"u_origin_creative="});
}

TEST_F(CloudFieldsTest, CampaignAdPolicyPicksTheMatchingKeyOrTheFallback) {
    // The element is chosen by campaign first, then its "pay" or "free" part by TotalPay. A part
    // or entry that is absent counts as 0 and does not send the lookup on to another element.
    RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::campaign_ad_policy, R"({"campaign_keys":[
        {"key":"","pay":{"video":2,"banner":1}},
        {"key":"FB","free":{"video":5,"interstitial":3}},
        {"key":"google","free":{"video":9}}]})",
                                              true);
    struct Case {
        std::optional<std::string> campaign;
        float totalPay;
        int kind, value;
    };
    // Kind 0 reads banner, 1 interstitial, 2 and 7 video. "google_x" ends at the element with the
    // empty key: its pay part gives video 2, but it has no free part, so an unpaid player gets 0.
    // "fb_summer" with 9.99 paid stays with FB, which has no pay part, and gets 0 instead of the
    // fallback's 2. With no stored campaign even the fallback is not used.
    const Case cases[] = {
        {"fb_summer", 0, 2, 5},  {"fb_summer", 0, 7, 5},   {"fb_summer", 0, 1, 3},  {"fb_summer", 0, 0, 0},
        {"google_x", 0, 2, 0} /* configured keys match only in upper case */, {"google_x", 9.99f, 2, 2}, {"google_x", 9.99f, 0, 1}, {"fb_summer", 9.99f, 2, 0},
        {std::nullopt, 9.99f, 2, 0},
    };
    for (const Case& c : cases) {
        if (c.campaign) LocalStore::SetString(PrefKey::CampaignInformation, *c.campaign);
        else LocalStore::DeleteKey(PrefKey::CampaignInformation);
        LocalStore::SetFloat(PrefKey::TotalPay, c.totalPay);
        // No case expects -1, so a call that leaves its output untouched fails the comparison.
        int value = -1;
        EXPECT_TRUE(PlayerData::GetCampaignAdPolicy(c.kind, value));
        EXPECT_EQ(value, c.value) << c.campaign.value_or("(none)") << " pay " << c.totalPay << " kind " << c.kind;
    }

    // The fallback is the last element without a key that the walk passed.
    RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::campaign_ad_policy, R"({"campaign_keys":[
        {"key":"","free":{"video":1}}, {"key":"FB","free":{"video":5}}, {"key":"","free":{"video":6}}]})",
                                              true);
    LocalStore::SetFloat(PrefKey::TotalPay, 0);
    // "fb_x" stops at FB and gets 5. "other" matches nothing, walks past both empty keys and gets
    // 6 from the later one, not 1.
    for (const auto& [campaign, expected] : {std::pair{"fb_x", 5}, std::pair{"other", 6}}) {
        LocalStore::SetString(PrefKey::CampaignInformation, campaign);
        int value = -1;
        EXPECT_TRUE(PlayerData::GetCampaignAdPolicy(2, value));
        EXPECT_EQ(value, expected) << campaign;
    }

    // campaign_keys is an object here instead of an array: the call reports false and sets the
    // output to 0. In the cases above a 0 still came with true.
    RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::campaign_ad_policy, R"({"campaign_keys":{}})", true);
    int value = -1;
    EXPECT_FALSE(PlayerData::GetCampaignAdPolicy(2, value));
    EXPECT_EQ(value, 0);
}

TEST_F(CloudFieldsTest, OnlineParamOverridesReplaceByKeyAndPersist) {
    EXPECT_EQ(PlayerData::GetOnlineParamTest("misc_config"), "");
    PlayerData::SetOnlineParamTest("misc_config", R"({"team_open_lv":5})");
    PlayerData::SetOnlineParamTest("gift", "{}");
    // Setting a key again replaces its content in place, so misc_config stays ahead of gift in the
    // stored text.
    PlayerData::SetOnlineParamTest("misc_config", R"({"team_open_lv":8})");
    // Keys and Contents are parallel arrays: the content of a key sits at the same index, so both
    // must change together. Contents are JSON kept as strings, hence the escaped quotes.
    EXPECT_EQ(LocalStore::GetString(PrefKey::OnlineParamTestData),
              R"({"Keys":["misc_config","gift"],"Contents":["{\"team_open_lv\":8}","{}"]})");

    // After this the overrides have to come from LocalStore, which shows that they do not live in
    // the singletons alone. A key that was never set still reads as empty text.
    ResetSingletonsForTests();
    EXPECT_EQ(PlayerData::GetOnlineParamTest("misc_config"), R"({"team_open_lv":8})");
    EXPECT_EQ(PlayerData::GetOnlineParamTest("gift"), "{}");
    EXPECT_EQ(PlayerData::GetOnlineParamTest("version"), "");
}

}  // namespace
}  // namespace game::testing
