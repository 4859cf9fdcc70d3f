/*
 * Compares an incoming signal name with the reactions by exact text, invokes the bindings of each
 * match and then raises the event; content validation reports reactions whose signal is empty, by
 * index.
 */
#include "platform/timeline/SignalReceiver.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(SignalReceiver);

void SignalReaction::Describe(FieldTable<SignalReaction>& t)
{
    t.Field("signal", &SignalReaction::signal);
    t.Field("bindings", &SignalReaction::bindings);
}

void SignalReceiver::Describe(FieldTable<SignalReceiver>& t)
{
    t.Field("reactions", &SignalReceiver::reactions);
    t.Method("Receive", &SignalReceiver::Receive);
    t.Validate([](const SignalReceiver& r, ContentReport& report) {
        for (std::size_t i = 0; i < r.reactions.size(); ++i)
            if (r.reactions[i].signal.empty())
                report.Error("reactions[" + std::to_string(i) + "].signal", "must not be empty");
    });
}

void SignalReceiver::Receive(const std::string& signal)
{
    // A copy: a binding may change the reactions while they run.
    const std::vector<SignalReaction> reactionsNow = reactions;
    for (const SignalReaction& r : reactionsNow)
        if (r.signal == signal) InvokeAll(r.bindings);
    // Raised even when no reaction matched, so listeners also hear names the content does not map.
    received.Raise(signal);
}
