#include "platform/log/Console.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // No window and no sound card in tests, whatever the machine has.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests capture what they assert on; the rest of the log would only be noise.
    Console::SetStderr(false);
    return RUN_ALL_TESTS();
}
