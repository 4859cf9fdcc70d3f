#pragma once

// Calls one lifecycle operation of a component, logging anything it throws so the frame goes on.

#include "platform/core/Engine.h"

#include <exception>

template <class F>
void GuardedCall(const char* callback, Component* component, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Current()->ReportCallbackFailure(callback, component, &e);
    } catch (...) {
        Engine::Current()->ReportCallbackFailure(callback, component, nullptr);
    }
}
