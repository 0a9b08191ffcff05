// The row views of the rank lists: the cup race's (CupRankNodes.h) and the graduate event's, which
// shows nothing until the graduate windows give it its template.
#pragma once

#include <string>
#include <vector>

#include "game/core/PropType.h"
#include "game/events/windows/CupRankNodes.h"
#include "game/events/windows/IRankCell.h"

namespace game {

class GraduateRankNode : public IRankCell {
public:
    engine::RectTransform* GetRect() override { return nullptr; }
    void SetMaskable(bool /*maskable*/) override {}
    // As the cup row with the round count and one award (type None: no award icon).
    virtual void SetRow(int /*place*/, int /*portraitId*/, const std::string& /*userId*/, const std::string& /*name*/,
                        bool /*gold*/, int /*rounds*/, const PropConfig& /*award*/, bool /*isMe*/) {}
};

}  // namespace game
