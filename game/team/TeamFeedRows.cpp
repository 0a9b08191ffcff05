/*
 * Turns team messages into visible feed rows. A row is set up once by `Init`, after which `SetMsg`
 * can be called again and again: it stores a copy of the message and redraws from it, and
 * `RefreshTime` later redraws from that copy without a new message. Chat rows resize to fit their
 * text, so their `GetHeight` has to be read after `SetMsg`, while help and notice rows keep the
 * height measured in `Init`. Chat and help rows share the name and portrait drawing of
 * `FeedRowBase`.
 */
#include "game/team/TeamFeedRows.h"

#include <cmath>
#include <cstdint>

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/Utf8.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/TextLookup.h"
#include "game/core/ZEventListener.h"
#include "game/team/TeamNotice.h"
#include "game/ui/widgets/TeamTexts.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// Oversized extent given to a label before it is measured, so that its current rect does not limit
// the preferred size.
constexpr float MeasureSize = 1000;

engine::RectTransform* RectOf(engine::Component* c) { return c ? engine::RectTransform::Of(c->transform()) : nullptr; }

double AgeOf(const TeamMsg& message) { return (engine::DateTime::UtcNow() - message.SendTime).TotalSeconds(); }

void SetTime(engine::RichText* label, const TeamMsg& message) {
    if (!label) return;
    const std::string age = FeedTexts::AgeText(AgeOf(message));
    // Without an age the label is cleared, because a reused row may still hold the time of its
    // previous message.
    if (age.empty()) {
        label->SetText("");
        return;
    }
    LocalizationMgr::SetLocalizedFormat(label, "TeamMsgTime", false, age);
}

}  // namespace

std::string FeedTexts::ShownChat(std::string_view content) {
    // The cut comes before the escaping, so the limit counts the characters as written and cannot
    // split an escape sequence.
    return engine::EscapeRichText(engine::Utf8::Truncate(content, ChatMaxChars));
}

std::string FeedTexts::AgeText(double ageSeconds) {
    // Written as a negated comparison so that NaN also ends here.
    if (!(ageSeconds > 60)) return {};
    const auto s = static_cast<std::int64_t>(std::floor(ageSeconds));
    // 90000 s is 1 day and 1 hour: 90000 / 86400 = 1, and the remaining 3600 s make 1 hour.
    if (s >= 86400)
        return TextLookup::Format("CommonTimeDayHourDesc", static_cast<int>(s / 86400), static_cast<int>(s % 86400 / 3600)) + " ";
    // 125 s gives "2m 5s "; from one hour on the seconds are dropped, so 3725 s gives "1h 2m ".
    if (s < 3600) return std::to_string(s / 60) + "m " + std::to_string(s % 60) + "s ";
    return std::to_string(s / 3600) + "h " + std::to_string(s % 3600 / 60) + "m ";
}

// ---- FeedRowBase ----

void FeedRowBase::BindBase(engine::Transform* root, engine::RectTransform* portraitParent) {
    root_ = engine::RectTransform::Of(root);
    if (PortraitNode* portrait = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, portraitParent)) {
        portrait->SetRaycastAndMask(false, false);
        engine::RectTransform::Of(portrait->transform())->SetAnchoredPosition({0, 0});
        portrait_ = portrait;
    }
}

void FeedRowBase::PlaceRow(engine::Vector2 pos) {
    // The x of the requested position is ignored; rows stay at x 0 and differ in height only.
    if (engine::RectTransform* root = root_.Get()) root->SetAnchoredPosition({0, pos.y});
}

void FeedRowBase::ShowSender(engine::Text* plain, UIOutlineEffect* goldEffect, const TeamMsg& message, bool gold) {
    const std::string name = TeamTexts::PlainName(message.SenderNickName);
    // The plain and the gold label take turns. Both are switched on every call because a reused
    // row may change from one to the other.
    ShowNode(plain, !gold);
    ShowNode(goldEffect, gold);
    if (gold) {
        if (goldEffect) goldEffect->SetText(name);
    } else if (plain) {
        plain->SetText(name);
    }
    if (PortraitNode* portrait = portrait_.Get()) {
        portrait->SetPortrait(message.MsgParam.PortraitId);
        portrait->SetGoldBorder(gold);
    }
}

// ---- TeamChatNode ----

void TeamChatNode::Init(const ListenerGetter&) {
    // The bindings come first, since the getters below read them.
    BindRoot();
    BindBase(transform(), GetPortraitPosRect());
    engine::RectTransform* root = root_.Get();
    engine::RectTransform* content = RectOf(GetContentTmpu());
    // Height of the row around its text, taken from the template. It must be measured before the
    // first `SetMsg`, which resizes both rects. A row of 140 with a text of 60 leaves a margin of
    // 80, so a text of 90 later makes the row 170 high.
    if (root && content) textMargin_ = root->Size().y - content->Size().y;
}

