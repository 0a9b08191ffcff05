// NameCache: a name-to-number map in front of an engine lookup that searches by text, so each
// name is asked for once. Whatever the lookup answers is kept, also the not-found answer of a
// name that does not exist (it stays the answer even if the name appears later). Without a
// lookup nothing is kept and every name reads as `missing`.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace game {

class NameCache {
public:
    using Lookup = std::function<int(std::string_view name)>;

    explicit NameCache(int missing, Lookup lookup = {}) : missing_(missing), lookup_(std::move(lookup)) {}

    bool HasLookup() const { return static_cast<bool>(lookup_); }
    void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }

    int Get(std::string_view name) {
        if (auto it = numbers_.find(name); it != numbers_.end()) return it->second;
        if (!lookup_) return missing_;
        const int number = lookup_(name);
        numbers_.emplace(std::string(name), number);
        return number;
    }

private:
    int missing_;
    Lookup lookup_;
    std::map<std::string, int, std::less<>> numbers_;
};

}  // namespace game
