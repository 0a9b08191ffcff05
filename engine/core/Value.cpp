/*
 * Reads integers from an argument position, trying the exact type before the kinds that convert
 * without loss.
 */
#include "engine/core/Value.h"

namespace engine {

int Args::GetInt(int i, int def) const {
    const Value* v = At(i);
    if (!v) return def;
    if (auto* n = std::get_if<int>(&v->data)) return *n;
    if (auto* e = std::get_if<EnumValue>(&v->data)) return e->value;
    return def;
}

int64_t Args::GetInt64(int i, int64_t def) const {
    const Value* v = At(i);
    if (!v) return def;
    if (auto* n = std::get_if<int64_t>(&v->data)) return *n;
    // Widening goes one way: GetInt gives its default for a stored int64_t, even a small one.
    if (auto* n = std::get_if<int>(&v->data)) return *n;
    return def;
}

}  // namespace engine
