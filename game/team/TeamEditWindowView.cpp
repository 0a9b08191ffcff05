/*
 * Lets a player edit the description, join status and minimum level of their own team, with the
 * badge and name shown for reference. OnOpen copies the team data into the controls, OnDescChanged
 * filters the description as it is typed, and Save compares the controls with the team data again.
 * Only a real difference starts SaveTask, which sends the edit and then closes the window;
 * otherwise Save closes it directly. The widgets are held weakly and checked before each use.
 */
#include "game/team/TeamEditWindowView.h"

#include <functional>
#include <memory>
#include <utility>

#include "game/backend/adapter/BadWordFilter.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/team/TeamNotice.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/TeamTexts.h"

namespace game {

namespace {

// Works for components and game objects alike. A null node is ignored, and a later call for the
// same node replaces its action.
template <class TNode>
void BindClick(TNode* node, std::function<void()> action) {
    if (!node) return;
    if (ZEventListener* listener = ZEventListener::Get(node, false)) listener->OnClick = std::move(action);
}

}  // namespace

void TeamEditWindowView::OnInit() {
    TeamEditViewRefs::OnInit();
    badge_ = CommonTeamBadge::Create(GetBadgetPosRect());
    constexpr PrefabName selector = PrefabName::UI_COMMON_HORIZON_SELECTOR_DARK;
    status_ = MakeTeamSelector<TeamStatusSelector>(selector, GetTeamStatusPosRect(), true);
    minLevel_ = MakeTeamSelector<TeamMinLevelSelector>(selector, GetTeamMinLvPosRect(), false);
    if (engine::InputField* field = GetDescTinput()) field->SetCharacterLimit(DescCharacterLimit);

    // BindClick is a template and cannot be passed by name as a value, so a lambda fixes the node
    // type to Button.
    BindTeamSelectorButtons(status_, minLevel_,
                            [](engine::Button* button, std::function<void()> action) { BindClick(button, std::move(action)); });
    BindClick(GetBgCloseGo(), [] { Close(); });
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        Close();
    });
    BindClick(GetSaveBtn(), [this] { Save(); });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void TeamEditWindowView::OnDestroy() {
    badge_.Reset();
    status_.Reset();
    minLevel_.Reset();
    TeamEditViewRefs::OnDestroy();
}

void TeamEditWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "TeamEditTittle");
    LocalizationMgr::SetLocalizedText(GetTeamLogoDescTmpu(), "CreateTeamBadgeDesc");
    LocalizationMgr::SetLocalizedText(GetTeamNameDescTmpu(), "CreateTeamNameDesc");
    LocalizationMgr::SetLocalizedText(GetTeamDescDescTmpu(), "CreateTeamDescDesc");
    LocalizationMgr::SetLocalizedText(GetTeamDescInputDescTmpu(), "CreateTeamDescInputDesc");
    LocalizationMgr::SetLocalizedText(GetTeamStatusDescTmpu(), "CreateTeamStatusDesc");
    LocalizationMgr::SetLocalizedText(GetTeamMinLvDescTmpu(), "CreateTeamMinLvDesc");
    LocalizationMgr::SetLocalizedText(GetSaveTmpu(), "TeamEditSaveBtn");
    if (TeamStatusSelector* status = status_.Get()) status->Refresh();
    if (TeamMinLevelSelector* minLevel = minLevel_.Get()) minLevel->Refresh();
}

void TeamEditWindowView::OnOpen() {
    engine::InputField* field = GetDescTinput();
    // Added on each open and taken off in OnClose; without that pairing a reopened window would
    // filter each change twice. It is attached before the text is set below, so the stored
    // description passes through the filter as well.
    if (field) field->OnValueChanged().AddListener([this](const std::string& text) { OnDescChanged(text); });
    const auto& team = QuillmarkHelper::GetInstance().GetMyTeamData();
    // With no team data the controls keep what they had, and Save stops at the same check.
    if (!team) return;
    if (CommonTeamBadge* badge = badge_.Get()) badge->SetBadge(team->logo.value_or(""));
    if (engine::RichText* name = GetTeamNameTmpu()) name->SetText(TeamTexts::ShownName(team->name.value_or("")));
    if (field) field->SetText(team->description.value_or(""));
    if (TeamStatusSelector* status = status_.Get()) status->SetValue(team->status);
    if (TeamMinLevelSelector* minLevel = minLevel_.Get()) minLevel->SetValue(team->minJoinLevel);
}

void TeamEditWindowView::OnClose() {
    // Removes all listeners of the field, not just the one from OnOpen, so a listener added
    // elsewhere would have to be attached again after a close.
    if (engine::InputField* field = GetDescTinput()) field->OnValueChanged().RemoveAllListeners();
}

engine::Coroutine TeamEditWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine TeamEditWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void TeamEditWindowView::Close() { UIMgr::GetInstance().Close(UIId::TeamEdit); }

void TeamEditWindowView::ShowNotice(engine::Transform* at, const char* key) { ShowTeamNotice(at, key); }

void TeamEditWindowView::OnDescChanged(const std::string& text) {
    bool unchanged = true;
    // FilterChars reports through its second argument whether the text passed; a clean text
    // returns here and also ends the nested call that SetText causes.
    const std::string filtered = GameUtil::FilterChars(text, unchanged, true);
    if (unchanged) return;
    // Setting the text raises this handler once more, with a text that passes.
    engine::InputField* field = GetDescTinput();
    if (field) field->SetText(filtered);
    ShowNotice(field ? field->transform() : nullptr, TextKey("NameCharacterNotSupport"));
}

void TeamEditWindowView::Save() {
    GameUtil::PlayClickFeedback();
    engine::InputField* field = GetDescTinput();
    const std::string text = field ? field->GetText() : std::string();
    std::string unused;
    // A bad word rejects the whole description: the masked text is thrown away, the field is
    // emptied and the window stays open for another try. This comes before the comparison, so an
    // unchanged description is checked too.
    if (BadWordFilter::FilterBadWords(text, unused, 1, true, false, "*")) {
        if (field) field->SetText("");
        ShowNotice(GetSaveBtn() ? GetSaveBtn()->transform() : nullptr, TextKey("TeamDescHasBadWord"));
        return;
    }
    TeamStatusSelector* statusSelector = status_.Get();
    TeamMinLevelSelector* minLevelSelector = minLevel_.Get();
    const int status = statusSelector ? statusSelector->GetValue() : 0;
    const int minLevel = minLevelSelector ? minLevelSelector->GetValue() : 0;
    const auto& team = QuillmarkHelper::GetInstance().GetMyTeamData();
    if (!team) return;
    // A missing description counts as empty, so a team without one and an untouched field are
    // equal. If only the minimum level goes from 10 to 20, all the values are still sent together.
    if (text != team->description.value_or("") || status != team->status || minLevel != team->minJoinLevel) {
        // The logo cannot be changed in this window, so the stored one is sent back as it is.
        Pool<CoroutineRunner>::Get()->Run(SaveTask(team->logo.value_or(""), text, status, minLevel), false);
        return;
    }
    Close();
}

// The strings are taken by value because the coroutine outlives the call in Save; references to
// its local text would dangle after the first wait.
engine::Coroutine TeamEditWindowView::SaveTask(std::string logo, std::string desc, int status, int minLevel) {
    co_await QuillmarkHelper::GetInstance().EditTeam(std::move(logo), std::move(desc), status, minLevel, true);
    // Runs after the edit has been awaited, so the window stays up while the request is under way.
    Close();
}

}  // namespace game