void TeamChatNode::SetMsg(const TeamMsg& message, bool gold) {
    message_ = message;
    gold_ = gold;
    ShowSender(GetNameTxt(), GetGoldNameEffect(), message_, gold_);
    RefreshTime();
    float contentHeight = 0;
    if (engine::RichText* label = GetContentTmpu()) {
        engine::RectTransform* rect = RectOf(label);
        // The rect is made tall for measuring, then shrunk to the height the text needs at its
        // unchanged width.
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, MeasureSize);
        label->SetText(FeedTexts::ShownChat(message_.Content));
        contentHeight = label->PreferredHeight();
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, contentHeight);
    }
    if (engine::RectTransform* root = root_.Get())
        root->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, textMargin_ + contentHeight);
    // A message without an id shows the sync mark; one with an id hides it.
    ShowNode(GetSyncGo(), message_.Id.empty());
}

float TeamChatNode::GetHeight() const {
    engine::RectTransform* root = root_.Get();
    return root ? root->Size().y : 0;
}

void TeamChatNode::RefreshTime() { SetTime(GetTimeTmpu(), message_); }

// ---- TeamHelpNode ----

void TeamHelpNode::Init(const ListenerGetter& listenerGetter) {
    BindRoot();
    BindBase(transform(), GetPortraitPosRect());
    // `SetMsg` does not resize this row, so the template height holds for its whole life.
    if (engine::RectTransform* root = root_.Get()) height_ = root->Size().y;
    const auto listen = [&](engine::Component* button, std::function<void()> action) {
        if (!button) return;
        // The page may supply its own listener for a button; without a getter the default one is
        // used.
        ZEventListener* listener =
            listenerGetter ? listenerGetter(button->gameObject()) : ZEventListener::Get(button->gameObject());
        if (listener) listener->OnClick = std::move(action);
    };
    listen(GetHelpBtn(), [this] { GiveHelp(); });
    listen(GetHelpDisableBtn(), [this] { OnHelpedClick(); });
}

void TeamHelpNode::SetMsg(const TeamMsg& message, bool gold) {
    message_ = message;
    gold_ = gold;
    LayoutHeader();
    count_ = static_cast<int>(message_.HelpCur.size());
    // The empty bar starts at 0.114 and the rest is spread over 0.886: 2 of 5 gives 0.886 * 0.4 +
    // 0.114 = 0.4684, and 5 of 5 gives 1. A maximum of 0 or less shows a full bar and avoids the
    // division.
    const float fill = message_.HelpMax <= 0 ? 1.0f : 0.886f * static_cast<float>(count_) / static_cast<float>(message_.HelpMax) + 0.114f;
    if (engine::Image* bar = GetHelpPro()) bar->SetFillAmount(fill);
    if (engine::RichText* label = GetHelpProTmpu())
        label->SetText(std::to_string(count_) + "/" + std::to_string(message_.HelpMax));
    // At most one of the two buttons is visible, and neither on the player's own request.
    ShowNode(GetHelpBtn(), !message_.IsMe && !message_.HasHelped);
    ShowNode(GetHelpDisableBtn(), !message_.IsMe && message_.HasHelped);
}

void TeamHelpNode::LayoutHeader() {
    // Lays out the name and, to its right, the request text, shrinking the latter when both do not
    // fit in `HeaderWidth`. It works from the stored message, so it can be repeated at any time
    // after `SetMsg`.
    ShowSender(GetNameTxt(), GetGoldNameEffect(), message_, gold_);
    engine::Text* name = gold_ ? GetGoldNameTxt() : GetNameTxt();
    engine::RectTransform* nameRect = RectOf(name);
    float nameRight = 0, nameY = 0, nameHeight = 0;
    if (name && nameRect) {
        nameRect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, MeasureSize);
        const std::string shown = TeamTexts::PlainName(message_.SenderNickName);
        if (gold_) {
            if (UIOutlineEffect* effect = GetGoldNameEffect()) effect->SetText(shown);
        } else {
            name->SetText(shown);
        }
        const float width = name->PreferredWidth();
        nameRect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
        if (gold_)
            if (UIOutlineEffect* effect = GetGoldNameEffect()) effect->SetText(shown);  // the effect fits the new size
        const float scaled = width * nameRect->LocalScale().x;
        // Right edge of the name as drawn: the pivot's position plus the share of the scaled width
        // that lies to the right of the pivot.
        nameRight = nameRect->AnchoredPosition().x + (1 - nameRect->Pivot().x) * scaled;
        nameY = nameRect->AnchoredPosition().y;
        nameHeight = nameRect->Size().y;
        // A name 120 wide leaves 400 - 120 - 5 = 275. A request text of 300 is then scaled by 275
        // / 300, about 0.92, while one of 200 keeps scale 1.
        const float room = HeaderWidth - scaled - 5;
        if (engine::RichText* desc = GetRequestDescTmpu()) {
            engine::RectTransform* rect = RectOf(desc);
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, MeasureSize);
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, nameHeight);
            LocalizationMgr::SetLocalizedText(desc, "TeamRequestLifeDesc");
            const float descWidth = desc->PreferredWidth();
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, descWidth);
            const float scale = descWidth > room && descWidth > 0 ? room / descWidth : 1.0f;
            rect->SetLocalScale({scale, scale, 1});
            // The pivot share of the scaled width is added so that the text's left edge, not its
            // pivot, lies 5 units after the name.
            rect->SetAnchoredPosition({nameRight + 5 + rect->Pivot().x * descWidth * scale, nameY});
        }
    }
    ShowNode(GetSyncGo(), message_.Id.empty());
}

