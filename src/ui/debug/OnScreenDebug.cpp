/*
 * Gathers named debug values and shows them as one text on the frame-rate panel. DisplayString
 * stores a value and marks the text stale only when something changed; LateUpdate fetches the text
 * through GetFrameRateText, which rebuilds it only if stale. Values may arrive before Start has
 * found the panel, as they wait in the map. The short debug text bypasses all this and goes
 * straight to its own Text.
 */
#include "ui/debug/OnScreenDebug.h"

#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/debug/FpsMeter.h"
#include "ui/level/CheatMenu.h"

HUSH_REGISTER_COMPONENT(OnScreenDebug);

namespace {

struct OnScreenDebugState {
    Handle<OnScreenDebug> instance;
};

} // namespace

void OnScreenDebug::Describe(FieldTable<OnScreenDebug>& t)
{
    t.Method("SetDebugText", &OnScreenDebug::SetDebugText);
    t.Method("toggleShowDebug", &OnScreenDebug::toggleShowDebug);
    t.Method("SetVisible", &OnScreenDebug::SetVisible);
}

OnScreenDebug* OnScreenDebug::GetInstance()
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Handle<OnScreenDebug>& instance = engine->services().Get<OnScreenDebugState>().instance;
    // No overlay is ever made here; while none is found, each call searches again.
    if (!instance) instance = engine->FindFirst<OnScreenDebug>(ObjectQuery{.includeInactive = true});
    return instance.Get();
}

void OnScreenDebug::Start()
{
    // Called to cache the debug text early, before the return below, so that it does not depend on
    // the frame-rate panel.
    DebugText();
    GameObject* panel = gameObject()->FindChild("FrameRateCanvas");
    if (!panel) return;
    if (GameObject* text = panel->FindChild("FrameRateText")) frameRateText_ = text->GetComponent<Text>();
    // The frame rate shows in the builds with a cheat menu, measured from now on.
    GameManager* gm = GameManager::Instance();
    const BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr;
    const bool shown = build && build->ingameCheatMenu != GameManager::CheatMenu::NoCheat;
    panel->SetActive(shown);
    // Called for its side effect: it makes a meter when there is none.
    if (shown) FpsMeter::GetInstance();
}

GameObject* OnScreenDebug::DebugPanel()
{
    // The cheat menu's panel below the overlay; else the overlay's own child "DebugPanel".
    if (CheatMenu* cheat = gameObject()->GetComponentInChildren<CheatMenu>(true))
        if (GameObject* panel = cheat->MenuPanel()) return panel;
    return gameObject()->FindChild("DebugPanel");
}

Text* OnScreenDebug::DebugText()
{
    // The lookup is repeated on each call until the text is found, then the handle is reused.
    if (!debugText_)
        if (GameObject* panel = DebugPanel())
            if (GameObject* text = panel->FindChild("DebugText")) debugText_ = text->GetComponent<Text>();
    return debugText_.Get();
}

void OnScreenDebug::SetDebugText(const std::string& text)
{
    if (Text* shown = DebugText()) shown->text = text.substr(0, 20);
}

void OnScreenDebug::DisplayString(const std::string& name, const std::string& value)
{
    // try_emplace leaves an existing value alone, so the old one can be compared: sending "59.98"
    // twice marks the text stale only once.
    auto [it, added] = entries_.try_emplace(name, value);
    if (added || it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

void OnScreenDebug::AddButtonFunction(const std::string& name, ButtonFunction function)
{
    // Empty functions are dropped, so every stored one can be called.
    if (function) buttonFunctions_.try_emplace(name, std::move(function));
}

void OnScreenDebug::toggleShowDebug()
{
    showDebug = !showDebug;
    if (GameObject* panel = DebugPanel()) panel->SetActive(showDebug);
}

const std::string& OnScreenDebug::GetFrameRateText()
{
    // The returned reference is to the kept string, whose content changes with the next rebuild.
    // dirty_ starts true, so the first call builds even without values.
    if (!dirty_) return text_;
    text_.clear();
    for (const auto& [name, value] : entries_) text_ += name + "   =   " + value + "\n";
    dirty_ = false;
    ++textBuilds_;
    return text_;
}

void OnScreenDebug::LateUpdate()
{
    if (Text* shown = frameRateText_.Get()) shown->text = GetFrameRateText();
}
