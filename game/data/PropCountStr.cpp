/*
 * Turns an award's count into its label, with GetAmountStr building on GetCountStr and adding the
 * "x" for counted kinds.
 */
#include "game/data/PropCountStr.h"

#include "game/core/FormatComposite.h"
#include "game/data/LifeManager.h"

namespace game {

std::string GetCountStr(const PropConfig& award) {
    int count = award.Count;
    if (!LifeManager::IsTimedType(award.Type)) return std::to_string(count);
    int hours = count / 3600;
    // Leftover seconds are dropped: 3725 gives 1 hour and 62 - 60 = 2 minutes, "1h2m"; 59 gives
    // "0m".
    int minutes = count / 60 - 60 * hours;
    std::string text;
    if (count < 3600) text = FormatComposite("{0}m", minutes);
    else if (minutes == 0) text = FormatComposite("{0}h", hours);
    else text = FormatComposite("{0}h{1}m", hours, minutes);
    if (award.Type == PropType::InfinityLife) return text;
    return FormatComposite("∞{0}", text);
}

std::string GetAmountStr(const PropConfig& award) {
    if (LifeManager::IsTimedType(award.Type)) return GetCountStr(award);
    return "x" + GetCountStr(award);
}

}  // namespace game
