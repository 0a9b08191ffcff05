// ObjectPool<T>: a stack pool of Poolable objects held by its owner (ParticleMgr keeps one per
// effect). Get hands out the most recently released object, or a new one; Release ignores an
// object already in the pool, else calls its OnRecycle() and pushes it. PoolableOf<T> gives a
// type one static pool of its own. Main thread only.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "game/core/Poolable.h"

namespace game {

template <class T>
class ObjectPool {
    static_assert(std::is_base_of_v<Poolable, T>, "ObjectPool holds Poolable objects");

public:
    ObjectPool() { stack_.reserve(10); }

    std::shared_ptr<T> Get() {
        if (stack_.empty()) return std::make_shared<T>();
        std::shared_ptr<T> object = std::move(stack_.back());
        stack_.pop_back();
        static_cast<Poolable&>(*object).inPool_ = false;
        return object;
    }

    void Release(const std::shared_ptr<T>& object) {
        if (!object) return;
        Poolable& poolable = *object;
        if (poolable.inPool_) return;
        poolable.inPool_ = true;
        poolable.OnRecycle();
        stack_.push_back(object);
    }

    // Drops every pooled object.
    void Clear() { stack_.clear(); }

private:
    std::vector<std::shared_ptr<T>> stack_;
};

template <class T>
class PoolableOf : public Poolable {
public:
    static std::shared_ptr<T> Get() { return Pool().Get(); }
    static void Release(const std::shared_ptr<T>& object) { Pool().Release(object); }

private:
    static ObjectPool<T>& Pool() {
        static ObjectPool<T> pool;
        return pool;
    }
};

}  // namespace game
