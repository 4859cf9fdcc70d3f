#pragma once

// The JSON snapshot of the game state that --dump and the script's dump command write. The
// engine's own keys come first (time, frame, scenes, activeScene, timeScale); each game system
// adds its keys through a provider when it exists, so the dump grows with the game.

#include "platform/base/GameError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

class StateDump {
public:
    using Provider = std::function<nlohmann::ordered_json()>;

    // Adds or replaces the provider of one top-level key; keys keep the order they were first added.
    static void SetProvider(const std::string& key, Provider provider);
    static void RemoveProvider(const std::string& key);
    static nlohmann::ordered_json Build();
    // Writes the snapshot to path (creating its folder), replacing any file atomically.
    static GameError Write(const std::string& path);
};
