/*
 * Checks ParseOptions on argument lists alone, without starting a game. One long valid line shows
 * that values reach their fields, and a table of bad lines pins the error texts and the rule that
 * a failed parse leaves the caller's Options as it was.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

TEST(Options, GoodCommandLinesAreRead)
{
    Options o;
    std::string error;
    // The services value packs comma-separated parts into one argument, and "signin=delay:1.5"
    // carries two values itself: the Delay mode and its 1.5 seconds.
    ASSERT_TRUE(ParseOptions({"--headless", "--frames", "30", "--seconds", "2.5", "--step", "0.02", "--seed", "7",
                              "--dump", "out/state.json", "--device", "phone", "--services", "signin=delay:1.5,init=fail,kind=dummy,report=fail"},
                             o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 30);
    EXPECT_FLOAT_EQ(*o.seconds, 2.5f);
    EXPECT_FLOAT_EQ(o.step, 0.02f);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.dump, "out/state.json");
    EXPECT_EQ(o.device, "phone");
    EXPECT_EQ(o.services.signIn, ServicesSetup::SignIn::Delay);
    EXPECT_FLOAT_EQ(o.services.signInDelay, 1.5f);
    EXPECT_TRUE(o.services.initFails);
    EXPECT_EQ(o.services.kind, ServicesSetup::Kind::Dummy);
    EXPECT_TRUE(o.services.reportFails);
}

TEST(Options, BadCommandLinesSayWhatIsWrong)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The number cases probe the edges: 0 frames, trailing letters in "12x", "nan", which does
    // parse as a float, a step above 1 and a negative seed.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--seconds", "nan"}, "--seconds needs seconds above 0"},
        {{"--step", "5"}, "--step needs seconds between 0 and 1"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--device", "toaster"}, "--device must be desktop, phone or tablet"},
        {{"--services", "signin=maybe"}, "signin must be ok, fail, hang or delay"},
        {{"--services", "wifi=on"}, "unknown part 'wifi=on'"},
        {{"--services", "kind=steam"}, "kind must be mobile, dummy or none"},
        {{"--services", "report=later"}, "report must be ok or fail"},
        {{"--save-marker-pass"}, "--save-marker-pass needs --scene NAME"},
    };
    for (const Case& c : cases) {
        Options o;
        // A marker that would be lost if ParseOptions reset or partly filled its output before
        // failing.
        o.dump = "untouched";
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, o, error)) << c.args[0];
        // Looks for the message as a fragment, so the full error may say more around it.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(o.dump, "untouched") << "a failed parse changes nothing";
    }
}
