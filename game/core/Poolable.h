// Poolable: the base of objects kept in an ObjectPool. The pool marks the objects that sit in
// it, so a double release is caught without a scan, and resets them through OnRecycle().
#pragma once

namespace game {

template <class T>
class ObjectPool;

class Poolable {
public:
    virtual ~Poolable() = default;

    bool InPool() const { return inPool_; }

protected:
    // Called by the pool when the object is released (stop and hide what it shows).
    virtual void OnRecycle() = 0;

private:
    template <class T>
    friend class ObjectPool;
    bool inPool_ = false;
};

}  // namespace game
