#pragma once

// The JSON snapshot of the game state that --dump and the script's dump command write. The
// engine's own keys come first (time, frame, scenes, activeScene, timeScale); each game system
// adds its keys through a provider when it exists, so the dump grows with the game. Everything
// acts on the current engine: providers belong to it (they are kept in its services) and end
// with it, so a fresh engine dumps only the engine's keys.

#include "platform/base/GameError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

class StateDump {
public:
    using Provider = std::function<nlohmann::ordered_json()>;

    // Adds or replaces the provider of one top-level key; keys keep the order they were first
    // added. Without a current engine nothing happens.
    static void SetProvider(const std::string& key, Provider provider);
    static void RemoveProvider(const std::string& key);
    // The snapshot; an empty object without a current engine. A provider that throws gives null.
    static nlohmann::ordered_json Build();
    // Writes the snapshot to path (creating its folder), replacing any file atomically.
    static GameError Write(const std::string& path);
};
