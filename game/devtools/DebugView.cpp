/*
 * Drives the debug panel. OnInit attaches actions to buttons and fields, OnOpen reads the stored
 * state back and refreshes the marks and texts, and an action writes to LocalStore or a manager
 * and then refreshes the widget that shows the result. The choices share one pop list: a click
 * passes texts, the current index and a callback to ShowPopListAt, BuildPopRows fills the rows,
 * and a pick runs the callback and hides the list. A pick is only a row index, so the order of a
 * choice's texts must match the enum or table that its callback reads.
 */
#include "game/devtools/DebugView.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/PropType.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/define/ResourceNames.h"
#include "game/devtools/DecimalInt.h"
#include "game/match/MatchMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/services/RemoteConfigKey.h"
#include "game/services/RewardReason.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/MainWindowView.h"

namespace game {

namespace {

// Shown for a server entry that is absent or has an empty Desc, both in the choice list and in the
// panel's label.
constexpr const char* DefaultServerName = "默认";
constexpr const char* StoredUserIdKey = "Quillmark_UserId";
constexpr float ParamRowGap = 5;

void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

void ShowMark(engine::GameObject* mark, bool on) {
    if (mark) mark->SetActive(on);
}

template <size_t N>
std::vector<std::string> Names(const std::array<const char*, N>& names) {
    return {names.begin(), names.end()};
}

// An index outside the array gives an empty text instead of a read past its end: for
// DebugGameSpeedNames, index 2 gives "Fast" and index 3 gives an empty text.
template <size_t N>
std::string NameAt(const std::array<const char*, N>& names, int index) {
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<size_t>(index)] : std::string();
}

}  // namespace

// ---- Window hooks ----

