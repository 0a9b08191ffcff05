/*
 * Makes widgets from their templates and checks that the getters listed for each one find
 * something. Bindings turns a widget type, its template name and a list of getters into a function
 * that builds the widget and returns the pointers, so widgets of unrelated types fit in one table.
 * The test then runs the table under the canvas, expecting no null pointer and no logged error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ui/widgets/CommonCoinGroup.h"
#include "game/ui/widgets/CommonShakeLockSilverWidget.h"
#include "game/ui/widgets/CommonShakeLockWidget.h"
#include "game/ui/widgets/CommonShowBoxAwardsBox.h"
#include "game/ui/widgets/GuideHand.h"
#include "game/ui/widgets/GuideTextWidget.h"
#include "game/ui/widgets/LanguageNode.h"
#include "game/ui/widgets/PropQuadWidget.h"
#include "game/ui/widgets/ShowFuncBubbleNode.h"
#include "game/ui/widgets/VideoCoinNode.h"
#include "game/ui/widgets/WheelAwardNode.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

namespace {

using game::PrefabName;

class WidgetTemplateTest : public widgettest::WidgetTest {};

// Each binding reads what it names: a template that lacks a child path, or holds it under another
// parent, leaves a getter null.
template <class T>
std::function<std::vector<const void*>(engine::RectTransform*)> Bindings(PrefabName name,
                                                                         std::function<std::vector<const void*>(T&)> read) {
    // Captures by value, because the returned function is called after Bindings has returned and
    // its parameters are gone. The widget is made only at that call, not while the table is built.
    return [name, read](engine::RectTransform* parent) -> std::vector<const void*> {
        T* widget = game::WidgetFactory::Make<T>(name, parent);
        // A widget that could not be made is reported as one null, binding 0, instead of being
        // dereferenced.
        if (!widget) return {nullptr};
        return read(*widget);
    };
}

TEST_F(WidgetTemplateTest, EveryTemplateHoldsTheChildrenItsBindingsName) {
    struct Case {
        PrefabName name;
        // The getters return pointers of different types; const void* holds them all, as they are
        // only compared with null.
        std::function<std::vector<const void*>(engine::RectTransform*)> make;
    };
    // Each row gives its template name twice: the one passed to Bindings chooses what is built,
    // the first one only labels a failure. They have to agree, and so does the widget type.
    const std::vector<Case> cases = {
        {PrefabName::UI_SHOW_FUNC_BUBBLE_NODE,
         Bindings<game::ShowFuncBubbleNode>(PrefabName::UI_SHOW_FUNC_BUBBLE_NODE, [](auto& w) -> std::vector<const void*> {
             // The lambda is generic, so the type of w is not known when it is parsed, and the
             // template keyword is needed before GetComponent. The image is looked up on the
             // widget's own object, not on a child.
             return {w.GetShowFuncTmpu(), w.template GetComponent<engine::Image>()};
         })},
        {PrefabName::UI_COMMON_SHAKE_LOCK_WIDGET,
         Bindings<game::CommonShakeLockWidget>(PrefabName::UI_COMMON_SHAKE_LOCK_WIDGET,
                                               [](auto& w) -> std::vector<const void*> { return {w.GetLockRect()}; })},
        {PrefabName::UI_COMMON_SHAKE_LOCK_SIVER_WIDGET,
         Bindings<game::CommonShakeLockSilverWidget>(PrefabName::UI_COMMON_SHAKE_LOCK_SIVER_WIDGET,
                                                     [](auto& w) -> std::vector<const void*> { return {w.GetLockRect()}; })},
        {PrefabName::UI_COMMON_SHOW_BOX_AWARDS_BOX,
         Bindings<game::CommonShowBoxAwardsBox>(PrefabName::UI_COMMON_SHOW_BOX_AWARDS_BOX,
                                                [](auto& w) -> std::vector<const void*> { return {w.GetBoxSg()}; })},
        {PrefabName::UI_GUIDE_HAND,
         Bindings<game::GuideHand>(PrefabName::UI_GUIDE_HAND, [](auto& w) -> std::vector<const void*> { return {w.GetRoot()}; })},
        {PrefabName::UI_GUIDE_TEXT_WIDGET,
         Bindings<game::GuideTextWidget>(PrefabName::UI_GUIDE_TEXT_WIDGET, [](auto& w) -> std::vector<const void*> {
             return {w.GetContentRect(), w.GetShowTmpu(), w.GetOkBtn(), w.GetOkTmpu()};
         })},
        {PrefabName::UI_PROP_QUAD_WIDGET,
         Bindings<game::PropQuadWidget>(PrefabName::UI_PROP_QUAD_WIDGET, [](auto& w) -> std::vector<const void*> {
             return {w.GetPropImg(), w.GetCountTmpu(), w.GetCoinTmpu()};
         })},
        {PrefabName::UI_COMMON_COIN_GROUP,
         Bindings<game::CommonCoinGroup>(PrefabName::UI_COMMON_COIN_GROUP, [](auto& w) -> std::vector<const void*> {
             return {w.GetCoinImg(), w.GetCoinTmpu()};
         })},
        {PrefabName::UI_VIDEO_COIN_NODE,
         Bindings<game::VideoCoinNode>(PrefabName::UI_VIDEO_COIN_NODE, [](auto& w) -> std::vector<const void*> {
             return {w.GetBgImg(), w.GetCoinTmpu(), w.GetCompleteGo()};
         })},
        {PrefabName::UI_WHEEL_AWARD_NODE,
         Bindings<game::WheelAwardNode>(PrefabName::UI_WHEEL_AWARD_NODE, [](auto& w) -> std::vector<const void*> {
             return {w.GetPropImg(), w.GetPropCountTmpu()};
         })},
        {PrefabName::UI_LANGUAGE_NODE,
         Bindings<game::LanguageNode>(PrefabName::UI_LANGUAGE_NODE, [](auto& w) -> std::vector<const void*> {
             // The row's own image is listed along with the getters because the selected and
             // normal looks are drawn on it.
             return {w.GetSelectGo(), w.GetLanTmpu(), w.template GetComponent<engine::Image>()};
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::EnumName(c.name));
        // One capture per template, opened before the widget is made, so errors logged while it is
        // built count against this template alone.
        engine::LogCapture logs;
        const std::vector<const void*> bound = c.make(canvas);
        // The number follows the order inside the getter list: for UI_PROP_QUAD_WIDGET, binding 1
        // is the count label. EXPECT lets the loop go on and report each missing one.
        for (size_t i = 0; i < bound.size(); ++i) EXPECT_NE(bound[i], nullptr) << "binding " << i;
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, ""), 0);
    }
}

}  // namespace
