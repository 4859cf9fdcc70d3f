#pragma once

// What the dialogue control track tells the object bound to its output (the dialogue action, a
// floor above the timelines): the dialogue's timeline is over.

class IDialog {
public:
    virtual ~IDialog() = default;
    virtual void DialogDone() = 0;
};
