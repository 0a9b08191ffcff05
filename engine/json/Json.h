// JSON as the engine uses it: objects keep their key order (what is read is written back in the
// same order), parsing answers with an error instead of throwing, and dumping never throws.
// Numbers keep their kind: 1 stays an integer and 1.0 a float through a parse and a dump, and
// neither depends on the process locale.
//
// Every read refuses text that nests arrays and objects deeper than JsonMaxDepth, before anything
// recurses over it: copies, dumps, merges and the readers of records all walk the tree on the
// stack, and a few hundred kilobytes of brackets would otherwise take the process down.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Our files nest a handful of levels; a few hundred leaves room for any hand-written file while
// keeping every recursive walk a small fraction of the stack.
inline constexpr int JsonMaxDepth = 256;

// The ordered object of our JSON. Its keys are const, so the vector underneath cannot move its
// elements when it grows and would copy every earlier member, recursively, on each reallocation.
// Every path that adds a member grows the storage first, copying only the keys and moving the
// values.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct JsonObjectMap : nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
    using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
    using typename Base::key_type;
    using typename Base::value_type;
    using Base::Base;

    template <class K>
    std::pair<typename Base::iterator, bool> emplace(K&& key, T&& value) {
        ReserveOneMore();
        return Base::emplace(std::forward<K>(key), std::move(value));
    }
    template <class K>
    T& operator[](K&& key) {
        ReserveOneMore();
        return Base::operator[](std::forward<K>(key));
    }
    template <class K>
    const T& operator[](K&& key) const {
        return Base::operator[](std::forward<K>(key));
    }
    std::pair<typename Base::iterator, bool> insert(value_type&& value) {
        ReserveOneMore();
        return Base::insert(std::move(value));
    }
    std::pair<typename Base::iterator, bool> insert(const value_type& value) {
        ReserveOneMore();
        return Base::insert(value);
    }
    template <class InputIt, class = typename Base::template require_input_iter<InputIt>>
    void insert(InputIt first, InputIt last) {
        for (auto it = first; it != last; ++it) insert(*it);
    }

private:
    void ReserveOneMore() {
        if (this->size() < this->capacity()) return;
        typename Base::Container grown;
        grown.reserve(std::max<std::size_t>(4, this->size() * 2));
        for (auto& member : *this) grown.emplace_back(member.first, std::move(member.second));
        static_cast<typename Base::Container&>(*this).swap(grown);
    }
};

using Json = nlohmann::basic_json<JsonObjectMap>;

struct JsonParseResult {
    Json Value;         // null on error
    std::string Error;  // empty on success; otherwise says what and where (line, column, or byte)
    bool Ok() const { return Error.empty(); }
};

JsonParseResult JsonParse(std::string_view text);

// Empty when `text` nests arrays and objects at most JsonMaxDepth deep; otherwise the error, with
// the depth and where it was passed. JsonParse checks this itself; a reader that parses into
// another JSON type calls it first.
std::string JsonCheckDepth(std::string_view text);

// indent < 0: one line. Invalid UTF-8 in strings is written as U+FFFD.
std::string JsonDump(const Json& value, int indent = -1);

}  // namespace engine
