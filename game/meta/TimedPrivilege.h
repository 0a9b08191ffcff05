// TimedPrivilege<T>: the shared base of the timed privileges, T being the privilege class itself.
// A privilege keeps nothing but the two local-store entries it is bound to: its end (a local date)
// and its state (1 active, 0 not; never written reads 0). Both are read and written on every use,
// so every caller, every instance of T (the slot's default or one a test installs) and every
// restart sees the same privilege. The activity ticker ends it by its Tick once the end has passed;
// until then IsActive stays true. All dates are the device's local clock. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/core/GameUtil.h"
#include "game/core/IActivityTick.h"
#include "game/core/ServiceSlot.h"
#include "game/data/LocalStore.h"
#include "game/meta/ITimedPrivilege.h"

namespace game {

template <class T>
class TimedPrivilege : public ITimedPrivilege, public IActivityTick {
public:
    ~TimedPrivilege() override = default;

    static T& GetInstance() { return ServiceSlot<T>::Get(); }
    static void Install(std::unique_ptr<T> privilege) { ServiceSlot<T>::Install(std::move(privilege)); }

    // The keys belong to the class: an instance installed after the start-up's Init uses them too.
    void Init(PrefKey endTimeKey, PrefKey stateKey) override { Keys() = BoundKeys{endTimeKey, stateKey}; }
    static bool IsBound() { return Keys().has_value(); }

    // The stored end; the earliest date when never written.
    engine::DateTime GetEndTime() const { return Keys() ? LocalStore::GetDateTime(Keys()->end) : engine::DateTime(); }
    bool IsActive() override { return Keys() && LocalStore::GetInt(Keys()->state) > 0; }
    bool IsActiveAt(engine::DateTime time) override { return time < GetEndTime(); }
    float GetRemainingSeconds() override {
        return static_cast<float>((GetEndTime() - engine::DateTime::Now()).TotalSeconds());
    }
    void ShowCountdown(engine::RichText* label) override { GameUtil::SetCountdownText(label, GetRemainingSeconds()); }

    void AddDuration(int days, int hours, int minutes, int seconds) override {
        AddDuration(engine::TimeSpan(days, hours, minutes, seconds));
    }
    // A running privilege is extended from its end, an ended or never-granted one from now.
    void AddDuration(engine::TimeSpan span) {
        const engine::DateTime now = engine::DateTime::Now();
        const engine::DateTime end = GetEndTime();
        Grant((now > end ? now : end) + span, now <= end);
    }
    // Sets the end to the date (earlier or later than the stored one); a date already passed
    // changes nothing.
    void ExtendTo(engine::DateTime date) {
        const engine::DateTime now = engine::DateTime::Now();
        if (date <= now) return;
        Grant(date, now <= GetEndTime());
    }

    // Ends a running privilege whose end has come.
    void Tick() override {
        if (!IsActive()) return;
        if (engine::DateTime::Now() < GetEndTime()) return;
        LocalStore::SetInt(Keys()->state, 0);
        OnExpired();
    }

    // Hooks for a list of privileges; the two privileges of the game keep these.
    bool CanShow() override { return IsActive(); }
    void Refresh() override {}
    SpriteName GetIcon() override { return SpriteName::None; }
    std::string GetDesc() override { return {}; }
    std::string GetName() override { return {}; }

protected:
    TimedPrivilege() = default;

    virtual void OnExpired() {}
    // wasRunning: the previous end had not passed yet.
    virtual void OnExtended(bool /*wasRunning*/) {}

private:
    struct BoundKeys {
        PrefKey end;
        PrefKey state;
    };
    static std::optional<BoundKeys>& Keys() {
        static std::optional<BoundKeys> keys;
        return keys;
    }

    void Grant(engine::DateTime end, bool wasRunning) {
        if (!Keys()) {
            engine::Log::Error("TimedPrivilege: granted before Init, nothing stored");
            return;
        }
        LocalStore::SetDateTime(Keys()->end, end);
        LocalStore::SetInt(Keys()->state, 1);
        OnExtended(wasRunning);
    }
};

}  // namespace game
