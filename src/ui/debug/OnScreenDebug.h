#pragma once

// The debug overlay of test builds: a panel with a short debug text (the heroine's room, for one)
// under the object's child "DebugPanel", its child "DebugText". One per scene, found on demand.
// The entries, buttons and frame-rate panel of the debug probes come with them. Lives with its
// object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>

class Text;

class OnScreenDebug : public Behaviour {
public:
    // The engine's kept overlay; else the first one in the loaded scenes (kept); null when none.
    static OnScreenDebug* GetInstance();

    // Finds the debug text.
    void Start() override;
    // Shows text cut to its first 20 characters, when the debug text exists.
    void SetDebugText(const std::string& text);

    static void Describe(FieldTable<OnScreenDebug>& t);

private:
    Text* DebugText();
    Handle<Text> debugText_;
};
