// The backend adapter's records that features read before the backend folder is built: the team
// feed's messages (the fields the home screen reads) and the mail kinds.
#pragma once

#include <string>

namespace game {

// The backend's message categories, same numbers.
enum class TeamMsgType : int { None = 0, Join = 1, Leave = 2, Kick = 3, Help = 4, Chat = 5, AddAdmin = 6, RemoveAdmin = 7, Welfare = 8 };

// The backend's mail categories; Trash is the local list of mails completed on this device.
enum class EmailType : int { None = 0, Normal = 1, LevelUp = 2, OrderRecover = 3, FeedbackAward = 4, GameNotify = 5, TeamGiveLife = 6, Trash = 999 };

// One message of the team feed.
struct TeamMsg {
    std::string Id;
    TeamMsgType MsgType = TeamMsgType::None;
    bool HasHelped = false;  // Help: the local player is among the helpers
    bool IsMe = false;       // the local player sent it
};

}  // namespace game
