/*
 * Runs named handlers at once and holds callbacks in a queue until their time comes. Each typed
 * call goes through Invoke and then ValueAs, which turns an empty or mistyped answer into the
 * fallback. Send stamps a callback with a due time, an earliest frame and a running number, and
 * DeliverDue uses these to choose and order what reaches the listener.
 */
#include "engine/device/NativeBridge.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are sums of floats; a due time met to within this counts as met.
constexpr double kDueSlack = 1e-6;

template <class T>
T ValueAs(std::string_view method, const Value& value, T fallback, const char* typeName) {
    if (auto* v = std::get_if<T>(&value.data)) return *v;
    // No answer at all is the unknown method's, already logged.
    if (!std::holds_alternative<std::monostate>(value.data))
        Log::Warning("native call " + std::string(method) + ": the answer is not a " + typeName + "; read as the default");
    return fallback;
}
}  // namespace

void NativeBridge::Define(std::string method, Handler handler) {
    handlers_.insert_or_assign(std::move(method), std::move(handler));
}

bool NativeBridge::Defines(std::string_view method) const { return handlers_.find(method) != handlers_.end(); }

Value NativeBridge::Invoke(std::string_view method, const Args& args) {
    auto it = handlers_.find(method);
    if (it == handlers_.end()) {
        Log::Warning("native call " + std::string(method) + ": unknown method; answered with the default");
        return {};
    }
    // Stays empty unless the handler returns, and an empty answer reads as the fallback without a
    // second warning.
    Value result;
    GuardedCall("native call " + std::string(method), [&] { result = it->second(args); });
    return result;
}

std::string NativeBridge::CallReturningString(std::string_view method, const Args& args) {
    return ValueAs<std::string>(method, Invoke(method, args), {}, "text");
}

int NativeBridge::CallReturningInt(std::string_view method, const Args& args) {
    return ValueAs<int>(method, Invoke(method, args), 0, "32-bit int");
}

bool NativeBridge::CallReturningBool(std::string_view method, const Args& args) {
    return ValueAs<bool>(method, Invoke(method, args), false, "bool");
}

double NativeBridge::CallReturningDouble(std::string_view method, const Args& args) {
    return ValueAs<double>(method, Invoke(method, args), 0.0, "double");
}

void NativeBridge::Send(std::string method, std::string payload, double delaySeconds, std::function<void()> afterDelivery,
                        std::function<void()> beforeDelivery) {
    // A negative delay counts as none. The frame bound keeps even a callback without delay out of
    // the frame that sent it, where its due time is already met.
    pending_.push_back({Time::UnscaledTime() + std::max(0.0, delaySeconds), Time::FrameCount() + 1, nextOrder_++,
                        std::move(method), std::move(payload), std::move(afterDelivery), std::move(beforeDelivery)});
}

void NativeBridge::DeliverDue() {
    const double now = Time::UnscaledTime();
    const int frame = Time::FrameCount();
    std::vector<Pending> due;
    // Taken out first: a listener that calls again only queues for a later frame.
    auto notDue = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
        // Both bounds must hold. Due at 2.0 with the clock at 1.9999995, a callback goes out now,
        // since the slack reaches 2.0000005.
        return !(p.notBeforeFrame <= frame && p.due <= now + kDueSlack);
    });
    due.assign(std::make_move_iterator(notDue), std::make_move_iterator(pending_.end()));
    pending_.erase(notDue, pending_.end());
    // Callbacks with equal due times, such as several sent without delay in one frame, keep their
    // sending order through the running number.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Walks the local list, so a Send from a listener or hook can grow pending_ without disturbing
    // this loop.
    for (auto& p : due) {
        // Both hooks run even when no listener is set, so a chained answer is still queued.
        if (p.before) GuardedCall("native callback lead-in of " + p.method, p.before);
        if (listener_) GuardedCall("native callback " + p.method, [&] { listener_(p.method, p.payload); });
        else Log::Warning("native callback " + p.method + " dropped: no listener");
        if (p.after) GuardedCall("native callback follow-up of " + p.method, p.after);
    }
}

}  // namespace engine
