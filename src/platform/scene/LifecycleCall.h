#pragma once

// The one guarded form of calling a component's lifecycle operation (or application notice):
// anything it throws is logged as "Exception in Type.Callback on Path: ..." and the frame goes on
// with the next call.

#include <exception>

class Component;

// Logs a failure of callback on component (null: the callback name alone); e is null for a throw
// that is not a std::exception.
void ReportCallbackFailure(const char* callback, const Component* component, const std::exception* e);

template <class F>
void GuardedCall(const char* callback, const Component* component, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        ReportCallbackFailure(callback, component, &e);
    } catch (...) {
        ReportCallbackFailure(callback, component, nullptr);
    }
}
