// The UI's component types and how templates set their properties (JSON keys as in the headers'
// setters, lower camel case).
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/render/Material.h"
#include "engine/ui/TextMaterials.h"

namespace engine {

namespace {
using nlohmann::json;
namespace P = TemplateProperties;

// P::Enum gets just the enum type and these strings, so a name's position is what ties it to a
// TextAnchor value; reordering one without the other would change alignments without an error. The
// list and the strings behind it have static storage, so any reader can use them.
const std::initializer_list<std::string_view> AnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};

// Shared by Image, RawImage and, through ReadText, both text components. A missing key gives an
// empty optional and leaves the graphic's current value, so a template states just what differs.
// alpha follows color so that its setter runs last when both are given. The named material is
// copied into one of the graphic's own, so changing it there leaves the entry in TextMaterials
// alone.
void ReadGraphic(Graphic& g, const json& p) {
    if (auto v = P::ColorValue(p, "color")) g.SetColor(*v);
    if (auto v = P::Float(p, "alpha")) g.SetAlpha(*v);
    if (auto v = P::Bool(p, "raycastTarget")) g.SetRaycastTarget(*v);
    if (auto v = P::Bool(p, "maskable")) g.SetMaskable(*v);
    if (auto v = P::Bool(p, "enabled")) g.SetEnabled(*v);
    // A label's material by name; an unknown name is told once and the graphic stays plain.
    if (auto v = P::String(p, "material"))
        if (const Material* m = TextMaterials::Find(*v)) g.SetMaterial(std::make_shared<Material>(*m));
}

// Common part of Button, Toggle, Slider and InputField, run before their own keys; Button has no
// others.
void ReadSelectable(Selectable& s, const json& p) {
    if (auto v = P::Bool(p, "interactable")) s.SetInteractable(*v);
    if (auto v = P::Bool(p, "enabled")) s.SetEnabled(*v);
}

// Turns a key that names a node into a component on that node. Null comes back both when ctx
// resolves no node and when the node lacks a T; just the second is reported here. Callers skip
// their setter on null, so the old reference stays. The lookup happens at once, so the target
// component must already exist when the reader runs.
template <class T>
T* ComponentAt(const json& p, const char* key, TemplateContext& ctx) {
    GameObject* go = ctx.ResolveProperty(p, key);
    if (!go) return nullptr;
    T* c = go->GetComponent<T>();
    if (!c) ctx.Error(std::string("'") + key + "' names a node without the component it needs");
    return c;
}

// Reads padding as an array of four numbers or an object with named sides. A missing key and a
// malformed value both give an empty result, and callers then keep their padding. An object
// replaces the whole padding instead of merging: one with just left 8 gives Left 8 and 0 for the
// other three sides.
std::optional<RectOffset> Padding(const json& p) {
    auto it = p.find("padding");
    if (it == p.end()) return std::nullopt;
    RectOffset r;
    if (it->is_array() && it->size() == 4) {
        // Checked before the conversion because get<int> throws on a string; fractions are
        // accepted and cut, so 4.7 becomes 4.
        for (const json& e : *it)
            if (!e.is_number()) return std::nullopt;
        r = {(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
        return r;
    }
    // An array of the wrong length ends up here too: three numbers fail the size test above, are
    // no object, and give an empty result.
    if (!it->is_object()) return std::nullopt;
    r.Left = P::Int(*it, "left").value_or(0);
    r.Right = P::Int(*it, "right").value_or(0);
    r.Top = P::Int(*it, "top").value_or(0);
    r.Bottom = P::Int(*it, "bottom").value_or(0);
    return r;
}

// Serves Text and RichText alike. Rich text support is set before the string, so SetText runs with
// the template's flag already in place.
void ReadText(Text& t, const json& p) {
    ReadGraphic(t, p);
    if (auto v = P::Bool(p, "richText")) t.SetSupportRichText(*v);
    if (auto v = P::String(p, "text")) t.SetText(*v);
    if (auto v = P::String(p, "font")) t.SetFont(*v);
    if (auto v = P::Float(p, "fontSize")) t.SetFontSize(*v);
    if (auto v = P::Bool(p, "autoSize")) t.SetAutoSize(*v);
    // SetAutoSizeRange takes both bounds at once, so a missing one is filled from the component:
    // with a current range of 10 to 40, a template with just maxSize 60 passes 10 and 60.
    if (p.contains("minSize") || p.contains("maxSize"))
        t.SetAutoSizeRange(P::Float(p, "minSize").value_or(t.MinSize()), P::Float(p, "maxSize").value_or(t.MaxSize()));
    if (auto v = P::Enum<TextAnchor>(p, "alignment", AnchorNames)) t.SetAlignment(*v);
    if (auto v = P::Float(p, "lineSpacing")) t.SetLineSpacing(*v);
    if (auto v = P::Enum<HorizontalWrapMode>(p, "horizontalOverflow", {"Wrap", "Overflow"})) t.SetHorizontalOverflow(*v);
}

// One reader for both directions, since the horizontal and vertical groups share these setters
// through their base. Spacing is a single number here, while the grid reads a pair and so has its
// own reader.
void ReadLinearGroup(HorizontalOrVerticalLayoutGroup& g, const json& p) {
    if (auto v = Padding(p)) g.SetPadding(*v);
    if (auto v = P::Float(p, "spacing")) g.SetSpacing(*v);
    if (auto v = P::Enum<TextAnchor>(p, "childAlignment", AnchorNames)) g.SetChildAlignment(*v);
    if (auto v = P::Bool(p, "childControlWidth")) g.SetChildControlWidth(*v);
    if (auto v = P::Bool(p, "childControlHeight")) g.SetChildControlHeight(*v);
    if (auto v = P::Bool(p, "childForceExpandWidth")) g.SetChildForceExpandWidth(*v);
    if (auto v = P::Bool(p, "childForceExpandHeight")) g.SetChildForceExpandHeight(*v);
    if (auto v = P::Bool(p, "childScaleWidth")) g.SetChildScaleWidth(*v);
    if (auto v = P::Bool(p, "childScaleHeight")) g.SetChildScaleHeight(*v);
    if (auto v = P::Bool(p, "reverseArrangement")) g.SetReverseArrangement(*v);
}
}  // namespace

// Binds template type names to component classes and, where there are keys to read, to a function
// that copies JSON values into an instance. The lambdas capture nothing, so they keep no state
// between components; those that refer to other nodes do it through the TemplateContext. Keep the
// order of setters where a later value builds on earlier ones, as in Slider, Toggle and
// InputField.
void RegisterBuiltinComponents(ComponentRegistry& r) {
    r.Register<Canvas>("Canvas", [](Canvas& c, const json& p, TemplateContext&) {
        if (auto v = P::Enum<RenderMode>(p, "renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}))
            c.SetRenderMode(*v);
        if (auto v = P::Bool(p, "overrideSorting")) c.SetOverrideSorting(*v);
        // Passed on as plain text because Canvas checks it: an unknown layer name logs an error
        // there and keeps the current layer and index.
        if (auto v = P::String(p, "sortingLayer")) c.SetSortingLayerName(*v);
        if (auto v = P::Int(p, "sortingOrder")) c.SetSortingOrder(*v);
        if (auto v = P::Float(p, "planeDistance")) c.SetPlaneDistance(*v);
    });
    r.Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, const json& p, TemplateContext&) {
        if (auto v = P::Enum<ScaleMode>(p, "uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"})) s.SetUiScaleMode(*v);
        if (auto v = P::Vec2(p, "referenceResolution")) s.SetReferenceResolution(*v);
        if (auto v = P::Float(p, "matchWidthOrHeight")) s.SetMatchWidthOrHeight(*v);
        if (auto v = P::Float(p, "scaleFactor")) s.SetScaleFactor(*v);
    });
    r.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const json& p, TemplateContext&) {
        if (auto v = P::Float(p, "alpha")) g.SetAlpha(*v);
        if (auto v = P::Bool(p, "interactable")) g.SetInteractable(*v);
        if (auto v = P::Bool(p, "blocksRaycasts")) g.SetBlocksRaycasts(*v);
        if (auto v = P::Bool(p, "ignoreParentGroups")) g.SetIgnoreParentGroups(*v);
    });
    r.Register<Image>("Image", [](Image& i, const json& p, TemplateContext&) {
        ReadGraphic(i, p);
        if (auto v = P::String(p, "sprite")) i.SetSprite(*v);
        // "type" names the component itself, so the image type has a key of its own.
        if (auto v = P::Enum<ImageType>(p, "imageType", {"Simple", "Sliced", "Tiled", "Filled"})) i.SetType(*v);
        if (auto v = P::Enum<FillMethod>(p, "fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}))
            i.SetFillMethod(*v);
        if (auto v = P::Float(p, "fillAmount")) i.SetFillAmount(*v);
        if (auto v = P::Int(p, "fillOrigin")) i.SetFillOrigin(*v);
        if (auto v = P::Bool(p, "fillClockwise")) i.SetFillClockwise(*v);
        if (auto v = P::Bool(p, "preserveAspect")) i.SetPreserveAspect(*v);
    });
    r.Register<RawImage>("RawImage", [](RawImage& i, const json& p, TemplateContext&) {
        ReadGraphic(i, p);
        if (auto v = P::String(p, "texture")) i.SetTexture(*v);
        if (auto v = P::Vec4(p, "uvRect")) i.SetUvRect({v->x, v->y, v->z, v->w});
    });
    r.Register<Mask>("Mask", [](Mask& m, const json& p, TemplateContext&) {
        if (auto v = P::Bool(p, "showMaskGraphic")) m.SetShowMaskGraphic(*v);
    });
    // Registered without a reader, so this call gives it no property keys.
    r.Register<RectMask2D>("RectMask2D");
    r.Register<Text>("Text", [](Text& t, const json& p, TemplateContext&) { ReadText(t, p); });
    r.Register<RichText>("RichText", [](RichText& t, const json& p, TemplateContext&) { ReadText(t, p); });
    r.Register<Button>("Button", [](Button& b, const json& p, TemplateContext&) { ReadSelectable(b, p); });
    r.Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, const json& p, TemplateContext&) {
        if (auto v = P::Bool(p, "allowSwitchOff")) g.SetAllowSwitchOff(*v);
    });
    r.Register<Toggle>("Toggle", [](Toggle& t, const json& p, TemplateContext& ctx) {
        ReadSelectable(t, p);
        // The state goes in before the group, so SetGroup receives a toggle that already holds its
        // template value.
        if (auto v = P::Bool(p, "isOn")) t.SetIsOnWithoutNotify(*v);
        if (auto* g = ComponentAt<ToggleGroup>(p, "group", ctx)) t.SetGroup(g);
    });
    r.Register<Slider>("Slider", [](Slider& s, const json& p, TemplateContext& ctx) {
        ReadSelectable(s, p);
        if (auto v = P::Enum<Slider::Direction>(p, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}))
            s.SetDirection(*v);
        // Runs even when the template has neither key, and then passes the slider's own bounds
        // back. With bounds 0 and 1 and just maxValue 10 given, the call is SetRange(0, 10).
        s.SetRange(P::Float(p, "minValue").value_or(s.MinValue()), P::Float(p, "maxValue").value_or(s.MaxValue()));
        if (auto v = P::Bool(p, "wholeNumbers")) s.SetWholeNumbers(*v);
        if (auto* f = ComponentAt<RectTransform>(p, "fillRect", ctx)) s.SetFillRect(f);
        if (auto* h = ComponentAt<RectTransform>(p, "handleRect", ctx)) s.SetHandleRect(h);
        // Comes last so that the value is applied under the final direction, range and
        // whole-number setting; moved above SetRange it would meet the old bounds.
        if (auto v = P::Float(p, "value")) s.SetValueWithoutNotify(*v);
    });
    r.Register<InputField>("InputField", [](InputField& f, const json& p, TemplateContext& ctx) {
        ReadSelectable(f, p);
        if (auto v = P::Int(p, "characterLimit")) f.SetCharacterLimit(*v);
        if (auto v = P::Enum<InputField::ContentType>(p, "contentType",
                                                      {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric",
                                                       "Name", "EmailAddress", "Password", "Pin"}))
            f.SetContentType(*v);
        if (auto* t = ComponentAt<Text>(p, "textComponent", ctx)) f.SetTextComponent(t);
        if (auto* g = ComponentAt<Graphic>(p, "placeholder", ctx)) f.SetPlaceholder(g);
        // Set after the limit, content type and text component, so the text arrives when the field
        // is otherwise configured.
        if (auto v = P::String(p, "text")) f.SetTextWithoutNotify(*v);
    });
    r.Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const json& p, TemplateContext& ctx) {
        if (auto* c = ComponentAt<RectTransform>(p, "content", ctx)) s.SetContent(c);
        if (auto* v = ComponentAt<RectTransform>(p, "viewport", ctx)) s.SetViewport(v);
        if (auto v = P::Bool(p, "horizontal")) s.SetHorizontal(*v);
        if (auto v = P::Bool(p, "vertical")) s.SetVertical(*v);
        if (auto v = P::Enum<ScrollRect::MovementType>(p, "movementType", {"Unrestricted", "Elastic", "Clamped"}))
            s.SetMovementType(*v);
        if (auto v = P::Float(p, "elasticity")) s.SetElasticity(*v);
        if (auto v = P::Bool(p, "inertia")) s.SetInertia(*v);
        if (auto v = P::Float(p, "decelerationRate")) s.SetDecelerationRate(*v);
        if (auto v = P::Float(p, "scrollSensitivity")) s.SetScrollSensitivity(*v);
    });
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                      [](HorizontalLayoutGroup& g, const json& p, TemplateContext&) { ReadLinearGroup(g, p); });
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                    [](VerticalLayoutGroup& g, const json& p, TemplateContext&) { ReadLinearGroup(g, p); });
    r.Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, const json& p, TemplateContext&) {
        using G = GridLayoutGroup;
        if (auto v = Padding(p)) g.SetPadding(*v);
        if (auto v = P::Vec2(p, "cellSize")) g.SetCellSize(*v);
        if (auto v = P::Vec2(p, "spacing")) g.SetSpacing(*v);
        // Corner has four values in an order of its own, so the nine AnchorNames cannot stand in
        // for this list.
        if (auto v = P::Enum<G::Corner>(p, "startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}))
            g.SetStartCorner(*v);
        if (auto v = P::Enum<G::Axis>(p, "startAxis", {"Horizontal", "Vertical"})) g.SetStartAxis(*v);
        if (auto v = P::Enum<G::Constraint>(p, "constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}))
            g.SetConstraint(*v);
        // Read whatever the constraint is, so a template may give a count without naming a
        // constraint.
        if (auto v = P::Int(p, "constraintCount")) g.SetConstraintCount(*v);
        if (auto v = P::Enum<TextAnchor>(p, "childAlignment", AnchorNames)) g.SetChildAlignment(*v);
    });
    r.Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& f, const json& p, TemplateContext&) {
        using M = ContentSizeFitter::FitMode;
        // Both axes use the same FitMode, so the two name lists must stay identical, or a name
        // would be known for one axis and not the other.
        if (auto v = P::Enum<M>(p, "horizontalFit", {"Unconstrained", "MinSize", "PreferredSize"})) f.SetHorizontalFit(*v);
        if (auto v = P::Enum<M>(p, "verticalFit", {"Unconstrained", "MinSize", "PreferredSize"})) f.SetVerticalFit(*v);
    });
    // Sizes have separate keys, so a template can set preferredWidth alone and leave the other
    // five at the component's values.
    r.Register<LayoutElement>("LayoutElement", [](LayoutElement& e, const json& p, TemplateContext&) {
        if (auto v = P::Bool(p, "ignoreLayout")) e.SetIgnoreLayout(*v);
        if (auto v = P::Float(p, "minWidth")) e.SetMinWidth(*v);
        if (auto v = P::Float(p, "minHeight")) e.SetMinHeight(*v);
        if (auto v = P::Float(p, "preferredWidth")) e.SetPreferredWidth(*v);
        if (auto v = P::Float(p, "preferredHeight")) e.SetPreferredHeight(*v);
        if (auto v = P::Float(p, "flexibleWidth")) e.SetFlexibleWidth(*v);
        if (auto v = P::Float(p, "flexibleHeight")) e.SetFlexibleHeight(*v);
        if (auto v = P::Int(p, "layoutPriority")) e.SetLayoutPriority(*v);
    });
}

}  // namespace engine
