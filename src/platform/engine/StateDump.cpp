/*
 * Builds a JSON snapshot from the engine's own values and then from the registered providers, and
 * writes it to disk. The providers live in the current engine's services, where the first
 * SetProvider call creates their list. Write calls Build only once the target folder is there.
 */
#include "platform/engine/StateDump.h"

#include "platform/engine/Engine.h"
#include "platform/io/FileStore.h"
#include "platform/json/JsonWriter.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace {

// One engine's providers, in the order their keys were first added.
struct DumpProviders {
    std::vector<std::pair<std::string, StateDump::Provider>> list;
};

// Only adding passes true; removing and building pass false, so they never create an empty list as
// a side effect. Null means no engine or, with make false, no list yet.
DumpProviders* Providers(bool make)
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    return make ? &engine->services().Get<DumpProviders>() : engine->services().Find<DumpProviders>();
}

} // namespace

void StateDump::SetProvider(const std::string& key, Provider provider)
{
    DumpProviders* providers = Providers(true);
    if (!providers) return;
    for (auto& [k, p] : providers->list)
        if (k == key) {
            // Replaced in place, so the key keeps its position in the dump.
            p = std::move(provider);
            return;
        }
    providers->list.emplace_back(key, std::move(provider));
}

void StateDump::RemoveProvider(const std::string& key)
{
    DumpProviders* providers = Providers(false);
    if (!providers) return;
    auto& list = providers->list;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == key) {
            // Erasing invalidates the iterator, so the loop has to end here; keys are unique, so
            // there is no second match to look for.
            list.erase(it);
            return;
        }
}

nlohmann::ordered_json StateDump::Build()
{
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    if (!Engine::Current()) return dump;
    // Written as the float's own shortest text, not the widened double's.
    dump["time"] = std::stod(JsonFloatText(Time::time()));
    dump["frame"] = Time::frameCount();
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (int i = 0; i < SceneManager::sceneCount(); ++i) scenes.push_back(SceneManager::GetSceneAt(i).name());
    dump["scenes"] = scenes;
    const Scene active = SceneManager::GetActiveScene();
    // The key is written even without a valid active scene, as null, so readers can rely on
    // finding it.
    dump["activeScene"] = active.IsValid() ? nlohmann::ordered_json(active.name()) : nlohmann::ordered_json(nullptr);
    dump["timeScale"] = std::stod(JsonFloatText(Time::timeScale()));
    if (const DumpProviders* providers = Providers(false)) {
        // A snapshot of the list: a provider may add or remove providers.
        const auto list = providers->list;
        for (const auto& [key, provider] : list) {
            try {
                // A provider whose key equals one of the engine's, such as "frame", overwrites
                // that value.
                dump[key] = provider();
            } catch (const std::exception&) {
                // One failing provider costs only its own key; the loop goes on with the next.
                dump[key] = nullptr;
            }
        }
    }
    return dump;
}

GameError StateDump::Write(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name such as "dump.json" has no parent folder, so there is nothing to create.
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return GameError("Could not create the folder of " + path + ": " + ec.message(), ErrorCode::WriteFailed);
    }
    return FileStore::WriteAtomic(path, Build().dump(2) + "\n");
}
