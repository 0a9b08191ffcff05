// A gold-portrait privilege that a test switches on and off through a flag it owns.
#pragma once

#include "game/meta/GoldPortraitPrivilege.h"

namespace homeviews {

class SwitchedPrivilege : public game::GoldPortraitPrivilege {
public:
    explicit SwitchedPrivilege(bool* on) : on_(on) {}
    bool IsActive() override { return *on_; }

private:
    bool* on_;
};

}  // namespace homeviews
