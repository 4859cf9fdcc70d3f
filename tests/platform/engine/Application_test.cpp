// The application's quit request belongs to the run that asked for it.

#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

TEST(Application, AQuitEndsTheRunThatAskedForItOnly)
{
    // A request made while no engine exists is dropped, not saved up for the next one, as the
    // check after run is made confirms.
    Application::Quit();
    EXPECT_FALSE(Application::quitRequested()) << "without an engine there is no run to end";

    Engine run;
    EXPECT_FALSE(Application::quitRequested());
    {
        Engine inner;
        Application::Quit();
        EXPECT_TRUE(Application::quitRequested());
    }
    EXPECT_FALSE(Application::quitRequested()) << "the outer run goes on";
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    // run is still alive with its request set, so false here means next has become the engine that
    // answers.
    Engine next;
    EXPECT_FALSE(Application::quitRequested()) << "a fresh engine starts without a request";
}
