#pragma once

// The debug overlay: named debug values shown in name order on the frame-rate panel (the child
// "FrameRateCanvas", its child "FrameRateText"), and a short debug text (the heroine's room, for
// one), the child "DebugText" of the debug panel: the panel of the cheat menu below the overlay, or
// else the overlay's child "DebugPanel". The panel's text is built again only
// after a value has changed. One per scene, found on demand. Lives with its object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <functional>
#include <map>
#include <string>

class GameObject;
class Text;

class OnScreenDebug : public Behaviour {
public:
    using ButtonFunction = std::function<void()>;

    bool showDebug = false;

    // The engine's kept overlay; else the first one in the loaded scenes (kept); null when none.
    static OnScreenDebug* GetInstance();

    // Finds the panels and texts. The frame-rate panel shows (and a meter starts counting) only in
    // builds with a cheat menu.
    void Start() override;
    // Shows the values' text on the frame-rate panel, when it has one.
    void LateUpdate() override;

    // Sets the value of that name, adding it when missing.
    void DisplayString(const std::string& name, const std::string& value);
    // Shows text cut to its first 20 characters, when the debug text exists.
    void SetDebugText(const std::string& text);
    // Adds the pair unless that name is taken.
    void AddButtonFunction(const std::string& name, ButtonFunction function);
    // Flips showDebug; the debug panel is active exactly while it is on.
    void toggleShowDebug();
    void SetVisible(bool visible) { showDebug = visible; }
    // One "name   =   value" line per value, in name order; built again only after a change.
    const std::string& GetFrameRateText();
    // How many times the text has been built.
    int textBuilds() const { return textBuilds_; }

    static void Describe(FieldTable<OnScreenDebug>& t);

private:
    Text* DebugText();
    GameObject* DebugPanel();
    Handle<Text> debugText_;
    Handle<Text> frameRateText_;
    std::map<std::string, ButtonFunction> buttonFunctions_;
    std::map<std::string, std::string> entries_;
    bool dirty_ = true;
    std::string text_;
    int textBuilds_ = 0;
};
