// Args: the argument arrays that travel with bus events and window openings.
// A position holds a small tagged value; readers take a position and a default, never throw,
// and a missing or mistyped position reads as the default.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct Value;
using ValueList = std::vector<Value>;

// An enumeration member kept as its number (and the type's identity, so a read as the wrong
// enumeration is a mistyped read).
struct EnumValue {
    int value = 0;
    const void* type = nullptr;
    bool operator==(const EnumValue&) const = default;
};

template <class E>
const void* EnumTypeTag() {
    static const char tag = 0;
    return &tag;
}

// Any other shared value (callbacks, records), with its type's identity for a checked read.
struct PayloadValue {
    std::shared_ptr<const void> ptr;
    const void* type = nullptr;
    bool operator==(const PayloadValue& o) const { return ptr == o.ptr; }
};

struct Value {
    using Storage = std::variant<std::monostate, bool, int, int64_t, float, double, std::string, EnumValue,
                                 WeakRef<Object>, ValueList, PayloadValue>;
    Storage data;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : data(v) {}
    Value(int v) : data(v) {}
    Value(int64_t v) : data(v) {}
    Value(float v) : data(v) {}
    Value(double v) : data(v) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(std::string_view v) : data(std::string(v)) {}
    Value(ValueList v) : data(std::move(v)) {}
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    Value(E e) : data(EnumValue{static_cast<int>(e), EnumTypeTag<E>()}) {}
    template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
    Value(T* object) : data(WeakRef<Object>(object)) {}
    template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
    Value(const WeakRef<T>& ref) : data(WeakRef<Object>(ref)) {}

    template <class T>
    static Value Payload(std::shared_ptr<const T> p) {
        Value v;
        v.data = PayloadValue{std::move(p), EnumTypeTag<T>()};
        return v;
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
};

class Args {
public:
    Args() = default;
    Args(std::initializer_list<Value> values) : values_(values) {}
    explicit Args(std::vector<Value> values) : values_(std::move(values)) {}

    int Size() const { return static_cast<int>(values_.size()); }
    bool Empty() const { return values_.empty(); }
    bool Has(int i) const { return i >= 0 && i < Size() && !values_[i].IsNull(); }
    const Value* At(int i) const { return i >= 0 && i < Size() ? &values_[i] : nullptr; }
    void Push(Value v) { values_.push_back(std::move(v)); }
    const std::vector<Value>& Values() const { return values_; }

    bool GetBool(int i, bool def = false) const { return Get<bool>(i, def); }
    // An int position also accepts an enumeration member (its number).
    int GetInt(int i, int def = 0) const;
    // An int64 position also accepts an int.
    int64_t GetInt64(int i, int64_t def = 0) const;
    float GetFloat(int i, float def = 0) const { return Get<float>(i, def); }
    double GetDouble(int i, double def = 0) const { return Get<double>(i, def); }
    std::string GetString(int i, const std::string& def = {}) const { return Get<std::string>(i, def); }
    ValueList GetList(int i) const { return Get<ValueList>(i, {}); }

    // An enumeration position accepts a member of the same enumeration or a plain int.
    template <class E>
    E GetEnum(int i, E def = E{}) const {
        const Value* v = At(i);
        if (!v) return def;
        if (auto* e = std::get_if<EnumValue>(&v->data)) return e->type == EnumTypeTag<E>() ? static_cast<E>(e->value) : def;
        if (auto* n = std::get_if<int>(&v->data)) return static_cast<E>(*n);
        return def;
    }

    // The object at a position if it is still alive and of type T.
    template <class T>
    T* GetObject(int i) const {
        const Value* v = At(i);
        if (!v) return nullptr;
        if (auto* r = std::get_if<WeakRef<Object>>(&v->data)) return dynamic_cast<T*>(r->Get());
        return nullptr;
    }

    // A payload of exactly type T, or null.
    template <class T>
    const T* GetPayload(int i) const {
        const Value* v = At(i);
        if (!v) return nullptr;
        if (auto* p = std::get_if<PayloadValue>(&v->data))
            return p->type == EnumTypeTag<T>() ? static_cast<const T*>(p->ptr.get()) : nullptr;
        return nullptr;
    }

private:
    template <class T>
    T Get(int i, T def) const {
        const Value* v = At(i);
        if (!v) return def;
        if (auto* p = std::get_if<T>(&v->data)) return *p;
        return def;
    }

    std::vector<Value> values_;
};

}  // namespace engine
