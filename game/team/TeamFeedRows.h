// The rows of the team feed on the team tab (TeamPage) and the floating coin label of a gift:
//   TeamChatNode / TeamChatSelfNode   a chat message of another member / of the player
//   TeamHelpNode / TeamHelpSelfNode   a life request of another member / of the player
//   TeamNoticeNode                    a member joined, left or was removed
//   TeamShowCoinAward                 the "+2" that rises over the give button
// Texts from other players (names, chat) are shown literally: plain labels get the name as written,
// rich-text labels get it escaped (TeamTexts, FeedTexts).
#pragma once

#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/UIOutlineEffect.h"
#include "game/services/QuillmarkDefine.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/PortraitNode.h"

namespace game {

class ZEventListener;

enum class TeamMsgCellKind { Help = 0, HelpSelf = 1, Notice = 2, Chat = 3, ChatSelf = 4 };

namespace FeedTexts {
// Longest chat text a row shows (the chat input's limit).
inline constexpr std::size_t ChatMaxChars = 150;
// A received chat text as a rich-text label shows it literally.
std::string ShownChat(std::string_view content);
// "{d}d {h}h ", "{m}m {s}s " or "{h}h {m}m " for whole seconds; ages of at most 60 s (and
// messages from the future) have no age text: empty.
std::string AgeText(double ageSeconds);
}  // namespace FeedTexts

// A feed row: the page binds it once and then shows message after message in it.
class ITeamMsgCell {
public:
    using ListenerGetter = std::function<ZEventListener*(engine::GameObject*)>;
    virtual ~ITeamMsgCell() = default;
    virtual void Init(const ListenerGetter& listenerGetter) = 0;
    virtual TeamMsgCellKind GetKind() const = 0;
    virtual void SetPosition(engine::Vector2 pos) = 0;
    virtual void SetMsg(const TeamMsg& message, bool gold) = 0;
    virtual float GetHeight() const = 0;
    virtual engine::RectTransform* GetRect() const = 0;
    virtual void RefreshTime() = 0;
    virtual engine::GameObject* Node() const = 0;
};

// clang-format off
#define TRAYFALL_TEAM_CHAT_NODE_BINDINGS(X) \
    X(NameTxt, engine::Text, "bg_img/name_txt") \
    X(GoldNameTxt, engine::Text, "bg_img/gold_name_txt") \
    X(GoldNameEffect, UIOutlineEffect, "bg_img/gold_name_txt") \
    X(ContentTmpu, engine::RichText, "bg_img/content_tmpu") \
    X(TimeTmpu, engine::RichText, "bg_img/time_tmpu") \
    X(SyncGo, engine::GameObject, "bg_img/sync_go") \
    X(PortraitPosRect, engine::RectTransform, "portrait_pos_rect")

#define TRAYFALL_TEAM_HELP_NODE_BINDINGS(X) \
    X(NameTxt, engine::Text, "bg/name_txt") \
    X(GoldNameTxt, engine::Text, "bg/gold_name_txt") \
    X(GoldNameEffect, UIOutlineEffect, "bg/gold_name_txt") \
    X(RequestDescTmpu, engine::RichText, "bg/request_desc_tmpu") \
    X(HelpPro, engine::Image, "bg/help_pro_bg/help_pro") \
    X(HelpProTmpu, engine::RichText, "bg/help_pro_bg/help_pro_tmpu") \
    X(HelpProDescTmpu, engine::RichText, "bg/help_pro_bg/help_pro_desc_tmpu") \
    X(HelpBtn, engine::Button, "bg/help_btn") \
    X(HelpTmpu, engine::RichText, "bg/help_btn/help_tmpu") \
    X(HelpDisableBtn, engine::Button, "bg/help_disable_btn") \
    X(HelpDisableTmpu, engine::RichText, "bg/help_disable_btn/help_disable_tmpu") \
    X(SyncGo, engine::GameObject, "bg/sync_go") \
    X(PortraitPosRect, engine::RectTransform, "portrait_pos_rect")

#define TRAYFALL_TEAM_NOTICE_NODE_BINDINGS(X) \
    X(NoticeTmpu, engine::RichText, "notice_tmpu")

#define TRAYFALL_TEAM_SHOW_COIN_AWARD_BINDINGS(X) \
    X(CoinImg, engine::Image, "coin_img") \
    X(CntTmpu, engine::RichText, "cnt_tmpu")
// clang-format on

#define TRAYFALL_TEAM_FEED_REFS(Name, Bindings)                  \
    class Name : public engine::Behaviour {                      \
        TRAYFALL_UI_BINDINGS(Bindings)                           \
    public:                                                      \
        void BindRoot() { InitBindings(transform()); }           \
        void OnDestroy() override { ClearBindings(); }           \
    };
TRAYFALL_TEAM_FEED_REFS(TeamChatNodeViewRefs, TRAYFALL_TEAM_CHAT_NODE_BINDINGS)
TRAYFALL_TEAM_FEED_REFS(TeamHelpNodeViewRefs, TRAYFALL_TEAM_HELP_NODE_BINDINGS)
TRAYFALL_TEAM_FEED_REFS(TeamNoticeNodeViewRefs, TRAYFALL_TEAM_NOTICE_NODE_BINDINGS)
TRAYFALL_TEAM_FEED_REFS(TeamShowCoinAwardViewRefs, TRAYFALL_TEAM_SHOW_COIN_AWARD_BINDINGS)
#undef TRAYFALL_TEAM_FEED_REFS

// Shared by the rows: the root rect, placing it and the portrait below portrait_pos_rect.
class FeedRowBase {
protected:
    void BindBase(engine::Transform* root, engine::RectTransform* portraitParent);
    void PlaceRow(engine::Vector2 pos);
    void ShowSender(engine::Text* plain, UIOutlineEffect* goldEffect, const TeamMsg& message, bool gold);
    engine::WeakRef<engine::RectTransform> root_;
    engine::WeakRef<PortraitNode> portrait_;
};

class TeamChatNode : public TeamChatNodeViewRefs, public ITeamMsgCell, protected FeedRowBase {
public:
    void Init(const ListenerGetter& listenerGetter) override;
    TeamMsgCellKind GetKind() const override { return TeamMsgCellKind::Chat; }
    void SetPosition(engine::Vector2 pos) override { PlaceRow(pos); }
    void SetMsg(const TeamMsg& message, bool gold) override;
    float GetHeight() const override;
    engine::RectTransform* GetRect() const override { return root_.Get(); }
    void RefreshTime() override;
    engine::GameObject* Node() const override { return gameObject(); }
    PortraitNode* GetPortrait() const { return portrait_.Get(); }

private:
    TeamMsg message_;
    bool gold_ = false;
    float textMargin_ = 0;
};

class TeamChatSelfNode : public TeamChatNode {
public:
    TeamMsgCellKind GetKind() const override { return TeamMsgCellKind::ChatSelf; }
};

class TeamHelpNode : public TeamHelpNodeViewRefs, public ITeamMsgCell, protected FeedRowBase {
public:
    static constexpr float HeaderWidth = 400;

