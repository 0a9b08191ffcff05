// TypeObjectPool: unbounded queue pools keyed by type, for disposable objects (a `Dispose()`
// that resets them and a constructor without arguments). Get hands out the oldest released
// object, or a new one; Release resets the object and queues it, and ignores an object that
// the queue already holds. Pool<T> is the typed facade the game uses.
//
// Pooled objects are shared: the pool holds the released ones, callers hold the ones in use.
// Main thread only.
#pragma once

#include <algorithm>
#include <concepts>
#include <deque>
#include <memory>
#include <typeinfo>

#include "game/core/CaughtError.h"
#include "game/core/GameLog.h"
#include "game/core/TypeName.h"

namespace game {

template <class T>
concept Disposable = std::default_initializable<T> && requires(T& t) { t.Dispose(); };

class TypeObjectPool {
public:
    TypeObjectPool() = delete;

    template <Disposable T>
    static std::shared_ptr<T> Get() {
        auto& queue = GetQueue<T>();
        if (queue.empty()) return std::make_shared<T>();
        std::shared_ptr<T> object = std::move(queue.front());
        queue.pop_front();
        return object;
    }

    template <Disposable T>
    static void Release(const std::shared_ptr<T>& object) {
        if (!object) return;
        auto& queue = GetQueue<T>();
        if (std::find(queue.begin(), queue.end(), object) != queue.end()) return;
        try {
            object->Dispose();
            queue.push_back(object);
        } catch (...) {
            CaughtError error = CaughtError::Current(TypeName(typeid(T)) + " (TypeObjectPool.Release)");
            GameLog::LogErrorFormat("对象池回收异常,Msg:{0}\n{1}", error.Message, error.StackTrace);
        }
    }

    // Empties the queue of T when `value` is present; `value` is not used otherwise.
    template <Disposable T>
    static void Clear(const std::shared_ptr<T>& value) {
        if (value) GetQueue<T>().clear();
    }

    template <Disposable T>
    static std::deque<std::shared_ptr<T>>& GetQueue() {
        static std::deque<std::shared_ptr<T>> queue;
        return queue;
    }
};

template <Disposable T>
class Pool {
public:
    Pool() = delete;

    static std::shared_ptr<T> Get() { return TypeObjectPool::Get<T>(); }
    static void Release(const std::shared_ptr<T>& object) { TypeObjectPool::Release<T>(object); }
};

}  // namespace game
