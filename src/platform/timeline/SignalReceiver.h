#pragma once

// Turns timeline signals into calls: each reaction maps a signal name to a list of bindings. A
// SignalTrack bound to this component (or to its object) hands it every signal its player
// crosses. Lives on its object like any component; it answers whether or not it is enabled,
// as components on inactive objects stay callable.

#include "platform/base/Event.h"
#include "platform/content/Binding.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

struct SignalReaction {
    std::string signal;
    std::vector<Binding> bindings;
    static void Describe(FieldTable<SignalReaction>& t);
};

class SignalReceiver : public Behaviour {
public:
    std::vector<SignalReaction> reactions;
    // Raised with each signal name received, after its bindings ran.
    Event<const std::string&> received;

    // Invokes the bindings of every reaction to that name, in order; an unknown name does nothing.
    void Receive(const std::string& signal);

    static void Describe(FieldTable<SignalReceiver>& t);
};
