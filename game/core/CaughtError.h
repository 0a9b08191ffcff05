// The two lines that a guarded failure is logged with: the error's message and its "stack trace".
// C++ exceptions carry no trace, so the trace line names where the failure was caught instead
// (the type whose code threw and the operation that called it): "  at game::FooCtrl (ZEventSystem.Dispatch)".
#pragma once

#include <string>
#include <string_view>

namespace game {

struct CaughtError {
    std::string Message;
    std::string StackTrace;

    // Describes the exception being handled; call only inside a catch block.
    static CaughtError Current(std::string_view where);
};

}  // namespace game
