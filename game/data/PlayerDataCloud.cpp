// PlayerData: cloud-save fields, install attribution, the campaign ad policy and the developer
// overrides of online-configuration sections.
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/data/RemoteConfigTestData.h"
#include "game/services/BackendSession.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

// Reads the store at once, so the field carries the value of that moment and does not follow later
// changes. The field's key is separate from the store key and may differ from it.
IntDataField IntField(std::string key, PrefKey source) { return {std::move(key), LocalStore::GetInt(source)}; }

DataTimeDataField DateField(std::string key, PrefKey source) {
    return {std::move(key), LocalStore::GetDateTime(source)};
}

// The four fields that open every event-group member record.
SaveFields MemberFields() {
    return {IntField("PortraitId", PrefKey::PortraitId),
            StringDataField{"Name", LocalStore::GetString(PrefKey::Name)},
            StringDataField{"FbId", SDKInterface::GetInstance().GetFbPlayerId()},
            DateField("GoldPortrait", PrefKey::GoldProtraitPrivilegeEndTime)};
}

// Puts the event's own fields after the four common ones. The elements are copied, since an
// initializer_list gives only const access to them.
SaveFields MemberFields(std::initializer_list<SaveField> own) {
    SaveFields fields = MemberFields();
    fields.insert(fields.end(), own.begin(), own.end());
    return fields;
}

// Presence is decided by the key, not by the text: a stored empty text returns true. A missing key
// clears name, so a caller's earlier content does not survive.
bool TryGetText(PrefKey key, std::string& name) {
    if (!LocalStore::HasKey(key)) {
        name.clear();
        return false;
    }
    name = LocalStore::GetString(key);
    return true;
}

void SetUserProperty(std::string_view property, std::string_view value, bool once) {
    // The lambda refers to this function's parameters and copies the text only when it runs, so it
    // has to run before the function returns.
    auto fill = [&](TaProperties& p) { p.emplace_back(std::string(property), std::string(value)); };
    if (once) SDKInterface::GetInstance().SetTAOnce(fill);
    else SDKInterface::GetInstance().SetTa(fill);
}

// The developer overrides, loaded once; a singleton so that a test's reset starts from the store.
struct OnlineParamOverrides : Singleton<OnlineParamOverrides> {
    std::optional<OnlineParamTestData> data;

    OnlineParamTestData& Get() {
        if (data) return *data;
        // Filled before parsing, so an empty or unreadable text is handled once and not parsed and
        // logged again at every lookup.
        data.emplace();
        std::string text = LocalStore::GetString(PrefKey::OnlineParamTestData);
        if (text.empty()) return *data;
        engine::JsonParseResult parsed = engine::JsonParse(text);
        if (!parsed.Ok() || !engine::JsonRead(parsed.Value, *data))
            GameLog::LogErrorFormat("PlayerData: OnlineParamTestData unreadable, no overrides used: {0}", text);
        return *data;
    }
};

}  // namespace

// ---- Cloud-save fields ----

