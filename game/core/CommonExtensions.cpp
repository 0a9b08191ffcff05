#include "game/core/CommonExtensions.h"

#include "game/core/FormatComposite.h"

namespace game {

using engine::DateTime;
using engine::DayOfWeek;
using engine::TimeSpan;

std::string CommonExtensions::WrapFontMaterial(std::string_view text, std::string_view material) {
    if (material.empty()) return std::string(text);
    return FormatComposite("<font=\"font_en SDF\" material=\"{1}\">{0}</font>", text, material);
}

void CommonExtensions::SetLayerRecursively(engine::Transform* transform, int layer) {
    if (!transform) return;
    SetLayer(transform->gameObject(), layer);
    for (int i = 0; i < transform->ChildCount(); ++i) SetLayerRecursively(transform->GetChild(i), layer);
}

int CommonExtensions::DayOfWeekNumber(DayOfWeek day) {
    return day == DayOfWeek::Sunday ? 7 : static_cast<int>(day);
}

DateTime CommonExtensions::GetWeekDayInWeek(DateTime time, DayOfWeek day, int hour, int minute, int second) {
    const DateTime shifted = time - TimeSpan(hour, minute, second);
    const int offset = DayOfWeekNumber(day) - DayOfWeekNumber(shifted.GetDayOfWeek());
    return StartOfDay(shifted + TimeSpan(static_cast<int64_t>(offset) * TimeSpan::TicksPerDay));
}

bool CommonExtensions::IsOddWeek(DateTime time) {
    const int64_t days = (time - DateTime(1970, 1, 5)).Ticks() / TimeSpan::TicksPerDay;
    return days / 7 % 2 != 0;
}

std::string CommonExtensions::ReplacePrefix(std::string_view text, std::string_view oldPrefix,
                                            std::string_view newPrefix) {
    if (!newPrefix.empty() && text.starts_with(newPrefix)) return std::string(text);
    if (!oldPrefix.empty() && text.starts_with(oldPrefix)) text.remove_prefix(oldPrefix.size());
    std::string result(newPrefix);
    result.append(text);
    return result;
}

std::string CommonExtensions::GetFileNameWithoutExtension(std::string_view path) {
    if (path.empty()) return {};
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace game
