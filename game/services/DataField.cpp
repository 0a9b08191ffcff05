#include "game/services/DataField.h"

#include <charconv>
#include <cmath>

#include "engine/json/Json.h"
#include "game/services/QuillmarkData.h"

namespace game {

namespace {

std::string Quoted(const std::string& text) { return engine::JsonDump(engine::Json(text)); }

std::string Member(const std::string& key, const std::string& value) { return Quoted(key) + ":" + value; }

}  // namespace

std::string IntDataField::Serialize() const { return Member(Key, std::to_string(Value)); }

std::string FloatDataField::Serialize() const {
    // Not locale-aware: a point whatever the device's language. NaN and infinities are not JSON,
    // and the backend would refuse the whole save for them.
    if (!std::isfinite(Value)) return Member(Key, "0");
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, Value);
    return Member(Key, ec == std::errc() ? std::string(text, end) : std::string("0"));
}

std::string StringDataField::Serialize() const { return Member(Key, Quoted(Value)); }

std::string DataTimeDataField::Serialize() const { return Member(Key, Quoted(QuillmarkData::Dt2Str(Value))); }

std::string Serialize(const IDataField& field) {
    return std::visit([](const auto& f) { return f.Serialize(); }, field);
}

}  // namespace game