float TeamHelpNode::GetHeight() const { return height_; }

void TeamHelpNode::RefreshTime() {
    // This row shows no age. The fixed labels below are set here and not in `SetMsg`, so a new row
    // needs this call too before its texts are complete.
    LayoutHeader();
    LocalizationMgr::SetLocalizedText(GetHelpProDescTmpu(), "TeamReceiveLifeDesc");
    LocalizationMgr::SetLocalizedText(GetHelpTmpu(), "TeamGiveLifeBtn");
    LocalizationMgr::SetLocalizedText(GetHelpDisableTmpu(), "TeamGiveLifeBtn");
}

void TeamHelpNode::GiveHelp() {
    GameUtil::PlayClickFeedback();
    // A full request is refused here, before the page is asked to run the gift.
    if (count_ >= message_.HelpMax) {
        GameLog::LogError("已经达到上限");
        return;
    }
    if (OnGive) OnGive(message_.Id);
}

void TeamHelpNode::OnHelpedClick() {
    GameUtil::PlayClickFeedback();
    // The button shown after helping still takes clicks and answers with a notice.
    ShowTeamNotice(transform(), TextKey("TeamChatHelped"));
}

// ---- TeamNoticeNode ----

void TeamNoticeNode::Init(const ListenerGetter&) {
    BindRoot();
    // The root is set directly instead of through `BindBase`, because a notice has no portrait.
    root_ = engine::RectTransform::Of(transform());
    if (engine::RectTransform* root = root_.Get()) height_ = root->Size().y;
}

void TeamNoticeNode::SetMsg(const TeamMsg& message, bool) {
    message_ = message;
    RefreshNotice();
}

float TeamNoticeNode::GetHeight() const { return height_; }

void TeamNoticeNode::RefreshNotice() {
    engine::RichText* label = GetNoticeTmpu();
    if (!label) return;
    switch (message_.MsgType) {
        case TeamMsgType::Join:
            LocalizationMgr::SetLocalizedFormat(label, "TeamMsgJoin", false, TeamTexts::ShownName(message_.SenderNickName));
            break;
        case TeamMsgType::Leave:
            LocalizationMgr::SetLocalizedFormat(label, "TeamMsgLeave", false, TeamTexts::ShownName(message_.SenderNickName));
            break;
        case TeamMsgType::Kick:
            // A removal names the member who was removed, not the sender of the message.
            LocalizationMgr::SetLocalizedFormat(label, "TeamMsgKick", false,
                                                TeamTexts::ShownName(message_.KickMemberNickName));
            break;
        // Other message types leave the label's text as it is.
        default:
            break;
    }
}

// ---- TeamShowCoinAward ----

void TeamShowCoinAward::SetCount(int n) {
    if (engine::RichText* label = GetCntTmpu()) label->SetText("+" + std::to_string(n));
}

void RegisterTeamFeedComponents() {
    // The strings are the names by which templates refer to these classes, so a renamed class must
    // keep its string in step with the template. The self rows are registered separately because
    // they differ in the kind they report.
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<TeamChatNode>("TeamChatNode");
    registry.Register<TeamChatSelfNode>("TeamChatSelfNode");
    registry.Register<TeamHelpNode>("TeamHelpNode");
    registry.Register<TeamHelpSelfNode>("TeamHelpSelfNode");
    registry.Register<TeamNoticeNode>("TeamNoticeNode");
    registry.Register<TeamShowCoinAward>("TeamShowCoinAward");
}

}  // namespace game
