/*
 * Loads a binary list of names once, at construction, and hands names out at random or by seed,
 * while a separate builder turns plain text into the same bytes. Decode and BuildBankFile are the
 * two halves of one format, a count followed by the strings, so a change to one needs the matching
 * change in the other. The lookups read only the vector that the constructor filled.
 */
#include "game/core/RandomNameBank.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetTypes.h"
#include "game/core/ByteBuffer.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"

namespace game {

namespace {

// A corrupt count must not make the bank take all memory.
constexpr int32_t MaxNames = 1 << 20;

// Decodes each character in full, because the bit patterns alone would let malformed values
// through. The bytes E4 BD A0 give 4, then 0x13D, then 0x4F60, which is accepted; C0 80 gives 0,
// below the minimum of 0x80 for two bytes, and is refused.
bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t c = 0, min = 0;
        if (lead < 0x80) extra = 0, c = lead;
        else if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F, min = 0x80;
        else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F, min = 0x800;
        else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07, min = 0x10000;
        else return false;
        // The last byte of the character sits at i + extra, so this test must come before the loop
        // that reads it.
        if (i + extra >= text.size() && extra > 0) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            c = (c << 6) | (b & 0x3F);
        }
        // Refuses a value written with more bytes than it needs, one past the end of Unicode, and
        // the surrogate range.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// The result is a view into s, so it lives no longer than the text behind it. Cutting '\r' lets
// source files with CRLF line ends work.
std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

RandomNameBank::RandomNameBank() {
    engine::AssetManager* assets = engine::AssetManager::Instance();
    engine::AssetResult<engine::BytesAsset> loaded;
    if (assets) loaded = assets->Load<engine::BytesAsset>(AssetAddress);
    if (!loaded.Ok()) {
        GameLog::LogError("随机名称文件 random_name_bin 读取错误，严重错误！");
        return;
    }
    std::string bytes(loaded.Value->Bytes.begin(), loaded.Value->Bytes.end());
    // The names are copied out; the asset itself is not needed any more.
    assets->Release<engine::BytesAsset>(AssetAddress);
    names_ = Decode(std::move(bytes));
}

std::vector<std::string> RandomNameBank::Decode(std::string bytes) {
    ByteBuffer buffer;
    buffer.SetData(std::move(bytes));
    int32_t count = 0;
    buffer.ReadInt(count);
    // The cap has to come before the reserve, which would otherwise ask for memory by the
    // unchecked count.
    if (count > MaxNames) {
        GameLog::LogErrorFormat("RandomNameBank: the count {0} is beyond {1}; only {1} names are read", count, MaxNames);
        count = MaxNames;
    }
    std::vector<std::string> names;
    // A negative count reserves nothing and skips the loop; without the max it would turn into a
    // huge size_t.
    names.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        // Fewer than 2 bytes cannot hold even a string's length prefix. A failed read with more
        // bytes left still adds an entry, so the positions of later names do not shift.
        if (!buffer.ReadString(name) && buffer.Length() - buffer.ReadPos() < 2) {
            // The end is reached: every further read fails the same way, so the rest are empty.
            names.resize(static_cast<size_t>(count));
            break;
        }
        names.push_back(std::move(name));
    }
    return names;
}

std::string RandomNameBank::GetRandomName() const {
    if (names_.empty()) return {};
    // The index relies on Range leaving out its upper bound.
    return names_[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(names_.size())))];
}

std::string RandomNameBank::GetNameBySeed(uint64_t seed) const {
    if (names_.empty()) return {};
    // The same seed gives the same name only while the list is unchanged: with 10 names seed 23
    // gives index 3, with 11 names index 1.
    return CommonExtensions::GetClamped(names_, static_cast<int64_t>(seed % names_.size()));
}

RandomNameBank::BuildResult RandomNameBank::BuildBankFile(std::string_view sourceText) {
    BuildResult result;
    std::vector<std::string_view> names;
    // Exact size of the output: 4 bytes for the count, then 2 for the length and the bytes of each
    // name. "Ann" and "Bo" make 4 + 5 + 4 = 13.
    size_t total = 4;
    int lineNumber = 0;
    for (size_t start = 0; start <= sourceText.size();) {
        size_t end = sourceText.find('\n', start);
        if (end == std::string_view::npos) end = sourceText.size();
        ++lineNumber;
        const std::string_view name = Trim(sourceText.substr(start, end - start));
        // When no newline is left, end is the text's size, so start passes it and the loop ends.
        start = end + 1;
        if (name.empty() || name.front() == '#') continue;
        if (!IsValidUtf8(name)) {
            result.Errors.push_back(fmt::format("line {}: not valid UTF-8", lineNumber));
        } else if (name.size() > 0xFFFF) {
            result.Errors.push_back(fmt::format("line {}: longer than 65535 bytes", lineNumber));
        } else {
            names.push_back(name);
            total += 2 + name.size();
        }
    }
    if (names.empty() && result.Errors.empty()) result.Errors.push_back("no names");
    // The same limit as in Decode, so a bank built here is not cut short on loading.
    if (names.size() > static_cast<size_t>(MaxNames))
        result.Errors.push_back(fmt::format("more than {} names", MaxNames));
    if (!result.Ok()) return result;

    ByteBuffer buffer;
    buffer.Allocate(static_cast<uint32_t>(total));
    buffer.WriteInt(static_cast<int32_t>(names.size()));
    for (std::string_view name : names) buffer.WriteString(name);
    result.Bytes = buffer.ToArray();
    return result;
}

}  // namespace game
