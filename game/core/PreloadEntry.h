// PreloadEntry: one (address, keep) pair of an asset batch: what ResourceMgr loads by address and
// whether the asset stays loaded for the whole run.
#pragma once

#include <string>
#include <vector>

namespace game {

struct PreloadEntry {
    std::string Address;
    bool Keep = false;

    bool operator==(const PreloadEntry&) const = default;
};

using PreloadEntries = std::vector<PreloadEntry>;

}  // namespace game
