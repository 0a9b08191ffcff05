// Several asynchronous loads seen as one operation: progress is the share of items done, and it
// completes when every item has, failing (with every item's error) if any item failed.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AssetOperation.h"

namespace engine {

class AssetBatch : public AsyncOperation, public std::enable_shared_from_this<AssetBatch> {
public:
    const std::vector<std::shared_ptr<AssetOperation>>& Items() const { return items_; }
    template <class T>
    std::shared_ptr<T> Result(std::size_t index) const {
        return index < items_.size() ? items_[index]->As<T>() : nullptr;
    }
    int FailedCount() const;

private:
    friend class AssetManager;

    // Listens to every item; call once the items are in place.
    void Track(std::vector<std::shared_ptr<AssetOperation>> items);
    void ItemDone();

    std::vector<std::shared_ptr<AssetOperation>> items_;
    std::size_t done_ = 0;
};

}  // namespace engine