void DebugView::OnInit() {
    DebugViewRefs::OnInit();
    // The online-parameter rows find their section by position in this list, so its order is also
    // the order of the rows on the tab.
    for (RemoteConfigKey key : AllRemoteConfigKeys) sectionNames_.emplace_back(EnumName(key));

    BindClick(GetCloseBtn(), [this] {
        GameUtil::PlayClickFeedback();
        CloseDebugWindow();
    });
    BindClick(GetMainTabBtn(), [this] {
        GameUtil::PlayClickFeedback();
        SelectTab(DebugTab::Main);
    });
    BindClick(GetOnlineParamTabBtn(), [this] {
        GameUtil::PlayClickFeedback();
        SelectTab(DebugTab::OnlineParam);
    });
    BindEndEdit(GetUnlockInput(), [this](const std::string& text) { UnlockLevel(text); });
    BindEndEdit(GetPlayInput(), [this](const std::string& text) { PlayLevel(text); });
    BindEndEdit(GetCampaignInput(), [](const std::string& text) { PlayerData::SetCampaignInfo(text); });
    // The rectangle is tested first because a null one has no game object to ask for; BindClick
    // then ignores the null node.
    BindClick(GetAddPropRect() ? GetAddPropRect()->gameObject() : nullptr, [this] {
        // Called for its side effect: the first call also fills addItemNames_, which the pop list
        // needs.
        GetAddItemEntries();
        ShowPopListAt(GetAddPropRect(), addItemNames_, addItemIndex_, [this](int index) {
            addItemIndex_ = index;
            RefreshAddItemText();
        });
    });
    BindClick(GetAddPropBtn(), [this] { AddItem(); });
    BindClick(GetSdkInitDataRect() ? GetSdkInitDataRect()->gameObject() : nullptr, [this] {
        if (serverNames_.empty()) serverNames_ = ServerNames();
        ShowPopListAt(GetSdkInitDataRect(), serverNames_, LocalStore::GetInt(PrefKey::QuillmarkInitDataIndex),
                      [this](int index) { SelectServer(index); });
    });
    BindClick(GetTimeScalePosRect() ? GetTimeScalePosRect()->gameObject() : nullptr, [this] {
        if (speedNames_.empty()) speedNames_ = Names(DebugGameSpeedNames);
        ShowPopListAt(GetTimeScalePosRect(), speedNames_, static_cast<int>(speed_),
                      [this](int index) { SetGameSpeed(static_cast<DebugGameSpeed>(index)); });
    });
    BindClick(GetUserLevelPosRect() ? GetUserLevelPosRect()->gameObject() : nullptr, [this] {
        if (userLevelNames_.empty()) userLevelNames_ = Names(DebugUserLevelNames);
        ShowPopListAt(GetUserLevelPosRect(), userLevelNames_, static_cast<int>(userLevel_),
                      [this](int index) { SetUserLevel(static_cast<DebugUserLevelChoice>(index)); });
    });
    BindClick(GetLevelVarientPosRect() ? GetLevelVarientPosRect()->gameObject() : nullptr, [this] {
        if (variantNames_.empty()) variantNames_ = Names(DebugLevelVariantNames);
        ShowPopListAt(GetLevelVarientPosRect(), variantNames_, static_cast<int>(levelVariant_),
                      [this](int index) { SetLevelVariant(static_cast<DebugLevelVariantChoice>(index)); });
    });
    BindClick(GetFpsBtn(), [this] {
        Toggle(PrefKey::ShowFpsState);
        // Sent after Toggle has stored the new value, so a listener that reads the switch gets the
        // new state.
        ZEventSystem::Dispatch(ZEventType::OnFpsStateChange, {});
        RefreshFpsMark();
    });
    BindClick(GetSaveDataBtn(), [this] {
        Toggle(PrefKey::DisableSaveData);
        RefreshSaveDataMark();
    });
    BindClick(GetValidTimeBtn(), [this] {
        Toggle(PrefKey::DisableValidTime);
        RefreshValidTimeMark();
    });
    BindClick(GetEnableLogBtn(), [this] {
        // The flip starts from the logger's live state, not from the stored key. Key and logger
        // then get the same value, so they agree afterwards even if they differed before.
        const bool on = !GameLog::Enabled();
        LocalStore::SetBool(PrefKey::EnableLog, on);
        GameLog::SetEnabled(on);
        RefreshLogMark();
    });
    BindClick(GetShowLevelVarientBtn(), [this] {
        Toggle(PrefKey::DebugShowVarient);
        RefreshShowVariantMark();
    });
    BindClick(GetShowSafeAreaBtn(), [this] {
        Toggle(PrefKey::ShowSafeArea);
        RefreshSafeAreaMark();
        if (UIRoot* root = UIRoot::GetInstance()) root->RefreshSafeAreaBars();
    });
    BindClick(GetUseServerLevelBtn(), [this] {
        Toggle(PrefKey::UseServerLevel);
        RefreshServerLevelMark();
    });
    BindClick(GetAdDebugBtn(), [] {
        GameUtil::PlayClickFeedback();
        SDKInterface::GetInstance().ShowMediationDebugger();
    });
    BindClick(GetClearDataBtn(), [this] {
        GameUtil::PlayClickFeedback();
        ClearData();
    });
    // A click that lands on the pop rectangle itself hides the list without running a pick
    // callback.
    BindClick(GetPopRect() ? GetPopRect()->gameObject() : nullptr, [this] { HidePopList(); });
    HidePopList();
}

void DebugView::OnRefreshTexts() {
    SetLabel(GetTittleTxt(), "调试界面");
    SetLabel(GetUnlockDescTxt(), "解锁关卡");
    SetLabel(GetPlayDescTxt(), "试玩关卡");
    SetLabel(GetFpsDescTxt(), "显示帧率");
    SetLabel(GetAdDebugTxt(), "广告调试器");
    SetLabel(GetClearDataTxt(), "清空缓存");
    SetLabel(GetMainTabTxt(), "主功能");
    SetLabel(GetOnlineParamTabTxt(), "在线参数");
    SetLabel(GetSaveDataDescTxt(), "上传数据");
    SetLabel(GetValidTimeDescTxt(), "验证时间");
    SetLabel(GetCampaignTxt(), "归因信息");
    SetLabel(GetSdkInitDataDescTxt(), "选服务器");
    SetLabel(GetAddPropDescTxt(), "添加道具");
    SetLabel(GetAddPropBtnDescTxt(), "添加");
    SetLabel(GetEnableLogDescTxt(), "日志开关");
    SetLabel(GetDeviceIdTxt(), "设备ID");
    SetLabel(GetTimeScaleDescTxt(), "游戏速度");
}

