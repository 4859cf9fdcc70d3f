// Fuzzes the reader of timed input scripts: the input is a script's text, parsed as the player's
// --script file is. A malformed script is a GameError; anything else is a fault.

#include "platform/base/GameError.h"
#include "platform/input/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz-input.txt");
    } catch (const GameError&) {
    }
    return 0;
}
