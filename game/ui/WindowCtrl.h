// WindowCtrl<TView>: the controller base of the game's windows. A controller states, once in its
// constructor, what it does with the open arguments (OpenWith) and which bus events it passes on
// to its view while the window is open (On). Listen(true) registers every event of that table with
// the controller as owner; Listen(false) unregisters those ids for this owner only, so the other
// listeners of the same events stay registered.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "game/core/ZEventSystem.h"
#include "game/core/ZEventType.h"
#include "game/ui/UICtrl.h"

namespace game {

template <class TView>
class WindowCtrl : public UICtrl<TView> {
public:
    using Step = std::function<void(TView&, const engine::Args&)>;

    void OnOpen(const engine::Args& args) override {
        if (TView* view = this->View(); view && open_) open_(*view, args);
    }

    void Listen(bool on) override {
        for (const auto& [eventType, step] : events_) {
            if (!on) {
                ZEventSystem::UnRegist(eventType, this);
                continue;
            }
            ZEventSystem::Regist(eventType, this, ZeventHandler(this, [this, step = step](const engine::Args& args) {
                if (TView* view = this->View()) step(*view, args);
            }));
        }
    }

    // The events this controller passes on, in registration order.
    std::vector<ZEventType> ListenedEvents() const {
        std::vector<ZEventType> ids;
        for (const auto& entry : events_) ids.push_back(entry.first);
        return ids;
    }

protected:
    void OpenWith(Step step) { open_ = std::move(step); }
    void On(ZEventType eventType, Step step) { events_.emplace_back(eventType, std::move(step)); }

private:
    Step open_;
    std::vector<std::pair<ZEventType, Step>> events_;
};

}  // namespace game

// A window controller whose constructor fills its table (defined in the group's source file).
#define TRAYFALL_WINDOW_CTRL(Ctrl, View)        \
    class Ctrl : public ::game::WindowCtrl<View> { \
    public:                                     \
        Ctrl();                                 \
    }