void DebugView::OnOpen() {
    UIViewBase::OnOpen();
    if (engine::RectTransform* main = GetMainRect())
        main->SetOffsetMin(OriginOffsetMin + engine::Vector2{0, MainWindowView::BannerHeight()});

    // The store holds the choice minus one, so a stored 0 reads back as Level0 (1) and a stored 4
    // as Level4 (5). A missing key means None. A value outside 0 to 4 is deleted and also leaves
    // the choice at None.
    userLevel_ = DebugUserLevelChoice::None;
    if (LocalStore::HasKey(PrefKey::DebugUserLevel)) {
        const int stored = LocalStore::GetInt(PrefKey::DebugUserLevel);
        if (stored >= 0 && stored <= 4) userLevel_ = static_cast<DebugUserLevelChoice>(stored + 1);
        else LocalStore::DeleteKey(PrefKey::DebugUserLevel);
    }
    // Same scheme with three variants: stored 0, 1 and 2 become Main (1), Var1 (2) and Var2 (3),
    // and a missing key means Default.
    levelVariant_ = DebugLevelVariantChoice::Default;
    if (LocalStore::HasKey(PrefKey::DebugLevelVarient)) {
        const int stored = LocalStore::GetInt(PrefKey::DebugLevelVarient);
        if (stored >= 0 && stored <= 2) levelVariant_ = static_cast<DebugLevelVariantChoice>(stored + 1);
        else LocalStore::DeleteKey(PrefKey::DebugLevelVarient);
    }

    RefreshFpsMark();
    RefreshSaveDataMark();
    RefreshValidTimeMark();
    RefreshShowVariantMark();
    RefreshLogMark();
    RefreshTabs();
    RefreshOnlineParamRows();
    RefreshServerText();
    RefreshAddItemText();
    // Unlike the user level and the variant, the speed is not read from LocalStore here; the text
    // shows speed_ as this view holds it.
    RefreshSpeedText();
    RefreshUserLevelText();
    RefreshLevelVariantText();
    RefreshDeviceId();
    RefreshUserId();
    RefreshSafeAreaMark();
    RefreshServerLevelMark();

    // Starts empty, so the field shows an empty text if the call below leaves the string
    // untouched.
    std::string campaign;
    PlayerData::TryGetCampaignInfo(campaign);
    if (engine::InputField* field = GetCampaignInput()) field->SetTextWithoutNotify(campaign);
    // Opening the panel is enough to set this property; no switch on it has to be touched.
    SDKInterface::GetInstance().SetTa([](TaProperties& p) { p.emplace_back("is_test_device", engine::Value(true)); });
}

engine::Coroutine DebugView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine DebugView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

// ---- Add item ----

const std::vector<DebugAddItemEntry>& DebugView::GetAddItemEntries() {
    // addItems_ and addItemNames_ are built together once and stay parallel, so addItemIndex_ is
    // valid for both. Index 0 is the entry that adds nothing, then come the props without
    // PropType::None, then the special ones. With 20 props, they take indexes 1 to 20 and Star
    // gets 21.
    if (!addItems_.empty()) return addItems_;
    addItems_.push_back({DebugAddKind::None, 0, "无"});
    for (PropType type : AllPropTypes)
        if (type != PropType::None) addItems_.push_back({DebugAddKind::Prop, static_cast<int>(type), EnumName(type)});
    // The loop index becomes Value, which AddItem casts back to DebugSpecialProp, so the names
    // must keep the enum's order: index 3 is Cup in both.
    for (size_t i = 0; i < DebugSpecialPropNames.size(); ++i)
        addItems_.push_back({DebugAddKind::SpeicalProp, static_cast<int>(i), DebugSpecialPropNames[i]});
    for (const DebugAddItemEntry& entry : addItems_) addItemNames_.push_back(entry.Name);
    return addItems_;
}

void DebugView::AddItem() {
    GameUtil::PlayClickFeedback();
    const std::vector<DebugAddItemEntry>& entries = GetAddItemEntries();
    if (addItemIndex_ < 0 || addItemIndex_ >= static_cast<int>(entries.size())) return;
    const DebugAddItemEntry entry = entries[static_cast<size_t>(addItemIndex_)];
    engine::InputField* input = GetAddPropInput();
    // A missing field and text that does not parse both count as 0.
    const int count = ParseDecimalInt(input ? input->GetText() : std::string()).value_or(0);
    switch (entry.Kind) {
        case DebugAddKind::None: return;
        case DebugAddKind::Prop: {
            const auto type = static_cast<PropType>(entry.Value);
            // AddProp gets the parsed count as it is, 0 included; the awards window opens only for
            // a count of 1 or more.
            PlayerData::AddProp(type, count, RewardReason::None);
            if (count >= 1) {
                auto awards = std::make_shared<const std::vector<PropConfig>>(std::vector<PropConfig>{PropConfig(type, count)});
                UIMgr::GetInstance().Open(UIId::Awards, {engine::Value::Payload(awards)});
            }
            return;
        }
        case DebugAddKind::SpeicalProp:
            if (count >= 1) AddSpecial(static_cast<DebugSpecialProp>(entry.Value), count);
            return;
    }
}

