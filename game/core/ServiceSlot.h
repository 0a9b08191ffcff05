// ServiceSlot<T>: the stand-in through which the player data calls services of folders built after
// it (analytics, cloud save, events). T is a class whose virtual operations do nothing by default;
// the folder that provides the real service, or a test, installs a subclass. Until then every call
// reaches the do-nothing default, so the player data runs without those folders.
#pragma once

#include <memory>
#include <utility>

namespace game {

template <class T>
class ServiceSlot {
public:
    ServiceSlot() = delete;

    static T& Get() { return installed_ ? *installed_ : Default(); }
    static bool IsInstalled() { return installed_ != nullptr; }
    // Null puts the default back.
    static void Install(std::unique_ptr<T> service) { installed_ = std::move(service); }

private:
    static T& Default() {
        static T instance;
        return instance;
    }
    static inline std::unique_ptr<T> installed_;
};

}  // namespace game
