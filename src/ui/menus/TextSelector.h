#pragma once

// An option stepper: a text between a left and a right arrow (the display settings menu's mode,
// resolution and window size rows). The owner fills the options and starts it on an index; the
// arrows step and report the new index at once, and the text cross-fades to the new option.
// The index always stays in range; with one option or none, both arrows are off. Lives with its
// scene object.

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/settings/MenuUISettings.h"

#include <string>
#include <vector>

class Button;
class Text;

class TextSelector : public Behaviour, public IUISettings<SettingsDisplayMenu> {
public:
    using TextIndexChangedDelegate = Event<int>;

    // Raised when the user steps, with the new index, before the text changes on screen.
    TextIndexChangedDelegate onTextIndexChanged;
    std::vector<std::string> options;
    bool wrap = false;
    Handle<Button> increaseButton;
    Handle<Button> decreaseButton;
    Handle<Text> text; // carries a FadeTool
    float fadeTime = 0.1f;
    int index = 0;

    // Shows the option at startIndex (clamped into range; -1 without options) and sets the arrows.
    void StartOnIndex(int startIndex);
    // Bound to the right arrow.
    void Increase();
    // Bound to the left arrow.
    void Decrease();
    // Arrows arrowSize square, just outside the text cell by spacing.x; the text cellWidth x cellHeight.
    void UpdateDeviceUISettings(SettingsDisplayMenu* settings) override;

    static void Describe(FieldTable<TextSelector>& t);

private:
    int Count() const { return static_cast<int>(options.size()); }
    void SetArrows(bool left, bool right);
    void Step(int delta);
    void ShowIndex();
};
