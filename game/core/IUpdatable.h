// IUpdatable: something the update dispatcher calls once per frame while it is registered.
#pragma once

namespace game {

class IUpdatable {
public:
    // Called once per frame by the UpdateDispatcher.
    virtual void OnFrame() = 0;

protected:
    IUpdatable() = default;
    IUpdatable(const IUpdatable&) = default;
    IUpdatable& operator=(const IUpdatable&) = default;
    // An entry destroyed while registered is dropped from the dispatcher, so it is never called
    // through a dangling pointer (defined with the dispatcher).
    virtual ~IUpdatable();
};

}  // namespace game