SaveFields PlayerData::GetFullSaveFields() {
    // Several field keys differ from their store keys: "Star" carries TotalStar, while "BoxStar"
    // carries CurStar. The two times also differ in form: "CollectEndTime" is sent as text and
    // "GoldPortrait" as a date field, so changing either changes the type of the saved field.
    return {IntField("PortraitId", PrefKey::PortraitId),
            StringDataField{"Name", LocalStore::GetString(PrefKey::Name)},
            StringDataField{"FbId", SDKInterface::GetInstance().GetFbPlayerId()},
            IntField("CurLevel", PrefKey::CurLevel),
            IntField("Star", PrefKey::TotalStar),
            IntField("BoxStar", PrefKey::CurStar),
            IntDataField{"Coin", GetPropCount(PropType::Coin)},
            IntDataField{"PreProp1", GetPropCount(PropType::PreProp1)},
            IntDataField{"PreProp2", GetPropCount(PropType::PreProp2)},
            IntDataField{"Prop1", GetPropCount(PropType::Prop1)},
            IntDataField{"Prop2", GetPropCount(PropType::Prop2)},
            IntDataField{"Prop3", GetPropCount(PropType::Prop3)},
            IntDataField{"Prop4", GetPropCount(PropType::Prop4)},
            FloatDataField{"InfinityLife", LocalStore::GetFloat(PrefKey::InfinityLife)},
            IntField("LvChestClaim", PrefKey::LvChestClaimLv),
            IntField("CollectActivityState", PrefKey::CollectActivityState),
            IntField("CollectActivityIdx", PrefKey::CollectActivityIdx),
            IntField("CollectStage", PrefKey::CollectStage),
            IntField("CollectPro", PrefKey::CollectPro),
            StringDataField{"CollectEndTime", LocalStore::GetDateTime(PrefKey::CollectEndTime).ToString()},
            IntField("CollectEntityTmp", PrefKey::CollectEntityTmp),
            IntField("CrownLv", PrefKey::CrownLv),
            DateField("GoldPortrait", PrefKey::GoldProtraitPrivilegeEndTime),
            IntField("RoundCompCnt", PrefKey::RoundCompCnt),
            IntField("BattleCnt", PrefKey::BattleCnt),
            IntField("TeamTreasureCnt", PrefKey::TeamTreasureCnt)};
}

SaveFields PlayerData::GetGraduateSaveFields() { return MemberFields({IntField("RoundCompCnt", PrefKey::RoundCompCnt)}); }

SaveFields PlayerData::GetCupSaveFields() { return MemberFields({IntField("CupCnt", PrefKey::CupCnt)}); }

SaveFields PlayerData::GetRacingSaveFields() {
    return MemberFields({IntField("RacingCnt", PrefKey::RacingCnt), DateField("RacingTime", PrefKey::RacingTime)});
}

SaveFields PlayerData::GetSpaceMissionSaveFields() {
    return MemberFields(
        {IntField("SpaceMissionCnt", PrefKey::SpaceMissionCnt), DateField("SpaceMissionTime", PrefKey::SpaceMissionTime)});
}

// The team id and name come from the backend session, not from the local store like the race count
// and time.
SaveFields PlayerData::GetSkyRaceSaveFields() {
    BackendSession& backend = BackendSession::GetInstance();
    return MemberFields({IntField("SkyRaceCnt", PrefKey::SkyRaceCnt), DateField("SkyRaceTime", PrefKey::SkyRaceTime),
                         StringDataField{"TeamId", backend.TeamId()}, StringDataField{"TeamName", backend.TeamName()}});
}

// ---- Install attribution ----

void PlayerData::SetCampaignInfo(std::string_view name) {
    SetUserProperty("u_origin_campaign", name, true);
    LocalStore::SetString(PrefKey::CampaignInformation, name);
}

void PlayerData::SetChannelInfo(std::string_view name) {
    SetUserProperty("u_origin_network", name, true);
    LocalStore::SetString(PrefKey::ChannelInfomation, name);
}

// Unlike campaign and network, the ad group and creative properties are sent with the ordinary
// setter, so each call sends the new value.
void PlayerData::SetAdGroupInfo(std::string_view name) {
    LocalStore::SetString(PrefKey::AdGroupInfomation, name);
    SetUserProperty("u_origin_adgroup", name, false);
}

void PlayerData::SetCreativeInfo(std::string_view name) {
    LocalStore::SetString(PrefKey::CreativeInfomation, name);
    SetUserProperty("u_origin_creative", name, false);
}

bool PlayerData::TryGetCampaignInfo(std::string& name) { return TryGetText(PrefKey::CampaignInformation, name); }
bool PlayerData::TryGetChannelInfo(std::string& name) { return TryGetText(PrefKey::ChannelInfomation, name); }
bool PlayerData::TryGetAdGroupInfo(std::string& name) { return TryGetText(PrefKey::AdGroupInfomation, name); }
bool PlayerData::TryGetCreativeInfo(std::string& name) { return TryGetText(PrefKey::CreativeInfomation, name); }

