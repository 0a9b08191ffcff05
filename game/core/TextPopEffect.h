// TextPopEffect: on a press of the Space key its label's characters pop up one after another:
// each starts at nothing, swells to 1.5 in 0.1 s, settles to 0.8 in 0.2 s and to 1 in 0.1 s, the
// next one 0.05 s later; blanks are skipped. A press during a run is ignored; the characters keep
// their last scale (1 at the end of a run).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sequence;
class Text;
}  // namespace engine

namespace game {

class TextPopEffect : public engine::Cloneable<TextPopEffect> {
public:
    TextPopEffect() = default;
    TextPopEffect(const TextPopEffect& other) : engine::Cloneable<TextPopEffect>(other) {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool Running() const { return running_; }

    // Scales one character of the label about its own centre.
    static void ScaleCharacter(engine::Text& label, int index, float scale);

private:
    void Run();

    engine::WeakRef<engine::Text> label_;
    std::shared_ptr<engine::Sequence> sequence_;
    bool running_ = false;
};

}  // namespace game
