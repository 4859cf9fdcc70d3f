#include "platform/log/Console.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests capture what they assert on; the rest of the log would only be noise.
    Console::SetStderr(false);
    return RUN_ALL_TESTS();
}
