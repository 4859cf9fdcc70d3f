/*
 * Finds the level's hub objects by tag or name and keeps them as handles in one context, held in a
 * slot of the engine's services. Build fills that slot for a scene and Drop empties it, while
 * Current returns what is there or builds it on demand. A hub that was not found, or has since
 * been destroyed, is searched for again at its next ask.
 */
#include "core/level/LevelContext.h"

#include "platform/engine/Engine.h"
#include "platform/log/Console.h"

#include <memory>
#include <string_view>

namespace {

// The engine-owned slot of the current level's context.
struct LevelContextSlot {
    std::unique_ptr<LevelContext> context;
};

// With create false a slot that does not exist yet stays that way, so Current and Drop can look
// without making one; without an engine the result is null either way.
LevelContextSlot* Slot(bool create)
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    return create ? &engine->services().Get<LevelContextSlot>() : engine->services().Find<LevelContextSlot>();
}

// The first object of scene (active ones only) that the test accepts, depth first.
template <class F>
GameObject* FirstIn(Scene scene, F&& accept)
{
    for (GameObject* root : scene.GetRootGameObjects()) {
        GameObject* found = nullptr;
        // The visitor returns true to go on and false to stop, so found holds the first match
        // under this root and later roots are not visited.
        root->VisitSubtree(false, [&](const GameObject& o) {
            if (!accept(o)) return true;
            found = const_cast<GameObject*>(&o);
            return false;
        });
        if (found) return found;
    }
    return nullptr;
}

// The scene holding the level hub, if one is loaded.
Scene LevelScene()
{
    Engine* engine = Engine::Current();
    GameObject* level = engine ? engine->FindFirst<GameObject>(ObjectQuery{.tag = "MainGameObject"}) : nullptr;
    return level ? Scene(level->scene()) : Scene();
}

} // namespace

LevelContext* LevelContext::Current()
{
    // A context whose scene is no longer valid is passed over; Build then replaces it, as its
    // scene differs from the one found below.
    if (LevelContextSlot* slot = Slot(false); slot && slot->context && slot->context->scene_.IsValid())
        return slot->context.get();
    Scene scene = LevelScene();
    if (!scene.IsValid()) return nullptr;
    return &Build(scene);
}

LevelContext& LevelContext::Build(Scene scene, bool cutscene)
{
    LevelContextSlot* slot = Slot(true);
    // The same scene's context keeps its events, whose listeners subscribed while the scene loaded.
    if (!slot->context || slot->context->scene_ != scene) slot->context = std::make_unique<LevelContext>();
    slot->context->Find(scene, cutscene);
    return *slot->context;
}

void LevelContext::Drop(Scene scene)
{
    // The scenes are compared so that an old level unloading late cannot clear the context already
    // built for the next one.
    if (LevelContextSlot* slot = Slot(false); slot && slot->context && slot->context->scene_ == scene)
        slot->context.reset();
}

GameObject* LevelContext::Hub(Handle<GameObject>& handle, Key key, const char* value) const
{
    if (!handle && scene_.IsValid())
        handle = FirstIn(scene_, [&](const GameObject& o) { return key == Tagged ? o.CompareTag(value) : o.name() == value; });
    return handle.Get();
}

void LevelContext::Find(Scene scene, bool cutscene)
{
    scene_ = scene;
    missing_.clear();
    auto tagged = [&](const char* tag) { return FirstIn(scene, [&](const GameObject& o) { return o.CompareTag(tag); }); };
    auto named = [&](const char* name) { return FirstIn(scene, [&](const GameObject& o) { return o.name() == name; }); };
    level_ = tagged("MainGameObject");
    heroine_ = tagged("MainCharacter");
    layers_ = named("GameLayers");
    inventory_ = tagged("Inventory");
    ui_ = tagged("GameUI");
    camera_ = tagged("MainCamera");
    const std::pair<const char*, GameObject*> hubs[] = {
        {"level", level_.Get()},         {"heroine", heroine_.Get()}, {"layers", layers_.Get()},
        {"inventory", inventory_.Get()}, {"ui", ui_.Get()},           {"camera", camera_.Get()},
    };
    std::string list;
    for (const auto& [name, object] : hubs) {
        // For example, a cutscene without heroine and camera reports only "camera".
        if (object || (cutscene && name == std::string_view("heroine"))) continue;
        missing_.push_back(name);
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    if (!list.empty()) Console::LogWarning("Level", "Level scene " + scene.name() + " lacks: " + list);
}
