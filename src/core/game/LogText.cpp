/*
 * Turns a float into text through a stack buffer, without locale.
 */
#include "core/game/LogText.h"

#include <charconv>

std::string FloatText(float value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
