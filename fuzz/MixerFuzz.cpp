// Fuzzes the mixer reader: the input is a mixer file's text.

#include "platform/audio/AudioMixer.h"
#include "platform/base/GameError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameError error;
    (void)AudioMixer::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "mixers/FuzzInput.json", error);
    return 0;
}
