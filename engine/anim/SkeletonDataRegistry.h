// The registry of skeleton data by name. The asset loader (or a test) hands it data files as JSON
// text or parsed JSON; components look skeletons up by name. Registering a name again replaces
// that skeleton for later look-ups, while components that already hold the old data keep it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/json/Json.h"

namespace engine {

class SkeletonDataRegistry {
public:
    static SkeletonDataRegistry& Instance();

    // Registers every skeleton of a data file and returns how many. Text that does not parse, or
    // is not a data file, is logged naming `source` and registers nothing.
    int RegisterJson(std::string_view text, std::string_view source = "skeleton data");
    int Register(const Json& file, std::string_view source = "skeleton data");
    // Registers one skeleton (negative durations read as 0; events are sorted by time). A skeleton
    // without a name is logged and left out.
    bool Register(SkeletonData skeleton);

    std::shared_ptr<const SkeletonData> Find(std::string_view name) const;
    int Count() const { return static_cast<int>(skeletons_.size()); }
    void Clear() { skeletons_.clear(); }

private:
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
};

}  // namespace engine
