// The save fields: one member of a saved record each, made from a key (a QuillmarkData field
// name) and a value. The game builds arrays of them (the player data's cloud fields, an event's
// group fields) and hands them to the backend adapter, which joins their members into one JSON
// object. IDataField holds any of the four kinds by value; GetField and Serialize work on each.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"

namespace game {

struct IntDataField {
    std::string Key;
    int Value = 0;
    IntDataField(std::string key, int value) : Key(std::move(key)), Value(value) {}
    const std::string& GetField() const { return Key; }
    // "Key":12
    std::string Serialize() const;
};

struct FloatDataField {
    std::string Key;
    float Value = 0;
    FloatDataField(std::string key, float value) : Key(std::move(key)), Value(value) {}
    const std::string& GetField() const { return Key; }
    // "Key":1.5, whatever the process locale; a value that is not finite is written 0.
    std::string Serialize() const;
};

struct StringDataField {
    std::string Key;
    std::string Value;
    StringDataField(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    const std::string& GetField() const { return Key; }
    // "Key":"text", escaped as JSON, so quotes, backslashes and line breaks keep it one member.
    std::string Serialize() const;
};

struct DataTimeDataField {
    std::string Key;
    engine::DateTime Value;
    DataTimeDataField(std::string key, engine::DateTime value) : Key(std::move(key)), Value(value) {}
    const std::string& GetField() const { return Key; }
    // "Key":"3/5/2024 1:07:09 PM" (QuillmarkData::Dt2Str)
    std::string Serialize() const;
};

using IDataField = std::variant<IntDataField, FloatDataField, StringDataField, DataTimeDataField>;

inline const std::string& GetField(const IDataField& field) {
    return std::visit([](const auto& f) -> const std::string& { return f.GetField(); }, field);
}
std::string Serialize(const IDataField& field);

// The names the player data and the level end use for a field and a set of them.
using SaveField = IDataField;
using SaveFields = std::vector<IDataField>;

}  // namespace game