// The count is used differently from case to case. Star adds to the stored value, so 12 and a
// count of 5 give 17, while Key and Ticket overwrite it, so the same count stores 5. Cases that
// end in break go on to close the windows and send OnDebugCollect; cases that return skip that.
void DebugView::AddSpecial(DebugSpecialProp prop, int count) {
    QuillmarkHelper& backend = QuillmarkHelper::GetInstance();
    switch (prop) {
        case DebugSpecialProp::Star: LocalStore::SetInt(PrefKey::CurStar, LocalStore::GetInt(PrefKey::CurStar) + count); break;
        case DebugSpecialProp::Key:
            LocalStore::SetInt(PrefKey::CollectEntityTmp, count);
            backend.SaveData({IntDataField("CollectEntityTmp", count)});
            break;
        case DebugSpecialProp::Ticket: LocalStore::SetInt(PrefKey::SeasonCollectTmp, count); break;
        case DebugSpecialProp::Cup: {
            // The store and the backend both get the new total, not the increment: 10 cups and a
            // count of 5 save 15 in both places.
            const int cups = LocalStore::GetInt(PrefKey::CupCnt) + count;
            LocalStore::SetInt(PrefKey::CupCnt, cups);
            backend.SaveGroupData(1, {IntDataField("CupCnt", cups)});
            break;
        }
        case DebugSpecialProp::Shild:
            // Here the backend field gets the count itself, while the local total grows by it.
            // Lollipop works the same way.
            backend.SaveData({IntDataField("BattleCnt", count)});
            LocalStore::SetInt(PrefKey::TotalBattleCnt, LocalStore::GetInt(PrefKey::TotalBattleCnt) + count);
            break;
        case DebugSpecialProp::Lollipop:
            backend.SaveData({IntDataField("TeamTreasureCnt", count)});
            LocalStore::SetInt(PrefKey::TotalTeamTreasureCnt, LocalStore::GetInt(PrefKey::TotalTeamTreasureCnt) + count);
            break;
        case DebugSpecialProp::SkyRace:
            // A false result means the counter was already at its target, so the case returns with
            // no rank query and the panel stays open. Target and category are fixed here, while
            // SpaceMission and Racing ask their managers for both.
            if (!AddStageCount({PrefKey::SkyRaceCnt, PrefKey::SkyRaceTime, "SkyRaceCnt", "SkyRaceTime"}, count,
                               SkyRaceTarget, 2))
                return;
            SkyRaceMgr::GetInstance().QueryRank(true);
            break;
        case DebugSpecialProp::SpaceMission: {
            SpaceMissionMgr& mission = SpaceMissionMgr::GetInstance();
            if (!AddStageCount({PrefKey::SpaceMissionCnt, PrefKey::SpaceMissionTime, "SpaceMissionCnt", "SpaceMissionTime"},
                               count, mission.GetStageTarget(), mission.GetGroupIndex()))
                return;
            mission.QueryRank(true);
            break;
        }
        case DebugSpecialProp::Racing: {
            RacingMgr& racing = RacingMgr::GetInstance();
            if (!AddStageCount({PrefKey::RacingCnt, PrefKey::RacingTime, "RacingCnt", "RacingTime"}, count,
                               racing.GetStageTarget(), racing.GetGroupIndex()))
                return;
            racing.QueryRank(true);
            break;
        }
        case DebugSpecialProp::CRScore:
            backend.SaveData({IntDataField("CRScore", count)});
            return;  // the panel stays open
        default: return;
    }
    // Reached only by the cases that break. The local values are written before the event goes
    // out, so a listener that reads them gets the new ones.
    UIMgr::GetInstance().Close(UIId::Debug);
    UIMgr::GetInstance().Close(UIId::Setting);
    ZEventSystem::Dispatch(ZEventType::OnDebugCollect, {});
}

