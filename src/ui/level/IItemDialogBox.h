#pragma once

// The in-level dialogue box as the item manager uses it (the dialogue box below the object tagged
// "GameUI" implements it). Without one the box reads as hidden and can always hide.

#include "platform/base/Event.h"

#include <functional>

class IItemDialogBox {
public:
    virtual ~IItemDialogBox() = default;
    // A shown line may not be hidden yet.
    virtual bool CannotHideYet() const = 0;
    // The box is hiding or hidden.
    virtual bool IsHiding() const = 0;
    // Starts hiding the box unless it is hidden.
    virtual void HideDialog() = 0;
    // Calls handler when the box starts to hide (its onDialogStartHide), until the token is reset.
    virtual Subscription SubscribeStartHide(std::function<void()> handler) = 0;
};
