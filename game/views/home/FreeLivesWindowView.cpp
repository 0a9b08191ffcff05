/*
 * Lists the lives given by team mates and turns a tapped gift into a heart flight and one added
 * life. RefreshList matches a growing set of reusable rows to the current mails and gives each
 * shown row a click handler for its mail. A claim starts the mail's completion, refreshes the
 * list, then flies a pooled heart to the main window's lives counter. The life is added when the
 * flight ends, or at once when there is nowhere to fly. Input stays blocked in between, because
 * the check for full lives reads a count that has not risen yet.
 */
#include "game/views/home/FreeLivesWindowView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/services/BackendSession.h"
#include "game/services/RewardReason.h"
#include "game/ui/PopParam.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/views/home/MainHomePage.h"

namespace game {

namespace {

void AddGivenLife() { PlayerData::AddProp(PropType::Life, 1, RewardReason::TeamGiveLife); }

}  // namespace

void FreeLivesWindowView::OnInit() {
    FreeLivesViewRefs::OnInit();
    // The row every list row is copied from: kept inactive beside the list, never bound itself.
    engine::GameObject* made = GameUtil::InstantiateTemplate(PrefabName::UI_FREE_LIFE_NODE, transform());
    // If the template can't be made, rowTemplate_ stays null and RefreshList creates no rows,
    // though it still shows the total.
    if (FreeLifeNode* prototype = made ? made->GetOrAddComponent<FreeLifeNode>() : nullptr) {
        made->SetActive(false);
        rowTemplate_ = prototype;
        rowSize_ = prototype->GetRoot()->Size();
    }
    if (ZEventListener* listener = ZEventListener::Get(GetBgCloseGo())) listener->OnClick = [this] { CloseWindow(); };
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn())) listener->OnClick = [this] { OnCloseClicked(); };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void FreeLivesWindowView::OnDestroy() {
    rows_.clear();
    heartPool_.clear();
    rowTemplate_.Reset();
    FreeLivesViewRefs::OnDestroy();
}

void FreeLivesWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "FreeLivesTittle");
    LocalizationMgr::SetLocalizedText(GetTotalLivesDescTmpu(), "FreeLivesTotal");
    LocalizationMgr::SetLocalizedText(GetLivesEmptyTmpu(), "FreeLivesEmpty");
    // Rows are kept between refreshes, so their own texts have to be renewed here too.
    for (const auto& row : rows_)
        if (FreeLifeNode* node = row.Get()) node->RefreshTexts();
}

void FreeLivesWindowView::OnOpen() {
    FreeLivesViewRefs::OnOpen();
    RefreshList();
}

engine::Coroutine FreeLivesWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine FreeLivesWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void FreeLivesWindowView::CloseWindow() { UIMgr::GetInstance().Close(UIId::FreeLives); }

void FreeLivesWindowView::OnCloseClicked() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
}

// Safe to call repeatedly: it adds missing rows, rebinds those in use and hides the rest. With
// five rows made and three mails left, rows 3 and 4 go inactive and wait for reuse.
void FreeLivesWindowView::RefreshList() {
    // A copy: a claim changes the adapter's list while the rows still refer to their mails.
    const std::vector<QuillmarkDefine::EmailData> mails =
        BackendSession::GetInstance().GetEmailListByType(EmailType::TeamGiveLife);
    const int n = static_cast<int>(mails.size());
    if (engine::RichText* total = GetTotalLivesTmpu()) total->SetText(std::to_string(n));
    if (engine::RichText* empty = GetLivesEmptyTmpu()) empty->gameObject()->SetActive(n == 0);

    engine::RectTransform* content = GetLivesContentRect();
    FreeLifeNode* prototype = rowTemplate_.Get();
    while (static_cast<int>(rows_.size()) < n && content && prototype) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*prototype->gameObject(), content);
        FreeLifeNode* row = copy ? copy->GetComponent<FreeLifeNode>() : nullptr;
        // Leaves the loop, because a failed copy adds no row and the count would never reach n.
        if (!row) break;
        row->BindRoot();
        row->RefreshTexts();
        GameUtil::ForwardDragToScroll(ZEventListener::Get(row->GetAddBtn()), GetLivesSr());
        rows_.emplace_back(row);
    }

    // For a row height of 100 the pitch is 110: three mails give a content height of 350 and rows
    // at -10, -120 and -230. An empty list still has a height of 20.
    const float pitch = rowSize_.y + RowGap;
    if (content) content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, static_cast<float>(n) * pitch + 2 * RowGap);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        FreeLifeNode* row = rows_[static_cast<std::size_t>(i)].Get();
        if (!row) continue;
        if (i >= n) {
            row->gameObject()->SetActive(false);
            continue;
        }
        const QuillmarkDefine::EmailData& mail = mails[static_cast<std::size_t>(i)];
        row->SetSenderName(mail.TeamGiveLifeData ? mail.TeamGiveLifeData->nickname : std::string());
        // Replaced on every refresh, since a reused row may now show another mail. The mail is
        // captured by value because the local list is gone by the time of the tap.
        if (ZEventListener* listener = ZEventListener::Get(row->GetAddBtn()))
            listener->OnClick = [this, row, mail] { OnClaimClicked(row, mail); };
        row->GetRoot()->SetAnchoredPosition({0, -(pitch * static_cast<float>(i) + RowGap)});
        row->gameObject()->SetActive(true);
    }
}

