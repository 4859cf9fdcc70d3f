/*
 * Logs handler exceptions here, so the event template needs no console header.
 */
#include "platform/base/Event.h"

#include "platform/log/Console.h"

#include <string>

void LogEventHandlerFailure(const char* what) { Debug::LogError(std::string("Exception in event handler: ") + what); }
