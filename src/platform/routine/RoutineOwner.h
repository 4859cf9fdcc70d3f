#pragma once

// What routines belong to: a component (platform/scene/Component.h). The scheduler keeps a handle
// to the owner, drops a routine once its owner is gone, and names the owner in its messages.

#include <string>

class RoutineOwner {
public:
    // "Type on Root/Child", for messages about the owner's routines.
    virtual std::string RoutineOwnerName() const = 0;

protected:
    RoutineOwner() = default;
    virtual ~RoutineOwner() = default;
};