bool DebugView::AddStageCount(const StageCounter& counter, int count, int target, int category) {
    const int stored = LocalStore::GetInt(counter.Count);
    if (stored >= target) return false;  // at its limit: nothing is changed, saved or closed
    // The sum is capped at the target: 18 stored, a count of 5 and a target of 20 give 20, not 23.
    const int points = std::min(stored + count, target);
    // Taken once and used twice, so the local time and the time sent to the backend are the same
    // instant.
    const engine::DateTime now = engine::DateTime::UtcNow();
    LocalStore::SetInt(counter.Count, points);
    LocalStore::SetDateTime(counter.Time, now);
    QuillmarkHelper::GetInstance().SaveGroupData(
        category, {IntDataField(counter.CountField, points), DataTimeDataField(counter.TimeField, now)});
    return true;
}

// ---- Levels ----

void DebugView::UnlockLevel(const std::string& text) {
    const std::optional<int> level = ParseDecimalInt(text);
    // Text that does not parse and levels below 2 change nothing, so 2 is the lowest level that
    // can be set this way.
    if (!level || *level < 2) return;
    const int n = *level;
    LocalStore::SetInt(PrefKey::CurLevel, n);
    SDKInterface::GetInstance().SetTa([n](TaProperties& p) { p.emplace_back("current_level", engine::Value(n)); });
    // CurLevel and LevelBefore both hold n before the event is sent, so a listener that compares
    // them finds no difference.
    PlayerData::LevelBefore = n;
    ZEventSystem::Dispatch(ZEventType::OnLevelChange, {});
    if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice(FormatComposite("解锁等级{0}成功", n), false);
}

void DebugView::PlayLevel(const std::string& text) {
    const std::optional<int> level = ParseDecimalInt(text);
    if (!level) return;
    // Any number that parses is passed on as it is. The coroutine is handed to a pooled runner,
    // not to this view.
    Pool<CoroutineRunner>::Get()->Run(MatchMgr::GetInstance().StartNormalLevel(false, *level, std::nullopt), false);
}

// ---- Choices ----

void DebugView::SetGameSpeed(DebugGameSpeed speed) {
    const int index = static_cast<int>(speed);
    // The pick is a row index cast to the enum, so it is checked before it indexes the scale
    // table. Slow (0) sets a time scale of 0.1 and Fast (2) sets 10.
    if (index < 0 || index >= static_cast<int>(DebugGameSpeedScales.size())) return;
    speed_ = speed;
    engine::Time::SetTimeScale(DebugGameSpeedScales[static_cast<size_t>(index)]);
    RefreshSpeedText();
}

void DebugView::SetUserLevel(DebugUserLevelChoice choice) {
    const int index = static_cast<int>(choice);
    if (index < 0 || index >= static_cast<int>(DebugUserLevelNames.size())) return;
    userLevel_ = choice;
    // None is kept as the absence of the key, which OnOpen detects with HasKey. The other choices
    // are stored minus one, so Level2 (3) is saved as 2 and read back as 3.
    if (choice == DebugUserLevelChoice::None) LocalStore::DeleteKey(PrefKey::DebugUserLevel);
    else LocalStore::SetInt(PrefKey::DebugUserLevel, index - 1);
    RefreshUserLevelText();
}

void DebugView::SetLevelVariant(DebugLevelVariantChoice choice) {
    const int index = static_cast<int>(choice);
    if (index < 0 || index >= static_cast<int>(DebugLevelVariantNames.size())) return;
    levelVariant_ = choice;
    // The counterpart of the read in OnOpen: Default removes the key, and Var1 (2) is saved as 1.
    // A change to the offset here must be made there too.
    if (choice == DebugLevelVariantChoice::Default) LocalStore::DeleteKey(PrefKey::DebugLevelVarient);
    else LocalStore::SetInt(PrefKey::DebugLevelVarient, index - 1);
    RefreshLevelVariantText();
}

std::vector<std::string> DebugView::ServerNames() {
    std::vector<std::string> names;
    // An empty entry still gets a name. Skipping it would shift the later rows, and SelectServer
    // stores the row index as the environment index.
    for (const auto& entry : QuillmarkHelper::Environments())
        names.push_back(entry && !entry->Desc.empty() ? entry->Desc : DefaultServerName);
    return names;
}

