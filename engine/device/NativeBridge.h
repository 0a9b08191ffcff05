// The game's door to the phone's native layer: calls by method name, answers by callback name.
//
// A call runs the method's handler at once and returns its value (a default when the method is
// unknown: "", 0, 0.0, false; the call is logged). An answer is read only as the type it was given
// in: an int is not a bool nor a double; an answer of another type is logged and reads as the
// default. Answers that take time come back as callbacks
// (method name and one string payload, usually JSON or a product id) to the one listener, on the
// main thread, in a later frame than the call: never inside it. A callback with a delay waits
// until that much unscaled time has passed.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// Callback names the game listens for.
namespace native_callback {
inline constexpr const char* PayOver = "OnPayOver";
inline constexpr const char* PayError = "OnPayError";
inline constexpr const char* PayCancel = "OnPayCancel";
inline constexpr const char* OrderFinish = "OnOrderFinish";
inline constexpr const char* PlayVideoOver = "OnPlayVideoOver";
inline constexpr const char* VideoAdCancel = "OnVideoAdCancel";
inline constexpr const char* InterstitialOver = "OnInterstitialOver";
inline constexpr const char* AdRevenue = "OnAdRevenue";
inline constexpr const char* FbLogin = "OnFbLogin";
inline constexpr const char* GamePause = "OnGamePause";
inline constexpr const char* GameResume = "OnGameResume";
}  // namespace native_callback

template <class... A>
concept NativeCallArgs = sizeof...(A) > 0 && (!std::same_as<std::remove_cvref_t<A>, Args> && ...);

class NativeBridge {
public:
    using Handler = std::function<Value(const Args& args)>;
    using Listener = std::function<void(const std::string& method, const std::string& payload)>;

    // Adds or replaces the handler of `method`.
    void Define(std::string method, Handler handler);
    bool Defines(std::string_view method) const;

    void Call(std::string_view method, const Args& args = {}) { Invoke(method, args); }
    std::string CallReturningString(std::string_view method, const Args& args = {});
    int CallReturningInt(std::string_view method, const Args& args = {});
    bool CallReturningBool(std::string_view method, const Args& args = {});
    double CallReturningDouble(std::string_view method, const Args& args = {});

    // The same with plain arguments: Call("BuyCoins", "coins_1").
    template <class... A> requires NativeCallArgs<A...>
    void Call(std::string_view method, A&&... args) { Call(method, Args{Value(std::forward<A>(args))...}); }
    template <class... A> requires NativeCallArgs<A...>
    std::string CallReturningString(std::string_view method, A&&... args) {
        return CallReturningString(method, Args{Value(std::forward<A>(args))...});
    }
    template <class... A> requires NativeCallArgs<A...>
    int CallReturningInt(std::string_view method, A&&... args) {
        return CallReturningInt(method, Args{Value(std::forward<A>(args))...});
    }
    template <class... A> requires NativeCallArgs<A...>
    bool CallReturningBool(std::string_view method, A&&... args) {
        return CallReturningBool(method, Args{Value(std::forward<A>(args))...});
    }
    template <class... A> requires NativeCallArgs<A...>
    double CallReturningDouble(std::string_view method, A&&... args) {
        return CallReturningDouble(method, Args{Value(std::forward<A>(args))...});
    }

    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // Queues a callback for the first later frame in which `delaySeconds` of unscaled time have
    // passed; `afterDelivery` runs right after it is delivered (to chain a follow-up answer),
    // `beforeDelivery` right before (to change what the service reports as the answer arrives).
    void Send(std::string method, std::string payload, double delaySeconds = 0,
              std::function<void()> afterDelivery = {}, std::function<void()> beforeDelivery = {});
    // Delivers every queued callback that is due, in due order (then sending order).
    void DeliverDue();
    int PendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        double due;
        int notBeforeFrame;
        uint64_t order;
        std::string method;
        std::string payload;
        std::function<void()> after;
        std::function<void()> before;
    };

    Value Invoke(std::string_view method, const Args& args);

    std::map<std::string, Handler, std::less<>> handlers_;
    Listener listener_;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
