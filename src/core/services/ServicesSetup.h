#pragma once

// How the stand-in phone game services behave in this run: whether sign-in succeeds, fails,
// hangs or takes a delay, and whether initialisation fails. Chosen on the command line
// (--services) and handed to the achievement manager before the start scene loads.

struct ServicesSetup {
    enum class SignIn { Succeed, Fail, Hang, Delay };
    SignIn signIn = SignIn::Succeed;
    float signInDelay = 0.0f; // seconds, with Delay
    bool initFails = false;
};
