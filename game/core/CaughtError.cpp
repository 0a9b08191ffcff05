/*
 * Rethrows the exception being handled to find out its type, and keeps its message with the given
 * place.
 */
#include "game/core/CaughtError.h"

#include <exception>

namespace game {

CaughtError CaughtError::Current(std::string_view where) {
    CaughtError error;
    try {
        // With no exception being handled, a bare throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        error.Message = e.what();
    } catch (...) {
        error.Message = "unknown exception";
    }
    error.StackTrace = "  at " + std::string(where);
    return error;
}

}  // namespace game
