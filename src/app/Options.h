#pragma once

// The command line of the hush executable. Every option is optional; a bad one is reported with
// one line and the program exits with code 2 before anything is written.

#include "core/services/ServicesSetup.h"

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    bool headlessForced = false; // asked for on the command line (not just for want of a display)
    std::optional<int> frames;
    std::optional<float> seconds;
    float step = 1.0f / 60.0f;
    bool stepGiven = false;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string scene;
    std::string script;
    std::string dump;
    std::string screenshot;
    std::string logFilter;
    std::string device = "desktop";
    std::string build;
    std::string contentDir;
    ServicesSetup services;
    std::string servicesText;
    bool checkContent = false;
    // Runs the level scene's marker pass (with --scene, headless) and prints the marked objects.
    bool saveMarkerPass = false;
    bool help = false;
};

// Parses argv (without the program name). Returns false with a one-line message on a bad option.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// Parses "signin=ok|fail|hang|delay:SECONDS,init=ok|fail" (either part optional).
bool ParseServicesSetup(const std::string& text, ServicesSetup& out, std::string& error);
// The device profiles --device accepts.
const std::vector<std::string>& DeviceProfileNames();
std::string UsageText();