    // Gives a life to the request shown; the page runs the gift.
    std::function<void(const std::string& msgId)> OnGive;

    void Init(const ListenerGetter& listenerGetter) override;
    TeamMsgCellKind GetKind() const override { return TeamMsgCellKind::Help; }
    void SetPosition(engine::Vector2 pos) override { PlaceRow(pos); }
    void SetMsg(const TeamMsg& message, bool gold) override;
    float GetHeight() const override;
    engine::RectTransform* GetRect() const override { return root_.Get(); }
    void RefreshTime() override;
    engine::GameObject* Node() const override { return gameObject(); }
    void GiveHelp();
    void OnHelpedClick();
    PortraitNode* GetPortrait() const { return portrait_.Get(); }
    const TeamMsg& Message() const { return message_; }

private:
    void LayoutHeader();

    TeamMsg message_;
    bool gold_ = false;
    int count_ = 0;
    float height_ = 0;
};

class TeamHelpSelfNode : public TeamHelpNode {
public:
    TeamMsgCellKind GetKind() const override { return TeamMsgCellKind::HelpSelf; }
};

class TeamNoticeNode : public TeamNoticeNodeViewRefs, public ITeamMsgCell, protected FeedRowBase {
public:
    void Init(const ListenerGetter& listenerGetter) override;
    TeamMsgCellKind GetKind() const override { return TeamMsgCellKind::Notice; }
    void SetPosition(engine::Vector2 pos) override { PlaceRow(pos); }
    void SetMsg(const TeamMsg& message, bool gold) override;
    float GetHeight() const override;
    engine::RectTransform* GetRect() const override { return root_.Get(); }
    void RefreshTime() override { RefreshNotice(); }
    engine::GameObject* Node() const override { return gameObject(); }

private:
    void RefreshNotice();
    TeamMsg message_;
    float height_ = 0;
};

class TeamShowCoinAward : public TeamShowCoinAwardViewRefs {
public:
    void SetCount(int n);
};

// The row and award components their templates name.
void RegisterTeamFeedComponents();

}  // namespace game
