// CommonExtensions: small functions that read as operations of what they take: a colour or a
// label, a scene object, a date, an item or product kind, a text or a list. The widget-binding
// classes fetch child components with GetOrAddComponent, the window manager sets layers, the event
// schedulers compute week starts and week parity, and logs print lists with ListToString.
//
// The label and element functions take any widget type of the UI toolkit that offers the calls
// they use (GetColor/SetColor, AutoSize/FontSize/SetAutoSizeRange/SetAutoSize,
// SetMaskable/Enabled/SetEnabled), so the core needs no link to the toolkit. Dates carry no time zone here:
// each function works on the value it gets unless it says otherwise.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/core/FormatComposite.h"
#include "game/core/PropType.h"

namespace game {

class CommonExtensions {
public:
    CommonExtensions() = delete;

    // The world-space box of the meshes of `object` and its active descendants: the eight corners
    // of each mesh's local bounds, placed by its transform. False, with the outs at +/-max float,
    // when there is no mesh.
    static bool GetMeshWorldBounds(const engine::GameObject* object, float& minX, float& maxX, float& minY,
                                   float& maxY, float& minZ, float& maxZ);

    // ---- Colours and labels ----

    static engine::Color WithAlpha(engine::Color color, float alpha) {
        color.a = engine::Mathf::Clamp01(alpha);
        return color;
    }
    // The alpha as passed (not clamped); red, green and blue stay.
    template <class TGraphic>
    static void SetAlpha(TGraphic* element, float alpha) {
        if (!element) return;
        engine::Color color = element->GetColor();
        color.a = alpha;
        element->SetColor(color);
    }
    template <class TGraphic>
    static void SetAlphaClamped(TGraphic* element, float alpha) {
        SetAlpha(element, engine::Mathf::Clamp01(alpha));
    }
    template <class TLabel>
    static void SetTextAlpha(TLabel* label, float alpha) {
        SetAlpha(label, engine::Mathf::Clamp01(alpha));
    }
    // Turns shrink-to-fit on between size 2 and the label's current font size; a label that
    // already fits itself is left alone.
    template <class TLabel>
    static void EnableBestFit(TLabel* label) {
        if (!label || label->AutoSize()) return;
        label->SetAutoSizeRange(2, label->FontSize());
        label->SetAutoSize(true);
    }
    // Whether the masks above the element clip it. An enabled element is switched off and on again
    // so that whatever caches its clipping picks the change up at once; a disabled one stays off.
    template <class TGraphic>
    static void SetMaskable(TGraphic* element, bool on) {
        if (!element) return;
        element->SetMaskable(on);
        if (!element->Enabled()) return;
        element->SetEnabled(false);
        element->SetEnabled(true);
    }
    // The rich-text tag that draws the text with the English font and the named material; the
    // text unchanged without a material.
    static std::string WrapFontMaterial(std::string_view text, std::string_view material);

    // ---- Scene objects ----

    static void SetLayer(engine::GameObject* object, int layer) {
        if (object) object->SetLayer(layer);
    }
    // The object first, then each child's whole subtree in child order.
    static void SetLayerRecursively(engine::Transform* transform, int layer);

    // The object's component of type T (or derived from it), else a new T added to it.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* object) {
        return object ? object->GetOrAddComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetOrAddComponent(engine::Component* component) {
        return component ? GetOrAddComponent<T>(component->gameObject()) : nullptr;
    }
    // The first component whose type is exactly T (a derived type does not count), else a new T.
    template <class T>
    static T* GetOrAddExactComponent(engine::GameObject* object) {
        if (!object) return nullptr;
        for (const auto& component : object->Components()) {
            engine::Component* candidate = component.get();
            if (candidate && typeid(*candidate) == typeid(T)) return static_cast<T*>(candidate);
        }
        return object->AddComponent<T>();
    }

    static engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }

    // ---- Dates ----

    static engine::DateTime StartOfDay(engine::DateTime time) { return time.Date(); }
    // Monday 1 ... Saturday 6, Sunday 7.
    static int DayOfWeekNumber(engine::DayOfWeek day);
    // The start of `day` in the Monday-first week that `time` lies in, when weeks begin at the
    // clock time hour:minute:second instead of at midnight.
    static engine::DateTime GetWeekDayInWeek(engine::DateTime time, engine::DayOfWeek day, int hour, int minute,
                                             int second);
    // Weeks counted from Monday 1970-01-05 00:00:00 (week 0, even); no time-zone conversion.
    static bool IsOddWeek(engine::DateTime time);
    // Whole seconds since the Unix epoch, truncated toward zero; a time not marked UTC counts as local.
    static int64_t ToUnixSeconds(engine::DateTime time) { return time.ToUnixSeconds(); }
    static bool IsSameDay(engine::DateTime a, engine::DateTime b) { return a.Date() == b.Date(); }

    // ---- Item and product kinds ----

    static bool IsPreProp(PropType kind) { return kind == PropType::PreProp1 || kind == PropType::PreProp2; }
    static bool IsProp(PropType kind) { return kind >= PropType::Prop1 && kind <= PropType::Prop4; }
    // The timed kinds, counted in seconds.
    static bool IsInfinityType(PropType kind) {
        return std::find(TimedPropTypes.begin(), TimedPropTypes.end(), kind) != TimedPropTypes.end();
    }
    // Products by their codes (coin packs 1 to 6, gift packages 7 to 12), for the shop's product
    // enumeration.
    template <class TProduct>
    static bool IsCoinPack(TProduct product) {
        static_assert(std::is_enum_v<TProduct>);
        const auto code = static_cast<int64_t>(product);
        return code >= 1 && code <= 6;
    }
    template <class TProduct>
    static bool IsGiftPackage(TProduct product) {
        static_assert(std::is_enum_v<TProduct>);
        const auto code = static_cast<int64_t>(product);
        return code >= 7 && code <= 12;
    }

    // ---- Texts and lists ----

    static void AppendRepeat(std::string& builder, std::string_view text, int count) {
        for (int i = 0; i < count; ++i) builder.append(text);
    }
    // Puts `newPrefix` in front of the text in place of `oldPrefix` (or in front of all of it),
    // unless the text already starts with `newPrefix`.
    static std::string ReplacePrefix(std::string_view text, std::string_view oldPrefix, std::string_view newPrefix);
    // The last path element ('/' or '\' separated) without its extension; an empty path as it is.
    static std::string GetFileNameWithoutExtension(std::string_view path);

    // "[a, b, c]" with each element's text form (as a format item prints it); "[]" when empty.
    // A builder passed in is cleared first and holds the result afterwards. Works on any list or array.
    template <class TList>
    static std::string ListToString(const TList& list, std::string* builder = nullptr) {
        std::string local;
        std::string& out = builder ? *builder : local;
        out.clear();
        out += '[';
        bool first = true;
        for (const auto& element : list) {
            if (!first) out += ", ";
            first = false;
            out += ToText(ToFormatValue(element));
        }
        out += ']';
        return out;
    }

    // The element at the index clamped into the list; T's default for an empty list.
    template <class T>
    static T GetClamped(const std::vector<T>& list, int64_t index) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(list.size()) - 1))];
    }
};

}  // namespace game
