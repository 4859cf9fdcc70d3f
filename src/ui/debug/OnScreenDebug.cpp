#include "ui/debug/OnScreenDebug.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

HUSH_REGISTER_COMPONENT(OnScreenDebug);

namespace {

struct OnScreenDebugState {
    Handle<OnScreenDebug> instance;
};

} // namespace

void OnScreenDebug::Describe(FieldTable<OnScreenDebug>& t) { t.Method("SetDebugText", &OnScreenDebug::SetDebugText); }

OnScreenDebug* OnScreenDebug::GetInstance()
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Handle<OnScreenDebug>& instance = engine->services().Get<OnScreenDebugState>().instance;
    if (!instance) instance = engine->FindFirst<OnScreenDebug>(ObjectQuery{.includeInactive = true});
    return instance.Get();
}

void OnScreenDebug::Start() { DebugText(); }

Text* OnScreenDebug::DebugText()
{
    if (!debugText_)
        if (GameObject* panel = gameObject()->FindChild("DebugPanel"))
            if (GameObject* text = panel->FindChild("DebugText")) debugText_ = text->GetComponent<Text>();
    return debugText_.Get();
}

void OnScreenDebug::SetDebugText(const std::string& text)
{
    if (Text* shown = DebugText()) shown->text = text.substr(0, 20);
}
