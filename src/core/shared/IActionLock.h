#pragma once

// A lock that a scene action, an inventory object, an item's inventory branch or a SimpleLock
// offers: while it reports locked, the thing it guards cannot be used. Implemented by components;
// callers hold it through Handle<IActionLock>.

class IActionLock {
public:
    virtual ~IActionLock() = default;
    virtual bool IsLocked() = 0;
};
