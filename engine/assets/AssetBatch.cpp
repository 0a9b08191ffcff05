/*
 * Counts finished items and turns the last one into the batch's own completion, with one error
 * text built from the items that failed.
 */
#include "engine/assets/AssetBatch.h"

namespace engine {

int AssetBatch::FailedCount() const {
    int failed = 0;
    for (const auto& item : items_)
        if (item->Failed()) ++failed;
    return failed;
}

void AssetBatch::Track(std::vector<std::shared_ptr<AssetOperation>> items) {
    // The items go in before listening starts, because ItemDone divides by their count.
    items_ = std::move(items);
    // Weak: the items must not keep a batch alive that nobody holds any more.
    std::weak_ptr<AssetBatch> weak = weak_from_this();
    for (auto& item : items_)
        item->OnCompleted([weak] {
            if (auto batch = weak.lock()) batch->ItemDone();
        });
}

void AssetBatch::ItemDone() {
    ++done_;
    SetProgress(static_cast<float>(done_) / static_cast<float>(items_.size()));
    if (done_ < items_.size()) return;
    std::string error;
    int failed = FailedCount();
    if (failed > 0) {
        // With 1 failure among 4 items this reads "1 of 4 assets failed; " and that item's error.
        error = std::to_string(failed) + " of " + std::to_string(items_.size()) + " assets failed";
        for (const auto& item : items_)
            if (item->Failed()) error += "; " + item->Error();
    }
    Complete(std::move(error));
}

}  // namespace engine
