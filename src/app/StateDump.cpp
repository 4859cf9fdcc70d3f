/*
 * Builds a JSON snapshot from engine values and registered providers, and writes it to a file.
 * Providers sit in one shared list and are called only when a snapshot is built, so each reports
 * the state of that moment. Write makes the target folder first, then builds and stores the text.
 */
#include "app/StateDump.h"

#include "platform/engine/Engine.h"
#include "platform/io/FileStore.h"
#include "platform/json/JsonWriter.h"

#include <filesystem>
#include <vector>

namespace {

// The list is created on first use, so a provider can be registered even during static
// initialisation.
std::vector<std::pair<std::string, StateDump::Provider>>& Providers()
{
    static std::vector<std::pair<std::string, StateDump::Provider>> providers;
    return providers;
}

} // namespace

void StateDump::SetProvider(const std::string& key, Provider provider)
{
    // A linear search keeps a replaced provider in its old place; a map sorted by key would lose
    // the order of registration.
    for (auto& [k, p] : Providers())
        if (k == key) {
            p = std::move(provider);
            return;
        }
    Providers().emplace_back(key, std::move(provider));
}

void StateDump::RemoveProvider(const std::string& key)
{
    auto& list = Providers();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == key) {
            list.erase(it);
            return;
        }
}

nlohmann::ordered_json StateDump::Build()
{
    nlohmann::ordered_json dump;
    // Written as the float's own shortest text, not the widened double's.
    dump["time"] = std::stod(JsonFloatText(Time::time()));
    dump["frame"] = Time::frameCount();
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (int i = 0; i < SceneManager::sceneCount(); ++i) scenes.push_back(SceneManager::GetSceneAt(i).name());
    dump["scenes"] = scenes;
    const Scene active = SceneManager::GetActiveScene();
    // The key is present even without a valid active scene; its value is then null.
    dump["activeScene"] = active.IsValid() ? nlohmann::ordered_json(active.name()) : nlohmann::ordered_json(nullptr);
    dump["timeScale"] = std::stod(JsonFloatText(Time::timeScale()));
    for (const auto& [key, provider] : Providers()) {
        try {
            // A provider registered under an engine key such as "time" overwrites that value, in
            // its original position.
            dump[key] = provider();
        } catch (const std::exception& e) {
            // A provider that throws a std::exception costs only its own key, which becomes null;
            // the rest of the dump is still built.
            dump[key] = nullptr;
        }
    }
    return dump;
}

GameError StateDump::Write(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name such as "state.json" has an empty parent path, so there is no folder to
    // create.
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return GameError("Could not create the folder of " + path + ": " + ec.message(), ErrorCode::WriteFailed);
    }
    return FileStore::WriteAtomic(path, Build().dump(2) + "\n");
}
