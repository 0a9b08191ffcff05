// Reply layouts that several records share. Each stops at the reader's first error.
#pragma once

#include <cstdint>
#include <vector>

#include "game/backend/sdk/config/WireFormat.h"

namespace Quillmark::response::reading {

// [n, text...]
inline std::vector<Text> Texts(config::SdkReader& reader, std::uint32_t count) {
    std::vector<Text> texts;
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) texts.push_back(reader.ReadText());
    return texts;
}
inline std::vector<Text> Texts(config::SdkReader& reader) { return Texts(reader, reader.ReadArrayHeader()); }

// [n, entry...], each entry read by `read`, which appends it (or skips it).
template <class Read>
void Entries(config::SdkReader& reader, Read read) {
    std::uint32_t count = reader.ReadArrayHeader();
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) read();
}

}  // namespace Quillmark::response::reading