void FreeLivesWindowView::OnClaimClicked(FreeLifeNode* row, const QuillmarkDefine::EmailData& mail) {
    // With 4 of 5 lives the claim starts; with 5 of 5 the routine is never run, so the mail is not
    // completed.
    if (PlayerData::GetPropCount(PropType::Life) < GameUtil::GetMaxLives()) {
        Pool<CoroutineRunner>::Get()->Run(ClaimRoutine(mail.Id, row->GetHeartRect()), false);
        return;
    }
    auto pop = std::make_shared<PopParam>();
    if (engine::Button* button = row->GetAddBtn()) pop->PosTrans = button->transform();
    pop->Content = TextKey("LifeFullHintDesc");
    pop->Translate = true;
    ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload<PopParam>(pop)});
}

// The id is taken by value: RefreshList below replaces the click handler that holds the mail it
// came from, and the routine can outlive its caller.
engine::Coroutine FreeLivesWindowView::ClaimRoutine(std::string mailId, engine::WeakRef<engine::RectTransform> heartRect) {
    // The mail leaves the adapter's list at once; its server round trip runs on by itself.
    Pool<CoroutineRunner>::Get()->Run(BackendSession::GetInstance().CompleteEmail(mailId, "", false), false);
    // Has to come after the mail's completion has started, or the claimed mail would be listed
    // again with a working button. The heart's start still fits the tapped place, as a row's
    // position depends on its index and not on its mail.
    RefreshList();
    co_await FlyHeartRoutine(heartRect);
}

