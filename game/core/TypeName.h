// Readable names of C++ types, for log texts and for the scene objects named after a type.
#pragma once

#include <string>
#include <typeinfo>

namespace game {

// The demangled name with its namespaces: "game::FpsCounter".
std::string TypeName(const std::type_info& type);
// The name without its namespaces, as a type names itself: "FpsCounter".
std::string ShortTypeName(const std::type_info& type);

}  // namespace game
