#pragma once

// Parsing JSON text into a nlohmann::json document under limits, for the files the game reads
// back (saves, settings). Oversized or too deeply nested input is refused before it is parsed;
// malformed text is an error value; no exception leaves these functions.

#include "platform/base/GameError.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

struct JsonLimits {
    std::size_t maxBytes = 16u * 1024u * 1024u;
    // Containers open at once; the top-level object counts as one.
    int maxDepth = 64;
};

// Parses text into out. TooLarge past either limit, Malformed for text that is not JSON (the cause
// names line and column). out is untouched on error.
GameError ParseJson(std::string_view text, nlohmann::json& out, const JsonLimits& limits = {});

// The 32-bit float a JSON number stands for. A number written as the shortest float text reads back
// to exactly that float, even where narrowing the parsed double would round the other way. False
// (out untouched) for a value that is not a number or lies beyond the float range.
bool JsonNumberToFloat(const nlohmann::json& value, float& out);
