/*
 * Plays a staggered pop on the characters of a label when Space is pressed. Update polls for the
 * key and for the end of the run, and Run builds one sequence holding three tweens per visible
 * character. The sequence outlives the call to Run, so its callbacks own or weakly hold what they
 * touch.
 */
#include "game/core/TextPopEffect.h"

#include "engine/input/Input.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace game {

void TextPopEffect::Start() { label_ = GetComponent<engine::Text>(); }

void TextPopEffect::Update() {
    // The finished run is cleared before the key is read, so a press in this same frame can start
    // the next one.
    if (running_ && (!sequence_ || !sequence_->IsActive())) {
        running_ = false;
        sequence_.reset();
    }
    if (!running_ && engine::Input::GetKeyDown(engine::Key::Space)) Run();
}

void TextPopEffect::OnDestroy() {
    // Moving the sequence out first leaves the member empty before Kill runs.
    if (auto sequence = std::move(sequence_)) sequence->Kill();
}

void TextPopEffect::ScaleCharacter(engine::Text& label, int index, float scale) { label.SetCharacterScale(index, scale); }

void TextPopEffect::Run() {
    engine::Text* label = label_.Get();
    if (!label) return;
    running_ = true;
    sequence_ = engine::Tweens::CreateSequence();
    sequence_->SetTarget(gameObject());
    engine::WeakRef<engine::Text> weak = label_;
    float t = 0;
    int index = 0;
    for (const engine::TextLine& line : label->Layout().Lines)
        for (const engine::TextGlyph& glyph : line.Glyphs) {
            // Blanks use up an index but no time, so the index keeps matching the glyph's place in
            // the layout while the stagger stays even.
            const int c = index++;
            if (glyph.Codepoint == U' ' || glyph.Codepoint == U'\t' || glyph.Codepoint == 0x3000) continue;
            ScaleCharacter(*label, c, 0);
            // The tweens of one character share this value; the lambdas copy the pointer, which
            // keeps it alive after Run returns.
            auto factor = std::make_shared<float>(0.0f);
            auto step = [&](float at, float to, float seconds, engine::Ease ease) {
                auto tween = engine::Tweens::To([factor] { return *factor; }, [factor](float v) { *factor = v; }, to,
                                                seconds);
                tween->SetEase(ease);
                tween->OnUpdate([weak, c, factor] {
                    if (engine::Text* text = weak.Get()) ScaleCharacter(*text, c, *factor);
                });
                sequence_->Insert(at, tween);
            };
            // The third visible character has t = 0.1: it swells until 0.2 s, settles until 0.4 s
            // and ends at 0.5 s.
            step(t, 1.5f, 0.1f, engine::Ease::OutCubic);
            step(t + 0.1f, 0.8f, 0.2f, engine::Ease::InOutCubic);
            step(t + 0.3f, 1.0f, 0.1f, engine::Ease::InCubic);
            t += 0.05f;
        }
}

}  // namespace game
