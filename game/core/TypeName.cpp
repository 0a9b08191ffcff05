/*
 * Turns type information into readable names through the C++ ABI's demangler; the short form is
 * cut from the full one.
 */
#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. On failure the
    // raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // Cut at the last "::" outside template arguments, so "game::Pool<game::X>" gives "Pool<game::X>".
    std::size_t cut = 0;
    int depth = 0;
    // The bound keeps full[i + 1] in range and skips an empty name. A name without "::" leaves cut
    // at 0 and comes back whole.
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace game
