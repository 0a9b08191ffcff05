// InputBlock: one hold on the UI input block for as long as it lives. Frame tasks of the level
// play keep one across their waits, so a task stopped half-way (a state change or a new level end
// stops them) never leaves the input blocked. Internal to game/match.
#pragma once

#include "game/match/MatchHost.h"

namespace game {

class InputBlock {
public:
    InputBlock() { MatchHost::GetInstance().BlockInput(); }
    ~InputBlock() { Release(); }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    void Release() {
        if (!held_) return;
        held_ = false;
        MatchHost::GetInstance().UnblockInput();
    }

private:
    bool held_ = true;
};

}  // namespace game
