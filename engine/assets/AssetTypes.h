// The built-in asset kinds and the answer of a synchronous load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A file read as text (levels, tables, configuration).
struct TextAsset {
    std::string Text;
};

// A file read as raw bytes.
struct BytesAsset {
    std::vector<std::uint8_t> Bytes;
};

template <class T>
struct AssetResult {
    std::shared_ptr<T> Value;  // null on error
    std::string Error;         // empty on success; otherwise names the address and the cause
    bool Ok() const { return Value != nullptr; }
};

}  // namespace engine
