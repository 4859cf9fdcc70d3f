#pragma once

// The online services core of this build: a local version of the platform kit's asynchronous
// initialisation with an environment name. An initialisation completes on the frame after it was
// started (or fails then, when the services set-up says so); its state is readable by everyone
// (analytics records only after it completed). Kept by the current engine for the run, so a fresh
// engine starts uninitialised with the default set-up; without an engine nothing is kept.
// The services set-up (`--services`) also says how the game services' sign-in behaves.

#include "core/services/ServicesSetup.h"

#include <memory>
#include <string>

class ServicesCore {
public:
    enum class State { Uninitialized, Initializing, Initialized, Failed };

    struct InitializationOptions {
        std::string environmentName;
    };

    // One running initialisation; done on the first frame after the one it started in.
    class Task {
    public:
        bool IsDone() const;
        bool Failed() const;
        // The failure text once failed.
        std::string Error() const;

    private:
        friend class ServicesCore;
        long long startFrame_ = 0;
        bool fails_ = false;
    };

    // Starts the initialisation. A second start while one runs or after success returns the same task.
    static std::shared_ptr<Task> InitializeAsync(const InitializationOptions& options);
    static State GetState();
    static const std::string& EnvironmentName();

    static void SetSetup(const ServicesSetup& setup);
    static const ServicesSetup& Setup();
};
