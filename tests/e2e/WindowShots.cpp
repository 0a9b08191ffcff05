/*
 * Opens game windows one at a time in a running game, saves a PNG of each and judges both the
 * picture and the live widget tree behind it. ShotWindows picks the ids, NeutralArgs supplies
 * opening arguments, and ShootWindow opens, settles, pictures, checks and closes one window while
 * capturing the log. Results gather in a WindowShot, whose Problems take broken layout or failed
 * openings and whose Findings take softer remarks such as low contrast or missing art. Rectangles
 * come from the widgets in screen coordinates and must pass through PictureRect before they are
 * compared with pixels. WriteContactSheet finally tiles the finished shots into one image.
 */
#include "tests/e2e/WindowShots.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameUtil.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PrefKey.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIConfigTable.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/GuideHand.h"
#include "game/views/level/GameGoalNode.h"
#include "game/views/level/GameScreenView.h"
#include "game/views/level/GuideEntityWindowView.h"
#include "game/views/level/GuideGoalWindowView.h"
#include "game/views/level/GuidePrePropWindowView.h"
#include "game/views/level/GuidePropWindowView.h"
#include "game/views/level/GuideWindowCommon.h"

namespace e2e {

namespace {

using game::UIId;

// The level's own screen and what only the editor or a developer build opens.
bool LeftOut(UIId id) {
    switch (id) {
        case UIId::Game:
        case UIId::Main:
        case UIId::Background:
        case UIId::DebugInfo:
        case UIId::Debug:
        case UIId::Editor:
        case UIId::EditorEntitySelect:
        case UIId::EditorAllEntitySprite:
        case UIId::EditorNotice:
        case UIId::AdjustEntity:
        case UIId::ShowFly: return true;
        default: return false;
    }
}

// What the player has already seen before the window is opened: the lava challenge's own guide,
// which dims the window on its first opening, is a tutorial of its own.
void Prepare(UIId id) {
    // The flag goes into the local store, so it has to be set before the window opens; nothing
    // here takes it back afterwards.
    if (id == UIId::LavaActivity) game::LocalStore::SetBool(game::PrefKey::LavaActivityGuideState, true);
}

// Walks up from the node and puts each parent's name in front, stopping before the root, so a
// Close under Panel under the root gives "Panel/Close" and the root itself gives an empty string.
// Check relies on the slash-separated form to tell whether one button lies inside another.
std::string PathOf(engine::Transform* node, engine::Transform* root) {
    std::string path;
    for (engine::Transform* t = node; t && t != root; t = t->Parent())
        path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Matches anywhere in the object's name and in any case, so "SubTitle" counts as well; the second
// spelling catches objects named with a double t.
bool IsTitle(const std::string& name) {
    const std::string n = Lower(name);
    return n.find("title") != std::string::npos || n.find("tittle") != std::string::npos;
}

// Relative luminance of a colour (sRGB), as the contrast ratio of readable text is measured.
float Luminance(const engine::Color& c) {
    // Undoes the sRGB curve, linear near black and a power above it, before the channels are
    // weighted. White gives 1 and black 0, while a mid grey of 0.5 gives only about 0.21.
    const auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The colour most of the rectangle's pixels have (what the text lies on).
std::optional<engine::Color> BackgroundOf(const engine::Image2D& shot, const engine::Rect& r) {
    // The rectangle is cut to the picture before any pixel is read, so a label partly off the
    // screen is judged by its visible part. Anything under 4 pixels in either direction gives no
    // answer.
    const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(shot.Width(), static_cast<int>(r.XMax()));
    const int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(shot.Height(), static_cast<int>(r.YMax()));
    if (x1 - x0 < 4 || y1 - y0 < 4) return std::nullopt;
    std::map<int, std::pair<int, engine::Color>> counts;
    // Every second pixel in both directions is enough for a majority vote and costs a quarter of
    // the reads.
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const engine::Color c = shot.GetPixel(x, y);
            // Channels are reduced to 16 steps and packed into one key, so slight shading falls
            // into the same bucket: (1, 0.5, 0) becomes 15, 7, 0 and the key 3952. The slot keeps
            // the last real colour seen, not the rounded one, for the contrast sum.
            auto& slot = counts[static_cast<int>(c.r * 15) << 8 | static_cast<int>(c.g * 15) << 4 | static_cast<int>(c.b * 15)];
            ++slot.first;
            slot.second = c;
        }
    // The size test above guarantees at least one sample, so the iterator can be dereferenced. On
    // a tie the lowest key wins, which is the darker red first.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    return most->second.second;
}

// Eight characters hold the hash, six digits and the terminator; the clamp keeps each channel at
// two digits so that the text fits. A channel of 0.5 rounds to 128 and prints as 80.
std::string Hex(const engine::Color& c) {
    char text[8];
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// A string that reads as the name of a sprite, an animation or a resource rather than words.
bool LooksLikeResourceName(const std::string& text) {
    // Matches the whole string only: all-capital or all-lowercase words joined by underscores, or
    // a single name with one of the listed extensions. "PLAY_NOW" and "icon.png" match, while
    // "PLAY", "Play_Now" and anything with a space do not. The expression is static so that it is
    // compiled once.
    static const std::regex name(R"(^([A-Z0-9]+(_[A-Z0-9]+)+|[a-z0-9]+(_[a-z0-9]+)+|[A-Za-z0-9_]+\.(png|json|wav|anim))$)");
    return std::regex_match(text, name);
}

// Skin pieces are a button's body, not a picture that tells what it does.
bool IsSkinBody(const std::string& sprite) {
    // An rfind from position 0 is a starts-with test. An image without a sprite is a plain
    // coloured area and counts as body too.
    return sprite.empty() || sprite.rfind("ui_btn_", 0) == 0 || sprite.rfind("ui_panel_", 0) == 0 ||
           sprite.rfind("ui_bar_", 0) == 0 || sprite.rfind("ui_tab_", 0) == 0 || sprite.rfind("ui_badge_", 0) == 0;
}

// A button that shows a word or a picture somewhere on it.
bool ButtonSaysSomething(engine::Transform* button) {
    // Searches the button and its descendants with an explicit stack. An inactive node is dropped
    // before its children are pushed, so nothing hidden can speak for the button.
    std::vector<engine::Transform*> stack{button};
    while (!stack.empty()) {
        engine::Transform* node = stack.back();
        stack.pop_back();
        engine::GameObject* go = node->gameObject();
        if (!go->ActiveInHierarchy()) continue;
        for (int i = 0; i < node->ChildCount(); ++i) stack.push_back(node->GetChild(i));
        if (auto* text = go->GetComponent<engine::Text>(); text && text->Enabled() && !text->DisplayedText().empty())
            return true;
        // A nearly transparent image, with alpha of 0.1 or less, is often just a touch area and
        // does not count as a picture.
        if (auto* image = go->GetComponent<engine::Image>();
            image && image->Enabled() && image->GetColor().a > 0.1f && !IsSkinBody(image->SpriteName()))
            return true;
    }
    return false;
}

// The text an input field shows what the player typed in.
bool IsInputText(const engine::Text* text) {
    // The nearest input field above the text decides. Its placeholder is a different Text and
    // gives false, so Check still reports an empty placeholder.
    for (engine::Transform* t = text->transform()->Parent(); t; t = t->Parent())
        if (auto* field = t->gameObject()->GetComponent<engine::InputField>()) return field->TextComponent() == text;
    return false;
}

// One pixel of tolerance on each side absorbs rounding in the layout.
bool Encloses(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.XMax() <= outer.XMax() + 1 &&
           inner.YMax() <= outer.YMax() + 1;
}

// Wholly on the screen and inside the viewport of every scroll list it lies in.
bool InFullView(engine::Transform* node, const engine::Rect& r, const engine::Rect& screen) {
    // Nested lists are all tested, since a label can lie inside the inner viewport while the outer
    // one clips it. The search begins at the parent, so a scroll list is not measured against its
    // own viewport.
    if (!Encloses(screen, r)) return false;
    for (engine::Transform* t = node->Parent(); t; t = t->Parent())
        if (auto* scroll = t->gameObject()->GetComponent<engine::ScrollRect>(); scroll && scroll->Viewport())
            if (!Encloses(PictureRect(*scroll->Viewport()), r)) return false;
    return true;
}

// Walks the active tree under root once, judging labels and buttons as it goes, then compares the
// collected buttons in pairs. The picture must have been taken from the same state of the tree,
// because positions are read from the live widgets and colours from the shot. A node in skip is
// left out together with everything beneath it.
void Check(engine::Transform* root, const engine::Image2D& shot, std::vector<std::string>& problems,
           std::vector<std::string>& findings, const std::vector<engine::Transform*>& skip = {}) {
    const engine::Rect screen{0, 0, static_cast<float>(shot.Width()), static_cast<float>(shot.Height())};
    std::vector<std::pair<std::string, engine::Rect>> buttons;
    std::vector<engine::Transform*> stack{root};
    while (!stack.empty()) {
        engine::Transform* node = stack.back();
        stack.pop_back();
        engine::GameObject* go = node->gameObject();
        if (!go->ActiveInHierarchy() || std::find(skip.begin(), skip.end(), node) != skip.end()) continue;
        for (int i = 0; i < node->ChildCount(); ++i) stack.push_back(node->GetChild(i));
        auto* rect = engine::RectTransform::Of(node);
        // Children were pushed already, so a node without a RectTransform is passed over while its
        // subtree is still checked.
        if (!rect) continue;
        const engine::Rect r = PictureRect(*rect);
        const std::string path = PathOf(node, root);
        if (auto* text = go->GetComponent<engine::Text>(); text && text->Enabled() && r.width > 4 && r.height > 4) {
            const std::string shown = text->DisplayedText();
            // An input field's own text is empty until the player types; its placeholder speaks.
            if (shown.empty() && !IsInputText(text)) problems.push_back("label '" + path + "' is empty");
            // Only a title in full view can be read from the pixels: one scrolled out of its list's
            // viewport, or off the screen, draws nothing by design.
            else if (!shown.empty() && IsTitle(go->Name()) && InFullView(node, r, screen) && !HoldsText(shot, r))
                problems.push_back("title '" + path + "' shows no text");
            if (!shown.empty()) {
                // The layout is compared with the rectangle's own size, not with its place in the
                // picture. Height gets 30 percent of leeway plus 2, so a rectangle 40 high accepts
                // a layout up to 54, while width gets only the 2.
                const engine::Vector2 size = rect->Size();
                const engine::TextLayout& layout = text->Layout();
                if (layout.Width > size.x + 2 || layout.Height > size.y * 1.3f + 2)
                    findings.push_back("label '" + path + "' runs outside its rectangle");
                if (LooksLikeResourceName(shown)) findings.push_back("label '" + path + "' shows the name '" + shown + "'");
                // Plain text only: an outline or a glow carries its own contrast; a label faded
                // out by its canvas group, or clipped by its list, shows nothing to read.
                const auto& runs = text->Layout().Runs;
                // A material on the label itself or on any single run is enough to leave the label
                // out of the contrast test.
                const bool styled = text->GetMaterial() || std::any_of(runs.begin(), runs.end(), [](const auto& run) {
                                        return !run.Style.MaterialName.empty();
                                    });
                // The label's alpha is multiplied by that of its canvas groups: 0.8 inside a group
                // at 0.5 gives 0.4 and is skipped as faded.
                if (!styled && text->GetColor().a * engine::CanvasGroup::GroupAlpha(go) > 0.5f && InFullView(node, r, screen))
                    if (const auto back = BackgroundOf(shot, r)) {
                        // The text's own colour is taken from the widget, but what lies behind it
                        // from the pixels, because the background may be built from several
                        // images.
                        const float a = Luminance(text->GetColor()), b = Luminance(*back);
                        // The lighter luminance goes on top, so the order of text and background
                        // does not matter and the ratio runs from 1 for equal colours to 21 for
                        // white on black.
                        const float ratio = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
                        // The message cuts the ratio to one decimal instead of rounding, so 2.97
                        // is shown as 2.9 and a reported value does not read as the passing 3.0.
                        // Being below 3, it has one digit before the point, which is why three
                        // characters suffice.
                        if (ratio < 3.0f)
                            findings.push_back("label '" + path + "' has contrast " +
                                               std::to_string(static_cast<int>(ratio * 10) / 10.0f).substr(0, 3) +
                                               ":1 with what lies behind it (" + Hex(text->GetColor()) + " on " +
                                               Hex(*back) + ")");
                    }
            }
        }
        if (auto* button = go->GetComponent<engine::Button>(); button && button->Enabled() && r.width > 0) {
            if (!ButtonSaysSomething(node)) findings.push_back("button '" + path + "' has neither label nor picture");
            constexpr float slack = 1.0f;
            if (r.x < -slack || r.y < -slack || r.XMax() > screen.width + slack || r.YMax() > screen.height + slack)
                problems.push_back("button '" + path + "' leaves the screen");
            // Buttons that leave the screen are kept as well, so they still take part in the
            // overlap test.
            buttons.emplace_back(path, r);
        }
    }
    // Each pair is compared once. The nesting test adds a slash to the outer path so that "Card"
    // is not taken for the parent of "Card2". Siblings with the same name share a path but do not
    // count as nested, so their overlap is reported.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::Rect& a = buttons[i].second;
            const engine::Rect& b = buttons[j].second;
            // A button inside another (a close cross on a card) is its own design, not an overlap.
            const bool nested = buttons[i].first.rfind(buttons[j].first + "/", 0) == 0 ||
                                buttons[j].first.rfind(buttons[i].first + "/", 0) == 0;
            // Width and height of the shared area, negative when the buttons lie apart. Both must
            // exceed 2 pixels: buttons spanning 0 to 100 and 99 to 200 share only 1 and pass.
            const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
            const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
            if (!nested && w > 2 && h > 2)
                problems.push_back("buttons '" + buttons[i].first + "' and '" + buttons[j].first + "' overlap");
        }
}

// Adds nothing for a window that ReadTutorial does not know or whose box or target cannot be
// found, so a missing tutorial is not reported here.
void CheckTutorial(UIId id, const engine::Image2D& shot, std::vector<std::string>& problems) {
    const std::optional<TutorialRects> tutorial = ReadTutorial(id);
    if (!tutorial) return;
    const engine::Rect screen{0, 0, static_cast<float>(shot.Width()), static_cast<float>(shot.Height())};
    const auto inside = [&](const engine::Rect& r) {
        return r.x >= -1 && r.y >= -1 && r.XMax() <= screen.width + 1 && r.YMax() <= screen.height + 1;
    };
    // ReadTutorial returns screen rectangles, so they are moved into picture coordinates before
    // being held against the size of the shot.
    const engine::Rect box = PictureRect(tutorial->Box), target = PictureRect(tutorial->Target);
    if (box.Overlaps(target)) problems.push_back("the tutorial box covers what it points at");
    if (!inside(box)) problems.push_back("the tutorial box leaves the screen");
    if (tutorial->Hand) {
        const engine::Rect hand = PictureRect(*tutorial->Hand);
        // The hand is allowed to touch its target, as a pointer must; only covering the centre
        // counts. The box is held to the stricter rule of no overlap at all.
        if (hand.Contains(target.Center())) problems.push_back("the hand covers what it points at");
        if (hand.Overlaps(box)) problems.push_back("the hand and the tutorial box overlap");
        if (!inside(hand)) problems.push_back("the hand leaves the screen");
    }
}

}  // namespace

// ShotWindows leaves these ids out, so an id added here is no longer pictured by a loop over that
// list.
bool ToursWithStanding(UIId id) {
    switch (id) {
        case UIId::TeamInfo:
        case UIId::TeamEdit:
        case UIId::ChangeTeamConfirm:
        case UIId::TeamTreasureRank:
        case UIId::TeamBattleRank:
        case UIId::RacingRank:
        case UIId::SpaceMissionRank:
        case UIId::GraduateFinish:
        case UIId::GetCoin: return true;
        default: return false;
    }
}

// Pictures whatever is on the screen now, without opening or closing anything. The name also
// becomes the file name, so two calls with the same name and folder write to the same file. With a
// null root the picture is still saved, and the shot carries a problem in place of the checks.
WindowShot PictureScreen(WindowedGame& game, const std::string& name, engine::Transform* root,
                         const std::filesystem::path& folder, const std::string& group,
                         const std::vector<engine::Transform*>& skip) {
    WindowShot shot;
    shot.Name = name;
    shot.Group = group;
    shot.Opened = true;
    shot.Image = game.CaptureWindow();
    std::filesystem::create_directories(folder);
    shot.Picture = folder / (name + ".png");
    shot.Image.WritePng(shot.Picture);
    if (root) Check(root, shot.Image, shot.Problems, shot.Findings, skip);
    else shot.Problems.push_back("is not on the screen");
    return shot;
}

// Moves a rectangle from the game's viewport into the captured window, which can be larger: with
// the viewport starting at X 100, an x of 20 becomes 120. The shift must be applied exactly once,
// so keep track of which rectangles have had it.
engine::Rect PictureRect(engine::Rect r) {
    const engine::WindowViewport viewport = engine::Screen::Viewport();
    r.x += static_cast<float>(viewport.X);
    r.y += static_cast<float>(viewport.Y);
    return r;
}

engine::Rect PictureRect(const engine::RectTransform& rect) { return PictureRect(rect.ScreenRect()); }

// Decides from pixels alone whether something is drawn in the rectangle, which catches a title
// whose string is set but which does not render.
bool HoldsText(const engine::Image2D& shot, const engine::Rect& r) {
    const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(shot.Width(), static_cast<int>(r.XMax()));
    const int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(shot.Height(), static_cast<int>(r.YMax()));
    if (x1 - x0 < 2 || y1 - y0 < 2) return false;
    // The centre pixel is the reference. It may fall on a letter or on the background; either way
    // the other of the two stands out from it.
    const engine::Color middle = shot.GetPixel((x0 + x1) / 2, (y0 + y1) / 2);
    int standing = 0;
    std::set<int> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            colours.insert(static_cast<int>(c.r * 15) << 8 | static_cast<int>(c.g * 15) << 4 | static_cast<int>(c.b * 15));
            // The largest difference in any one channel counts, so text differing from its
            // background in a single channel is still noticed.
            const float d = std::max({std::abs(c.r - middle.r), std::abs(c.g - middle.g), std::abs(c.b - middle.b)});
            standing += d > 0.3f ? 1 : 0;
        }
    // A flat panel has one colour and no pixel that stands out. Asking for three colour steps also
    // rejects a plain two-coloured edge, while the smoothed edges of letters supply the extra
    // shades.
    return colours.size() >= 3 && standing >= 20;
}

// Reads the positions from the open tutorial window, so it has to be called while that window is
// up. Box and target are required and the hand is optional; the results are screen rectangles,
// still without the viewport's offset.
std::optional<TutorialRects> ReadTutorial(UIId id) {
    game::UIMgr& windows = game::UIMgr::GetInstance();
    const auto rectOf = [](engine::RectTransform* r) { return r ? std::optional(r->ScreenRect()) : std::nullopt; };
    const auto handOf = [](game::GuideHand* hand) -> std::optional<engine::Rect> {
        // A hand that is missing, has no picture child or is hidden at the moment gives no
        // rectangle, so the hand checks are skipped.
        engine::Transform* picture = hand ? hand->transform()->Find(game::GuideHand::PicturePath) : nullptr;
        auto* rect = picture && picture->gameObject()->ActiveInHierarchy() ? engine::RectTransform::Of(picture) : nullptr;
        return rect ? std::optional(rect->ScreenRect()) : std::nullopt;
    };
    std::optional<engine::Rect> box, target, hand;
    switch (id) {
        case UIId::GuideEntity:
            if (auto* view = windows.GetView<game::GuideEntityWindowView>(id); view && view->Target()) {
                box = rectOf(view->GetDescRect());
                target = game::guidewindow::BoardItemScreenRect(view->Target()->transform());
                hand = handOf(view->Hand());
            }
            break;
        case UIId::GuideGoal: {
            auto* view = windows.GetView<game::GuideGoalWindowView>(id);
            auto* screen = windows.GetView<game::GameScreenView>(UIId::Game);
            // Only steps 0 and 1 have a target here: the first goal node, then the time display.
            // Both belong to the level's screen, which must therefore be open beneath the
            // tutorial. This tutorial sets no hand.
            if (!view || !screen || view->Step() > 1) break;
            box = rectOf(view->GetDescRect());
            game::GameGoalNode* goal = screen->GetFirstGoalNode();
            target = view->Step() == 0 ? rectOf(goal ? goal->GetRoot() : nullptr) : rectOf(screen->GetTopTimeRect());
            break;
        }
        case UIId::GuideProp:
            if (auto* view = windows.GetView<game::GuidePropWindowView>(id)) {
                box = rectOf(view->GetDescRect());
                target = rectOf(view->GetHandPosRect());
                hand = handOf(view->Hand());
            }
            break;
        case UIId::GuidePreProp:
            if (auto* view = windows.GetView<game::GuidePrePropWindowView>(id)) {
                box = rectOf(view->GetDescRect());
                target = rectOf(view->GetArrowPosRect());
                // The arrow takes the place of the hand here, so it goes through the same checks.
                hand = rectOf(view->GetArrowRect());
            }
            break;
        default: break;
    }
    if (!box || !target) return std::nullopt;
    return TutorialRects{*box, *target, hand};
}

// Arguments are read by position, so the order of the pushes matters. Windows without a case open
// with an empty list.
engine::Args NeutralArgs(UIId id) {
    engine::Args args;
    switch (id) {
        case UIId::GuideProp: args.Push(engine::Value(game::GameConst::PropUnlockKinds[0])); break;
        case UIId::GuidePreProp: args.Push(engine::Value(game::GameConst::PrePropKinds[0])); break;
        case UIId::UnlockProp:
            args.Push(engine::Value(game::GameConst::PropUnlockKinds[0]));
            args.Push(engine::Value(1));
            break;
        case UIId::BuyProp: {
            // Count and price are looked up for the same kind that is pushed first, so the three
            // arguments agree.
            const game::PropType kind = game::GameConst::PropUnlockKinds[0];
            args.Push(engine::Value(kind));
            args.Push(engine::Value(game::GameUtil::GetPropBuyCount(kind)));
            args.Push(engine::Value(game::GameUtil::GetPropBuyPrice(kind)));
            break;
        }
        // The tooltips say something the game gives them: a plain text from the texts.
        case UIId::ShowBubble: {
            game::ShowBubbleParam param;
            param.Key = "TapToClaim";
            args.Push(engine::Value::Payload(std::make_shared<const game::ShowBubbleParam>(std::move(param))));
            break;
        }
        case UIId::ShowEntryBubble: {
            game::ShowEntryBubbleParam param;
            param.Key = "RacingActivityEntryHint";
            param.Param = engine::ValueList{engine::Value(2)};
            args.Push(engine::Value::Payload(std::make_shared<const game::ShowEntryBubbleParam>(std::move(param))));
            break;
        }
        // The level start window of the stored level, as the home tab's play button opens it.
        case UIId::Level:
            return game::GameFlowUtil::LevelArgs(game::LevelMode::Normal, game::LocalStore::GetInt(game::PrefKey::CurLevel));
        case UIId::GameClaimProp:
            // The window gets one argument that is itself a list holding a single prop, hence the
            // nested values.
            args.Push(engine::Value(engine::ValueList{engine::Value(game::GameConst::PropUnlockKinds[0])}));
            break;
        default: break;
    }
    return args;
}

// Ids come in the order of the config table, so a window added there is pictured without a change
// here unless one of the two filters names it.
std::vector<UIId> ShotWindows() {
    std::vector<UIId> ids;
    for (const auto& [id, config] : game::UIConfigTable::All())
        if (!LeftOut(id) && !ToursWithStanding(id)) ids.push_back(id);
    return ids;
}

// Expects the window to be open and at rest already. The suffix goes into the file name but not
// into the shot's name, so several states of one window can be saved side by side.
WindowShot PictureOpenWindow(WindowedGame& game, UIId id, const std::filesystem::path& folder,
                             const std::string& suffix) {
    WindowShot shot;
    shot.Id = id;
    shot.Name = game::EnumName(id);
    shot.Opened = true;
    shot.Image = game.CaptureWindow();
    const engine::Image2D& picture = shot.Image;
    std::filesystem::create_directories(folder);
    shot.Picture = folder / (shot.Name + suffix + ".png");
    picture.WritePng(shot.Picture);
    // Without a controller or a view there is nothing to walk, so the shot keeps its picture but
    // gets no checks.
    if (game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id); ctrl && ctrl->GetView()) {
        Check(ctrl->GetView()->transform(), picture, shot.Problems, shot.Findings);
        CheckTutorial(id, picture, shot.Problems);
    }
    return shot;
}