void DebugView::SelectServer(int index) {
    // Picking the current server only refreshes the label. For another one the new index is stored
    // and the saved user id is removed, and Save comes before ExitGame so that both changes are
    // written before the game is told to end.
    if (index != LocalStore::GetInt(PrefKey::QuillmarkInitDataIndex)) {
        LocalStore::SetInt(PrefKey::QuillmarkInitDataIndex, index);
        LocalStore::DeleteRawKey(StoredUserIdKey);
        LocalStore::Save();
        SDKInterface::GetInstance().ExitGame();
    }
    RefreshServerText();
}

void DebugView::ClearData() {
    // The exit call comes last because nothing placed after it could be counted on to run.
    LocalStore::ClearAll();
    SDKInterface::GetInstance().ExitGame();
}

void DebugView::CloseDebugWindow() { UIMgr::GetInstance().Close(UIId::Debug); }

// ---- Tabs and online parameters ----

void DebugView::SelectTab(DebugTab tab) {
    if (tab != tab_) tab_ = tab;
    // Runs even when the tab has not changed, so a repeated click sets the marks and pages again.
    RefreshTabs();
}

void DebugView::RefreshTabs() {
    // One flag drives both pages, so they are never both shown by this method; any tab value other
    // than Main counts as the online-parameter tab.
    const bool main = tab_ == DebugTab::Main;
    ShowMark(GetMainTabFlagGo(), main);
    if (engine::RectTransform* rect = GetMainFuncRect()) rect->gameObject()->SetActive(main);
    ShowMark(GetOnlineParamTabFlagGo(), !main);
    if (engine::RectTransform* rect = GetOnlineParamRect()) rect->gameObject()->SetActive(!main);
}

void DebugView::RefreshOnlineParamRows() {
    engine::RectTransform* content = GetOnlineParamContentRect();
    if (!content) return;
    // Rows are kept between refreshes and only the missing ones are made. If one cannot be made,
    // the method ends before any row is filled or placed.
    while (paramRows_.size() < sectionNames_.size()) {
        OnlineParamNode* row = WidgetFactory::Make<OnlineParamNode>(PrefabName::UI_ONLINE_PARAM_NODE, content);
        if (!row) return;
        row->Init(GetOnlineParamSr());
        paramRows_.emplace_back(row);
    }
    float y = 0;
    float width = 0;
    SDKInterface& sdk = SDKInterface::GetInstance();
    for (size_t i = 0; i < paramRows_.size(); ++i) {
        OnlineParamNode* row = paramRows_[i].Get();
        // A row that is gone is skipped without advancing y, so the rows after it close the gap.
        if (!row) continue;
        if (i >= sectionNames_.size()) {
            row->gameObject()->SetActive(false);
            continue;
        }
        const std::string& name = sectionNames_[i];
        row->Fill(name, sdk.GetOnlineParam(name, false), PlayerData::GetOnlineParamTest(name),
                  [name](const std::string& text) {
                      PlayerData::SetOnlineParamTest(name, text);
                      SDKInterface::GetInstance().RefreshOnlineConfig(std::nullopt, true);
                  });
        engine::RectTransform* rect = row->GetRoot();
        // Rows stack downwards, hence the minus. Three rows of height 100 sit at 0, -105 and -210,
        // and the content becomes 315 high because the last row's gap is counted too.
        rect->SetAnchoredPosition({0, -y});
        const engine::Vector2 size = rect->GetRect().Size();
        y += size.y + ParamRowGap;
        width = std::max(width, size.x);
        row->gameObject()->SetActive(true);
    }
    content->SetSizeDelta({width, y});
}

// ---- The choice list ----

void DebugView::ShowPopListAt(engine::RectTransform* anchor, const std::vector<std::string>& texts, int selected,
                              std::function<void(int)> onPick) {
    if (!anchor) return;
    // The clicked rectangle gives the list both its place and its greatest width.
    ShowPopList(anchor->transform()->Position(), anchor->GetRect().Size().x, PopOffset, texts, selected, std::move(onPick));
}

