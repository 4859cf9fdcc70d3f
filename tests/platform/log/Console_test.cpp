#include "platform/log/Console.h"

#include "platform/io/TestFolder.h"

#include <gtest/gtest.h>

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    ~ConsoleTest() override
    {
        Console::CloseLogFile();
        Console::SetFilterSelection("all");
        Console::SetEnabled(true);
    }
    TestFolder folder;
};

// A build that shows no debug lines (the switch off) or a narrow selection still keeps every
// warning and error in the log file, so a failed save always leaves a trace.
TEST_F(ConsoleTest, WarningsAndErrorsAlwaysReachTheLogFile)
{
    ASSERT_TRUE(Console::OpenLogFile(folder.File("hush.log")));
    LogCapture capture;
    Console::SetEnabled(false);
    Console::Log("Save", "info off");
    Console::LogWarning("Save", "warning off");
    Console::LogError("Json", "error off");
    Console::SetEnabled(true);
    ASSERT_TRUE(Console::SetFilterSelection("none"));
    Console::Log("Save", "info none");
    Console::LogError("Save", "error none");
    ASSERT_TRUE(Console::SetFilterSelection("Init"));
    Console::LogWarning("Settings", "warning unselected");
    Console::Log("Init", "info selected");
    Console::CloseLogFile();

    EXPECT_EQ(folder.Read("hush.log"), "[Save] warning: warning off\n[Json] error: error off\n[Save] error: error none\n"
                                       "[Settings] warning: warning unselected\n[Init] info selected\n");
    // Elsewhere the switch governs only the plain lines; the selection governs all.
    std::vector<std::string> seen;
    for (const LogLine& line : capture.lines()) seen.push_back(line.text);
    EXPECT_EQ(seen, (std::vector<std::string>{"warning off", "error off", "info selected"}));
}

} // namespace
