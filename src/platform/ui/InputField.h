#pragma once

// A box the player types a line of words into. A press on it (on its own graphic or one below it)
// makes it the event system's selected object, and while it is selected it has the keyboard: it
// turns the input's text input on (the window's text events, a phone's on-screen keyboard) and
// takes this frame's typed text in its Update. Backspace deletes the last character (a whole UTF-8
// character), Return and Escape end the editing and keep the words; a press elsewhere, switching
// it off, or another selection end it too. It keeps at most characterLimit characters (0: no limit)
// and only typed text: invalid UTF-8 and control characters never reach it, from the keyboard, from
// content or from SetText. Its textComponent shows the words as they are (tags are not read); its
// placeholder shows while the words are empty. While it has the keyboard a caret of caretColor
// stands after the last character, blinking (on for the first half second after each change).
// Lives on its object like any component.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <string>

class InputField : public Behaviour {
public:
    // How long the caret shows and hides while it blinks.
    static constexpr double kCaretHalfPeriod = 0.5;

    bool interactable = true;
    std::string text;
    int characterLimit = 0;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    Color caretColor = Color::white();
    // The caret's width in canvas units.
    float caretWidth = 2.0f;

    // Interactable, active and enabled.
    bool IsInteractable() const;
    // Whether it has the keyboard.
    bool isFocused() const { return focused_; }
    // Sets the words as typed text within the limit and shows them.
    void SetText(const std::string& value);
    // Takes the keyboard: selects it in the current event system (or, without one, just focuses).
    void ActivateInputField();
    // Gives the keyboard back; the words stay.
    void DeactivateInputField();

    // The event system tells it it was selected or lost the selection.
    void OnSelect();
    void OnDeselect();

    // The caret's rectangle in canvas units (after the last character of the shown text), and
    // whether it is drawn now; the interface renderer draws it.
    Rect CaretCanvasRect() const;
    bool CaretVisible() const;

    void Awake() override;
    void OnEnable() override { Show(); }
    void Update() override;
    void OnDisable() override;

    static void Describe(FieldTable<InputField>& t);

private:
    void Focus();
    void Unfocus();
    // Keeps the words typed text within the limit.
    void Clean();
    // The text component shows the words; the placeholder shows while they are empty.
    void Show();
    void Changed();

    bool focused_ = false;
    double caretStart_ = 0.0;
};