void DebugView::ShowPopList(engine::Vector3 anchorPosition, float anchorWidth, float offset,
                            const std::vector<std::string>& texts, int selected, std::function<void(int)> onPick) {
    engine::RectTransform* pop = GetPopRect();
    engine::RectTransform* at = GetPopPosRect();
    engine::ScrollRect* scroll = GetPopSr();
    engine::RectTransform* content = GetPopContentRect();
    // All four parts are needed; if one is missing, the list is neither filled nor shown.
    if (!pop || !at || !scroll || !content) return;
    // Must run before the size is read below, because it sets the content's size for the new
    // texts.
    BuildPopRows(anchorWidth, texts, selected, onPick);
    // The anchor's position is in world space, while the list is placed inside pop, so it is
    // converted to pop's own space before the offset lowers it.
    const engine::Vector3 local = pop->transform()->InverseTransformPoint(anchorPosition);
    const engine::Vector2 point{local.x, local.y - offset};
    at->SetAnchoredPosition(point);
    const engine::Vector2 contentSize = content->SizeDelta();
    // The space between the list's top and pop's lower edge, counting on pop's origin being at
    // half its height. With a height of 1000 and point.y at 200, room is 700: content of 900 is
    // cut to 700 and has to scroll, while content of 300 keeps its height. A negative room gives a
    // height of 0.
    const float room = point.y + pop->GetRect().Size().y / 2;
    if (engine::RectTransform* list = engine::RectTransform::Of(scroll->transform()))
        list->SetSizeDelta({std::min(anchorWidth, contentSize.x), std::max(0.0f, std::min(room, contentSize.y))});
    // The choices share this content, so a scroll position left by an earlier list would otherwise
    // carry over to this one.
    content->SetAnchoredPosition({0, 0});
    pop->gameObject()->SetActive(true);
}

void DebugView::BuildPopRows(float anchorWidth, const std::vector<std::string>& texts, int selected,
                             const std::function<void(int)>& onPick) {
    engine::RectTransform* content = GetPopContentRect();
    std::shared_ptr<const engine::TemplateNode> model = engine::TemplateLibrary::Current()
                                                            ? engine::TemplateLibrary::Current()->Load("UI_DEBUG_SERVER_POP_NODE")
                                                            : nullptr;
    if (!content || !model) return;
    // The row's own size, as its template gives it.
    float w0 = 0;
    // Both sizes stay 0 if the template has no usable sizeDelta; the rows and the content then
    // have no height.
    float h = 0;
    if (model->Rect.is_object()) {
        // Read from the template because a row already in use cannot supply its full width: the
        // loop below narrows rows to the anchor's width.
        const nlohmann::json size = model->Rect.value("sizeDelta", nlohmann::json::array({0, 0}));
        if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number()) {
            w0 = size[0].get<float>();
            h = size[1].get<float>();
        }
    }
    // The pool is shared by the choices and only grows, up to the longest list shown so far. Drag
    // forwarding is set once for each row, when it is made.
    while (popRows_.size() < texts.size()) {
        DebugServerPopNode* row = WidgetFactory::Make<DebugServerPopNode>(PrefabName::UI_DEBUG_SERVER_POP_NODE, content);
        if (!row) return;
        GameUtil::ForwardDragToScroll(ZEventListener::Get(row->gameObject()), GetPopSr());
        popRows_.emplace_back(row);
    }
    // Sized for the number of texts, not for the number of pooled rows. Three texts with a row
    // height of 60 give 180, with rows at 0, -60 and -120.
    content->SetSizeDelta({w0, h * static_cast<float>(texts.size())});
    for (size_t i = 0; i < popRows_.size(); ++i) {
        DebugServerPopNode* row = popRows_[i].Get();
        if (!row) continue;
        // Left over from a longer list; without hiding, old texts would show below the new ones.
        if (i >= texts.size()) {
            row->gameObject()->SetActive(false);
            continue;
        }
        row->SetText(texts[i]);
        engine::RectTransform* rect = row->GetRoot();
        rect->SetAnchoredPosition({0, -static_cast<float>(i) * h});
        rect->SetSizeDelta({std::min(anchorWidth, w0), h});
        // A selected index that matches no row, such as -1, leaves every row in use unmarked.
        row->SetSelected(static_cast<int>(i) == selected);
        const int index = static_cast<int>(i);
        // OnClick is assigned, not added to, so a reused row loses the callback of the previous
        // choice. The lambda holds its own copies of index and onPick because the click comes
        // after this method has returned. The pick runs before the list is hidden.
        if (ZEventListener* listener = ZEventListener::Get(row->gameObject()))
            listener->OnClick = [this, index, onPick] {
                if (onPick) onPick(index);
                HidePopList();
            };
        row->gameObject()->SetActive(true);
    }
}

void DebugView::HidePopList() {
    if (engine::RectTransform* pop = GetPopRect()) pop->gameObject()->SetActive(false);
}

// ---- Marks and texts ----

