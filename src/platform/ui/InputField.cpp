/*
 * Keeps a line of typed words, edits it from the frame's typed text while focused, and passes each
 * change on to the text and placeholder components. Focus normally travels through the event
 * system: activating selects the object, and OnSelect and OnDeselect then call Focus and Unfocus,
 * which switch text input on and off. Content and SetText go through Clean before display, while
 * Update enforces the limit one character at a time.
 */
#include "platform/ui/InputField.h"

#include "platform/base/Utf8.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/input/InputState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/EventSystem.h"

#include <cmath>

HUSH_REGISTER_COMPONENT(InputField);

namespace {

// The blink's start and its later readings both use this clock; it reads 0 when no scene is
// running.
double Now() { return SceneRuntime::Current() ? SceneRuntime::Current()->time().unscaledTime : 0.0; }

} // namespace

// Focus and the blink's start time are left out, as they are run-time state.
void InputField::Describe(FieldTable<InputField>& t)
{
    t.Field("interactable", &InputField::interactable);
    t.Field("text", &InputField::text);
    t.Field("characterLimit", &InputField::characterLimit, ContentRanges::kCount);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("caretColor", &InputField::caretColor);
    t.Field("caretWidth", &InputField::caretWidth, ContentRanges::kInterfaceSize);
    t.Method("ActivateInputField", &InputField::ActivateInputField);
    t.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

bool InputField::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void InputField::Awake()
{
    Clean();
    Show();
}

// Assigning text directly skips the cleaning, the display and the caret restart done here.
void InputField::SetText(const std::string& value)
{
    text = value;
    Clean();
    Changed();
}

// The limit is applied after the cleaning, so removed characters do not use up room. It counts
// characters, not bytes, and a limit of 0 or less cuts nothing.
void InputField::Clean()
{
    text = Utf8::Typed(text);
    if (characterLimit > 0 && Utf8::CharacterCount(text) > static_cast<std::size_t>(characterLimit))
        text = std::string(Utf8::FirstCharacters(text, static_cast<std::size_t>(characterLimit)));
}

void InputField::Show()
{
    if (Text* shown = textComponent.Get()) {
        // The player's words are shown as they are: a "<size=...>" typed is words, not a tag.
        shown->richText = false;
        shown->text = text;
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::Changed()
{
    Show();
    caretStart_ = Now();
}

void InputField::ActivateInputField()
{
    if (!IsInteractable()) return;
    if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject());
    else Focus();
}

void InputField::DeactivateInputField()
{
    // Clearing the selection keeps the event system in step with the field; Unfocus is called
    // directly only when this object is not the selected one.
    EventSystem* system = EventSystem::current();
    if (system && system->currentSelectedGameObject() == gameObject()) system->SetSelectedGameObject(nullptr);
    else Unfocus();
}

void InputField::OnSelect()
{
    if (IsInteractable()) Focus();
}

void InputField::OnDeselect() { Unfocus(); }

void InputField::Focus()
{
    // The early returns here and in Unfocus pair each start of text input with one stop, however
    // often selection and deactivation overlap.
    if (focused_) return;
    focused_ = true;
    caretStart_ = Now();
    if (SceneRuntime* runtime = SceneRuntime::Current()) runtime->input().StartTextInput();
}

void InputField::Unfocus()
{
    if (!focused_) return;
    focused_ = false;
    if (SceneRuntime* runtime = SceneRuntime::Current()) runtime->input().StopTextInput();
}

void InputField::Update()
{
    if (!focused_) return;
    // Checked each frame, so a field made non-interactable while focused gives the keyboard back
    // before it takes more text.
    if (!interactable) {
        DeactivateInputField();
        return;
    }
    InputState& input = SceneRuntime::Current()->input();
    const std::string& typed = input.inputString();
    const std::size_t room = characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : SIZE_MAX;
    std::size_t count = Utf8::CharacterCount(text);
    bool changed = false;
    bool ended = false;
    // Keys are applied in typed order, so a backspace removes what came just before it in the same
    // frame. Text after a Return in that frame is dropped.
    for (std::size_t i = 0; i < typed.size() && !ended;) {
        const char c = typed[i];
        if (c == '\b') {
            if (!text.empty()) {
                text.erase(Utf8::LastCharacterStart(text));
                --count;
                changed = true;
            }
            ++i;
        } else if (c == '\n') {
            ended = true;
        } else {
            // One character of typed text: its lead byte and the continuation bytes after it.
            std::size_t n = 1;
            while (i + n < typed.size() && (static_cast<unsigned char>(typed[i + n]) & 0xC0u) == 0x80u) ++n;
            if (count < room) {
                text.append(typed, i, n);
                ++count;
                changed = true;
            }
            // Moves on even when the field is full, so a later backspace or Return is still seen.
            i += n;
        }
    }
    // Comes before the deactivation, so characters typed in the same frame as Return are shown.
    if (changed) Changed();
    if (ended || input.GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

// Starts at the right end of the last placed line and takes its height. Without a text component
// or any line the rectangle is empty.
Rect InputField::CaretCanvasRect() const
{
    const Text* shown = textComponent.Get();
    if (!shown) return {};
    const std::vector<Text::PlacedLine> lines = shown->PlacedLines(true);
    if (lines.empty()) return {};
    const Rect& last = lines.back().rect;
    return {last.xMax(), last.y, caretWidth, last.height};
}

bool InputField::CaretVisible() const
{
    if (!focused_ || !textComponent.Get() || !textComponent.Get()->isActiveAndEnabled()) return false;
    const double since = Now() - caretStart_;
    // One cycle lasts 1 second: 0.3 seconds after a change the caret shows, at 0.7 it is hidden,
    // and at 1.2 the remainder 0.2 shows it again.
    return std::fmod(std::max(0.0, since), 2.0 * kCaretHalfPeriod) < kCaretHalfPeriod;
}
