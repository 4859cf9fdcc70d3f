/*
 * Steps an index through a list of strings and shows the chosen one. Both arrows go through Step,
 * which works out the new index, updates the arrows, tells the listeners and then changes the
 * text, by way of a fade when the text has a FadeTool. The index is therefore ahead of the screen
 * while a fade runs. The options must be filled before StartOnIndex, which clamps against their
 * count.
 */
#include "ui/menus/TextSelector.h"

#include "core/fade/FadeTool.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(TextSelector);

using Edge = RectTransform::Edge;

void TextSelector::SetArrows(bool left, bool right)
{
    if (Button* button = decreaseButton.Get()) button->interactable = left;
    if (Button* button = increaseButton.Get()) button->interactable = right;
}

void TextSelector::ShowIndex()
{
    // An index of -1, as set for an empty list, leaves the text as it was.
    if (Text* shown = text.Get(); shown && index >= 0 && index < Count()) shown->text = options[static_cast<size_t>(index)];
}

void TextSelector::StartOnIndex(int startIndex)
{
    const int count = Count();
    // The empty case is split off because std::clamp is undefined when its upper bound, here -1,
    // lies below the lower one. No event is raised from this method, so the owner is not called
    // back for its own start.
    index = count == 0 ? -1 : std::clamp(startIndex, 0, count - 1);
    ShowIndex();
    if (count <= 1) {
        SetArrows(false, false);
        return;
    }
    if (wrap) return;
    if (index <= 0)
        SetArrows(false, true);
    else if (index == count - 1)
        SetArrows(true, false);
}

void TextSelector::Step(int delta)
{
    const int count = Count();
    if (count <= 1) {
        SetArrows(false, false);
        return;
    }
    int next = index + delta;
    if (wrap) {
        // The remainder of a negative number is negative in C++, hence the added count: with 3
        // options, stepping down from 0 gives (-1 + 3) % 3 = 2.
        next = (next % count + count) % count;
    } else {
        next = std::clamp(next, 0, count - 1);
        // At an end the clamped index does not move, so there is no event and no fade.
        if (next == index) return;
        if (next == count - 1)
            SetArrows(true, false);
        else if (next == 0)
            SetArrows(false, true);
        else
            SetArrows(true, true);
    }
    // Stored before the event, so a listener that reads index sees the new value.
    index = next;
    onTextIndexChanged.Raise(index);
    Text* shown = text.Get();
    FadeTool* tool = shown ? shown->GetComponent<FadeTool>() : nullptr;
    if (!tool) {
        ShowIndex();
        return;
    }
    // The callback runs after the fade-out, when either object may be gone, so both are held by
    // handle. ShowIndex reads the index at that moment, which may be later than the one set by
    // this step.
    Handle<TextSelector> self(this);
    Handle<FadeTool> fader(tool);
    tool->StartFadeOut(
        [self, fader] {
            if (!self) return;
            self->ShowIndex();
            if (FadeTool* in = fader.Get()) in->StartFadeIn(false, {}, self->fadeTime);
        },
        fadeTime);
}

void TextSelector::Increase() { Step(1); }

void TextSelector::Decrease() { Step(-1); }

void TextSelector::UpdateDeviceUISettings(SettingsDisplayMenu* settings)
{
    if (!settings) return;
    const float size = settings->arrowSize;
    // Negative, so the arrow lies outside its parent's edge: a spacing of 10 and a size of 40 give
    // -50, which leaves a gap of 10.
    const float inset = -(settings->spacing.x + size);
    if (Button* right = increaseButton.Get())
        if (RectTransform* rect = right->GetComponent<RectTransform>()) {
            rect->SetInsetAndSizeFromParentEdge(Edge::Right, inset, size);
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size);
        }
    if (Button* left = decreaseButton.Get())
        if (RectTransform* rect = left->GetComponent<RectTransform>()) {
            rect->SetInsetAndSizeFromParentEdge(Edge::Left, inset, size);
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size);
        }
    if (Text* shown = text.Get())
        if (RectTransform* rect = shown->GetComponent<RectTransform>()) {
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, settings->cellWidth);
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, settings->cellHeight);
        }
}

void TextSelector::Describe(FieldTable<TextSelector>& t)
{
    t.Field("options", &TextSelector::options);
    t.Field("wrap", &TextSelector::wrap);
    t.Field("increaseButton", &TextSelector::increaseButton);
    t.Field("decreaseButton", &TextSelector::decreaseButton);
    t.Field("text", &TextSelector::text);
    t.Field("fadeTime", &TextSelector::fadeTime, ContentRanges::kSeconds);
    t.Method("Increase", &TextSelector::Increase);
    t.Method("Decrease", &TextSelector::Decrease);
    t.Method("StartOnIndex", &TextSelector::StartOnIndex);
}
