/*
 * Turns a failed callback into one logged error line; a null component leaves just the callback
 * name, and a null exception reads "unknown exception".
 */
#include "platform/scene/LifecycleCall.h"

#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <string>

void ReportCallbackFailure(const char* callback, const Component* component, const std::exception* e)
{
    std::string where = component ? component->TypeName() + "." + callback + " on " + component->gameObject()->Path()
                                  : std::string(callback);
    Debug::LogError("Exception in " + where + ": " + (e ? e->what() : "unknown exception"));
}
