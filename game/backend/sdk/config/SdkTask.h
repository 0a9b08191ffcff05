// SdkTask<T>: the pending result of one backend operation. It completes exactly once, on the main
// thread: with a record, with no record (the exchange or the reply failed; the cause is in the
// SDK log), or with an error (the operation could not be formed: no configuration, a text that
// cannot be written). Poll IsDone() once a frame, or await it in a frame coroutine (WaitFor).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace Quillmark {

template <class T>
class SdkTask : public engine::AsyncOperation {
public:
    // Null until done, and when the operation ended with no record or with an error.
    const std::shared_ptr<T>& Record() const { return record_; }
    bool HasRecord() const { return record_ != nullptr; }

    void CompleteWith(std::shared_ptr<T> record) {
        if (IsDone()) return;
        record_ = std::move(record);
        Complete();
    }
    void Fail(std::string error) {
        if (IsDone()) return;
        Complete(error.empty() ? std::string("failed") : std::move(error));
    }

private:
    std::shared_ptr<T> record_;
};

}  // namespace Quillmark
