// The row views of the cup race and graduate rank lists, as far as their data items reach them.
// Until the event windows give them their templates, a row shows nothing.
#pragma once

#include <string>
#include <vector>

#include "game/core/PropType.h"
#include "game/events/windows/IRankCell.h"

namespace game {

class CupRankNode : public IRankCell {
public:
    engine::RectTransform* GetRect() override { return nullptr; }
    void SetMaskable(bool /*maskable*/) override {}
    // The place, portrait, kept user id text, name, gold frame, cup count, the place's awards
    // (none: no award icon) and whether the row is the player's own.
    virtual void SetRow(int /*place*/, int /*portraitId*/, const std::string& /*userId*/, const std::string& /*name*/,
                        bool /*gold*/, int /*cups*/, const std::vector<PropConfig>* /*awards*/, bool /*isMe*/) {}
};

class GraduateRankNode : public IRankCell {
public:
    engine::RectTransform* GetRect() override { return nullptr; }
    void SetMaskable(bool /*maskable*/) override {}
    // As the cup row with the round count and one award (type None: no award icon).
    virtual void SetRow(int /*place*/, int /*portraitId*/, const std::string& /*userId*/, const std::string& /*name*/,
                        bool /*gold*/, int /*rounds*/, const PropConfig& /*award*/, bool /*isMe*/) {}
};

}  // namespace game
