#pragma once

// How the stand-in phone game services behave in this run: which back end the game makes (the
// phone services, the dummy services that show the in-game banner, or none), whether sign-in
// succeeds, fails, hangs or takes a delay, whether achievement reports fail, and whether
// initialisation fails. Chosen on the command line
// (--services) and handed to the achievement manager before the start scene loads.

struct ServicesSetup {
    enum class SignIn { Succeed, Fail, Hang, Delay };
    SignIn signIn = SignIn::Succeed;
    float signInDelay = 0.0f; // seconds, with Delay
    bool initFails = false;
    bool reportFails = false;
    enum class Kind { Mobile, Dummy, None };
    Kind kind = Kind::Mobile;
};
