// Runs a call that must not take the frame loop down: an exception is logged with the
// operation's name and the cause, and the caller goes on.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

template <class F>
bool GuardedCall(std::string_view operation, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(operation) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(operation) + " failed: unknown exception");
    }
    return false;
}

}  // namespace engine