bool DebugView::Toggle(PrefKey key) {
    // Reads the store at each click, so the flip is right even if the value was changed elsewhere.
    // The result is the new state.
    const bool on = !LocalStore::GetBool(key);
    LocalStore::SetBool(key, on);
    return on;
}

void DebugView::RefreshFpsMark() { ShowMark(GetFpsFlagGo(), LocalStore::GetBool(PrefKey::ShowFpsState)); }
// Inverted because the key says that saving is disabled: the mark shows while the key is false.
// The valid-time mark follows the same rule.
void DebugView::RefreshSaveDataMark() { ShowMark(GetSaveDataFlagGo(), !LocalStore::GetBool(PrefKey::DisableSaveData)); }
void DebugView::RefreshValidTimeMark() {
    ShowMark(GetValidTimeFlagGo(), !LocalStore::GetBool(PrefKey::DisableValidTime));
}
void DebugView::RefreshShowVariantMark() {
    ShowMark(GetShowLevelVarientFlagGo(), LocalStore::GetBool(PrefKey::DebugShowVarient));
}
// Reads the logger itself, not the EnableLog key, to match the click action, which also flips from
// the live state.
void DebugView::RefreshLogMark() { ShowMark(GetEnableLogFlagGo(), GameLog::Enabled()); }
void DebugView::RefreshSafeAreaMark() { ShowMark(GetShowSafeAreaFlagGo(), LocalStore::GetBool(PrefKey::ShowSafeArea)); }
void DebugView::RefreshServerLevelMark() {
    ShowMark(GetUseServerLevelFlagGo(), LocalStore::GetBool(PrefKey::UseServerLevel));
}

void DebugView::RefreshServerText() {
    const int index = LocalStore::GetInt(PrefKey::QuillmarkInitDataIndex);
    const std::optional<QuillmarkHelper::InitData> entry = QuillmarkHelper::Environment(index);
    // Uses the same fallback as ServerNames, so an unnamed server has the same text here as in the
    // list.
    SetLabel(GetSdkInitDataShowTxt(), entry && !entry->Desc.empty() ? entry->Desc : DefaultServerName);
}

void DebugView::RefreshAddItemText() {
    // Builds the entries if they do not exist yet, so the text can be refreshed in OnOpen before
    // the list has ever been shown. An index out of range empties the label.
    const std::vector<DebugAddItemEntry>& entries = GetAddItemEntries();
    const bool inRange = addItemIndex_ >= 0 && addItemIndex_ < static_cast<int>(entries.size());
    SetLabel(GetAddPropShowTxt(), inRange ? entries[static_cast<size_t>(addItemIndex_)].Name : std::string());
}

void DebugView::RefreshSpeedText() { SetLabel(GetTimeScaleShowTxt(), NameAt(DebugGameSpeedNames, static_cast<int>(speed_))); }

void DebugView::RefreshUserLevelText() {
    SetLabel(GetUserLevelShowTxt(), NameAt(DebugUserLevelNames, static_cast<int>(userLevel_)));
}

void DebugView::RefreshLevelVariantText() {
    SetLabel(GetLevelVarientShowTxt(), NameAt(DebugLevelVariantNames, static_cast<int>(levelVariant_)));
}

void DebugView::RefreshDeviceId() {
    if (engine::InputField* field = GetDeviceIdInput()) field->SetTextWithoutNotify(SDKInterface::GetInstance().GetUniqueId());
}

void DebugView::RefreshUserId() {
    // This can be null, unlike the reference that GetInstance returns; the field is then emptied.
    const QuillmarkHelper* backend = QuillmarkHelper::ExistingInstance();
    if (engine::InputField* field = GetUserIdInput()) field->SetTextWithoutNotify(backend ? backend->UserId() : std::string());
}

// ---- Binding ----

void DebugView::BindClick(engine::GameObject* node, std::function<void()> action) {
    if (!node) return;
    // A node holds one click action, so binding it a second time replaces the first.
    if (ZEventListener* listener = ZEventListener::Get(node)) listener->OnClick = std::move(action);
}

void DebugView::BindEndEdit(engine::InputField* field, std::function<void(const std::string&)> action) {
    // This adds to the field's listeners, where BindClick replaces. Binding the same field twice
    // would make one edit run both actions, so it belongs in OnInit and not in OnOpen.
    if (field) field->OnEndEdit().AddListener(std::move(action));
}

}  // namespace game