bool PlayerData::GetCampaignAdPolicy(int kind, int& value) {
    // Cleared first so that every early return leaves 0 in the caller's variable.
    value = 0;
    std::optional<std::vector<GlboalConfigData>> policies =
        RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::campaign_ad_policy, {"campaign_keys"}).GetArray();
    if (!policies) return false;
    // Any recorded payment above 0 selects the "pay" branch.
    std::string_view branch = LocalStore::GetFloat(PrefKey::TotalPay) > 0 ? "pay" : "free";
    std::string_view kindKey = kind == 0 ? "banner" : kind == 1 ? "interstitial" : "video";

    std::string campaign;
    // Without a stored campaign the answer is 0 even if the list has a fallback entry. A stored
    // but empty campaign goes on and can still reach the fallback.
    if (!TryGetCampaignInfo(campaign)) return true;
    // The cast to unsigned char is required because toupper is undefined for negative values,
    // which non-ASCII bytes can give where char is signed.
    for (char& c : campaign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Configured keys are matched as written, so only upper-case keys can match.
    const GlboalConfigData* chosen = nullptr;
    // The entry with an empty key. If several come before the match or the end of the list, the
    // last of them is kept.
    const GlboalConfigData* fallback = nullptr;
    // The first entry whose key occurs anywhere in the campaign wins, so list order matters. For
    // "us_summer", compared as "US_SUMMER", keys "SUMMER" then "US" choose "SUMMER".
    for (const GlboalConfigData& policy : *policies) {
        std::string key = policy["key"].GetString();
        // Has to be tested before the search: find with an empty key succeeds at position 0, so
        // the fallback would match every campaign and end the loop.
        if (key.empty()) {
            fallback = &policy;
        } else if (campaign.find(key) != std::string::npos) {
            chosen = &policy;
            break;
        }
    }
    if (!chosen) chosen = fallback;
    // The pointer leads into policies, which lives until the return. A paying player with kind 1
    // reads ["pay"]["interstitial"] of the chosen entry; with no entry chosen, value stays 0.
    if (chosen) value = (*chosen)[branch][kindKey].GetInt();
    return true;
}

// ---- Developer overrides of online configuration ----

std::string PlayerData::GetOnlineParamTest(std::string_view section) {
    const OnlineParamTestData& data = OnlineParamOverrides::GetInstance().Get();
    // The first matching key decides. A key whose content is absent gives the empty text, the same
    // answer as an unknown section.
    for (size_t i = 0; i < data.Keys.size(); ++i)
        if (data.Keys[i] == section) return i < data.Contents.size() ? data.Contents[i] : std::string();
    return {};
}

void PlayerData::SetOnlineParamTest(std::string_view section, std::string_view text) {
    // An unchanged text causes no write. Clearing a section that has no entry also ends here,
    // since it already reads as empty, so no empty pair is added.
    if (GetOnlineParamTest(section) == text) return;
    // This is the cached object itself, so the edits below are visible to the next
    // GetOnlineParamTest without loading again.
    OnlineParamTestData& data = OnlineParamOverrides::GetInstance().Get();
    // Keys and contents go in pairs; a stored record with too few contents is padded.
    data.Contents.resize(data.Keys.size());
    size_t i = 0;
    while (i < data.Keys.size() && data.Keys[i] != section) ++i;
    if (i < data.Keys.size()) {
        data.Contents[i] = std::string(text);
    } else {
        // Both lists have equal length here, so the new key and content get the same index. The
        // resize above also cuts surplus contents; with one key and two contents, the new pair
        // would otherwise land at 1 and 2.
        data.Keys.emplace_back(section);
        data.Contents.emplace_back(text);
    }
    // Writes the whole record, not just the changed section, so the stored text matches the cached
    // pairs.
    LocalStore::SetString(PrefKey::OnlineParamTestData, engine::JsonDump(engine::JsonWrite(data)));
}

}  // namespace game