WindowShot ShootWindowQuietly(WindowedGame& game, UIId id, const std::filesystem::path& folder);

// A log line that tells of something the player sees missing: a sprite, a font, a text material or
// an asset.
bool TellsOfMissingArt(const engine::LogCapture::Line& line);

void AddLogFindings(const engine::LogCapture& log, WindowShot& shot) {
    for (const engine::LogCapture::Line& line : log.Lines())
        if (TellsOfMissingArt(line)) shot.Findings.push_back("log: " + line.text);
}

bool TellsOfMissingArt(const engine::LogCapture::Line& line) {
    // Levels are compared by order, so warnings and everything more severe go on to the text test;
    // a mere note that mentions an asset is ignored.
    if (line.level < engine::LogLevel::Warning) return false;
    // The search is case-sensitive and tied to the wording of the engine's messages, so rewording
    // one of them silently ends its findings.
    for (const char* fragment : {"Sprite '", "Font '", "Text material", "asset", "no picture", "is not registered"})
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

WindowShot ShootWindow(WindowedGame& game, UIId id, const std::filesystem::path& folder) {
    // The capture has to exist before the window opens, since art is loaded during the opening. It
    // spans the closing too, so warnings from that phase are added to the same window.
    engine::LogCapture log;
    WindowShot shot = ShootWindowQuietly(game, id, folder);
    AddLogFindings(log, shot);
    return shot;
}

// Opens, waits, pictures and closes one window. Both outcomes pass through the same closing steps,
// so a window that failed to open does not linger over the next one.
WindowShot ShootWindowQuietly(WindowedGame& game, UIId id, const std::filesystem::path& folder) {
    WindowShot shot;
    game::UIMgr& windows = game::UIMgr::GetInstance();
    // Opened alone is not enough: the controller must also have stopped being busy. It is looked
    // up afresh on each call because it may not exist until the opening gets going.
    const auto settled = [&] {
        const game::UICtrlBase* ctrl = windows.GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    };
    Prepare(id);
    // A window that loads its art on the worker threads may need a while in real time on a loaded
    // machine (the sanitizer build, other tests beside it).
    if (windows.Open(id, NeutralArgs(id)) && game.StepUntil(settled, 3.0, 60)) {
        // Opening animations and the first text fits.
        game.StepUntil([] { return false; }, 0.3, 0);
        shot = PictureOpenWindow(game, id, folder);
    } else {
        shot.Id = id;
        shot.Name = game::EnumName(id);
        shot.Problems.push_back("does not open with no arguments");
    }
    // The level's screen stays open as the base on which the next window appears.
    windows.CloseAllExceptImmediately({UIId::Game});
    game.App().Step(2);
    // An opening still under way is not let to finish over the next window.
    const auto closed = [&] {
        // A controller that is gone counts as closed; one that is still busy does not, even if it
        // is not yet opened.
        const game::UICtrlBase* ctrl = windows.GetCtrl(id);
        return !ctrl || (!ctrl->IsOpened && !ctrl->IsBusy);
    };
    if (!closed()) {
        // Waits for the late opening to come to an end, then closes again, because the window may
        // have become open after the first close.
        game.StepUntil(closed, 1.0, 30);
        windows.CloseAllExceptImmediately({UIId::Game});
        game.App().Step(2);
    }
    return shot;
}

// An id without a config falls into "layer-0" together with the windows that really have that
// layer.
std::string ShotGroup(UIId id) {
    const game::UIConfig* config = game::UIConfigTable::GetConfig(id);
    return "layer-" + std::to_string(config ? config->Layer : 0);
}

bool WriteContactSheet(const std::vector<WindowShot>& shots, const std::filesystem::path& file, int columns,
                       int thumbWidth) {
    // Shots without a picture, such as windows that did not open, take no cell. The pointers refer
    // into the caller's vector, which outlives this call.
    std::vector<const WindowShot*> drawn;
    for (const WindowShot& shot : shots)
        if (!shot.Image.Empty()) drawn.push_back(&shot);
    if (drawn.empty() || columns < 1 || thumbWidth < 8) return false;
    // The first picture sets the cell size for the whole sheet; one with other proportions is
    // stretched to fit. A first picture of 1080 by 1920 at a thumb width of 270 gives a height of
    // 480.
    const float scale = static_cast<float>(thumbWidth) / static_cast<float>(drawn.front()->Image.Width());
    const int thumbHeight = std::max(1, static_cast<int>(std::lround(drawn.front()->Image.Height() * scale)));
    constexpr int gap = 8;
    // Division rounded up: 10 pictures in 4 columns give 13 / 4 = 3 rows. With fewer pictures than
    // columns the sheet is narrowed to the pictures it has.
    const int rows = (static_cast<int>(drawn.size()) + columns - 1) / columns;
    const int width = std::min(columns, static_cast<int>(drawn.size())) * (thumbWidth + gap) + gap;
    engine::Image2D sheet(width, rows * (thumbHeight + gap) + gap, engine::Color{0.2f, 0.2f, 0.22f, 1});
    for (std::size_t n = 0; n < drawn.size(); ++n) {
        const engine::Image2D& image = drawn[n]->Image;
        // The column is the remainder, taken before the multiplication: picture 5 in 4 columns of
        // 270 lies in column 1, at 8 + 278 = 286.
        const int left = gap + static_cast<int>(n) % columns * (thumbWidth + gap);
        // Rows count from the bottom of the sheet; the first picture sits at the top left.
        const int bottom = sheet.Height() - (static_cast<int>(n) / columns + 1) * (thumbHeight + gap);
        for (int y = 0; y < thumbHeight; ++y)
            for (int x = 0; x < thumbWidth; ++x) {
                // Takes the nearest source pixel without blending, and the min keeps the index
                // inside the image.
                const int sx = std::min(image.Width() - 1, static_cast<int>(x * image.Width() / thumbWidth));
                const int sy = std::min(image.Height() - 1, static_cast<int>(y * image.Height() / thumbHeight));
                engine::Color c = image.GetPixel(sx, sy);
                // Transparency left in a capture would otherwise carry over into the sheet.
                c.a = 1;
                sheet.SetPixel(left + x, bottom + y, c);
            }
        // A red frame round a picture with problems, so a person finds them first.
        if (!drawn[n]->Problems.empty() || !drawn[n]->Findings.empty())
            for (int x = -2; x < thumbWidth + 2; ++x)
                for (int y : {-2, -1, thumbHeight, thumbHeight + 1}) sheet.SetPixel(left + x, bottom + y, {0.9f, 0.1f, 0.1f, 1});
        // The sides complete the frame begun by the top and bottom strokes. It is 2 pixels thick
        // and lies in the gap of 8, so the picture stays uncovered and the frames of two
        // neighbours remain 4 pixels apart; a smaller gap would let them meet.
        if (!drawn[n]->Problems.empty() || !drawn[n]->Findings.empty())
            for (int y = -2; y < thumbHeight + 2; ++y)
                for (int x : {-2, -1, thumbWidth, thumbWidth + 1}) sheet.SetPixel(left + x, bottom + y, {0.9f, 0.1f, 0.1f, 1});
    }
    std::filesystem::create_directories(file.parent_path());
    return sheet.WritePng(file);
}

}  // namespace e2e