// Adds exactly one life on either path through it: at once without a target, or after the flight.
// A missing heart only skips the animation.
engine::Coroutine FreeLivesWindowView::FlyHeartRoutine(engine::WeakRef<engine::RectTransform> heartRect) {
    engine::WeakRef<FreeLivesWindowView> self = this;
    engine::RectTransform* fly = GetFlyHeartRect();
    engine::RectTransform* from = heartRect.Get();
    engine::Vector3 targetPos{0, 0, 0};
    engine::Vector2 targetSize{0, 0};
    // Without a counter to fly to, the life the mail brought is added at once.
    if (!fly || !from || !GetLifeTarget(targetPos, targetSize)) {
        AddGivenLife();
        co_return;
    }
    // The row and the counter belong to different windows, so both ends go through screen
    // coordinates into the local space of the rect that holds the flying hearts.
    const engine::Vector3 startScreen = GameUtil::WorldToScreenPos(GetCanvas(), from);
    const engine::Vector2 start = fly->ScreenPointToLocal({startScreen.x, startScreen.y});
    const engine::Vector3 startScale = from->LocalScale();
    // Blocked only after the early exit, which has no matching unblock. Without the block, a
    // second tap in flight at 4 of 5 lives would also pass the check, as the count still reads 4.
    if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
    const engine::Vector2 dest = fly->ScreenPointToLocal({targetPos.x, targetPos.y});

    engine::RectTransform* heart = GetHeart();
    if (heart) {
        heart->SetAnchoredPosition(start);
        heart->SetLocalScale(startScale);
        const engine::Vector2 own = heart->Size();
        // The smaller ratio makes the heart fit inside the counter with its proportions kept: a
        // 120 by 125 heart and a 60 by 50 counter give min(0.5, 0.4) = 0.4. A heart without a size
        // keeps scale 1 and avoids a division by zero.
        const float scale = own.x > 0 && own.y > 0 ? std::min(targetSize.x / own.x, targetSize.y / own.y) : 1.0f;
        BezierMoveData move(heart);
        move.Src = start;
        move.Dest = dest;
        move.ControlOffset = 0;
        move.MoveSpeed = 0;
        move.MoveTime = FlySeconds;
        move.AnimType = engine::Ease::OutSine;
        move.HeadFor = false;
        move.ForUI = true;
        auto flight = engine::Tweens::CreateSequence();
        flight->Append(GameUtil::BezierMove(move));
        // Joined to the move with the same time and easing, so the heart reaches its final size
        // just as it arrives.
        flight->Join(engine::Tweens::Scale(heart, {scale, scale, scale}, FlySeconds)->SetEase(engine::Ease::OutSine));
        co_await flight->AwaitCompletion();
    }
    // The window may have gone during the flight, and its pool with it, so the heart is handed
    // back only through the weak reference.
    if (FreeLivesWindowView* view = self.Get()) view->ReleaseHeart(heart);
    // This and the added life don't depend on the window: the mail is already claimed and the
    // input block is global, so both must be settled even if it has closed.
    if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
    AddGivenLife();
}

TopWidget* FreeLivesWindowView::GetLifeTarget(engine::Vector3& screenPos, engine::Vector2& size) {
    // Zeroed first, so that a null return leaves both outputs at zero.
    screenPos = {0, 0, 0};
    size = {0, 0};
    // A closed main window keeps its view, but its counter is not on the screen.
    auto* main = UIMgr::GetInstance().IsUIOpen(UIId::Main) ? UIMgr::GetInstance().GetView<MainView>(UIId::Main) : nullptr;
    // The cast gives null when the page is missing or of another type, and the checks below pass
    // that on as "no target".
    auto* home = main ? dynamic_cast<MainHomePage*>(main->GetPage(MainView::HomeTab)) : nullptr;
    TopWidget* bar = home ? home->GetTopWidget() : nullptr;
    engine::GameObject* lives = bar ? bar->GetLifeGo() : nullptr;
    if (!lives) return nullptr;
    screenPos = GameUtil::WorldToScreenPos(main->GetCanvas(), lives->transform());
    const engine::RectTransform* rect = engine::RectTransform::Of(lives->transform());
    const engine::Vector3 scale = rect->LocalScale();
    // The rect's size leaves out its own scale, so it is multiplied in: 80 by 80 at scale 0.5
    // counts as 40 by 40.
    size = {rect->Size().x * scale.x, rect->Size().y * scale.y};
    return bar;
}

// Takes the oldest pooled heart, dropping entries whose object has been destroyed, and makes a new
// one when none is left. The result is null if the template can't be made.
engine::RectTransform* FreeLivesWindowView::GetHeart() {
    while (!heartPool_.empty()) {
        engine::RectTransform* heart = heartPool_.front().Get();
        heartPool_.pop_front();
        if (!heart) continue;
        heart->gameObject()->SetActive(true);
        return heart;
    }
    engine::GameObject* made = GameUtil::InstantiateTemplate(PrefabName::UI_FREE_LIVES_FLY_HEART, GetFlyHeartRect());
    return made ? engine::RectTransform::Ensure(made) : nullptr;
}

void FreeLivesWindowView::ReleaseHeart(engine::RectTransform* heart) {
    if (!heart) return;
    // A heart listed twice could be handed to two flights at once, so a repeated release changes
    // nothing.
    for (const auto& pooled : heartPool_)
        if (pooled.Get() == heart) return;
    heartPool_.emplace_back(heart);
    heart->gameObject()->SetActive(false);
}

}  // namespace game
