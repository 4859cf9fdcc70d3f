/*
 * Swaps the sound-on and sound-off images by fading one out while the other fades in. Start takes
 * the state from the game manager, with a missing manager counting as not muted; MuteAudio then
 * changes the images, the button's target graphic and audioOn.
 */
#include "ui/menus/AudioToggleButton.h"

#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

HUSH_REGISTER_COMPONENT(AudioToggleButton);

void AudioToggleButton::Start()
{
    GameManager* manager = GameManager::Instance();
    const bool muted = manager && manager->audioIsMuted;
    audioOn = !muted;
    if (Button* button = GetComponent<Button>()) button->targetGraphic = muted ? imageOff.Get() : imageOn.Get();
}

void AudioToggleButton::MuteAudio(bool mute)
{
    if (isFading) return;
    Image* shown = mute ? imageOff.Get() : imageOn.Get();
    Image* hidden = mute ? imageOn.Get() : imageOff.Get();
    // The incoming image must be active before its fade starts below.
    if (shown) shown->gameObject()->SetActive(true);
    Handle<AudioToggleButton> self(this);
    Handle<Image> next(shown);
    // Runs when the fade-out ends, perhaps after this button was destroyed, hence the handles.
    // Until then audioOn and the target graphic keep the old state.
    auto done = [self, next, mute] {
        if (!self) return;
        if (Image* other = mute ? self->imageOn.Get() : self->imageOff.Get()) other->gameObject()->SetActive(false);
        if (Button* button = self->GetComponent<Button>()) button->targetGraphic = next.Get();
        self->audioOn = !mute;
    };
    FadeTool* outTool = hidden ? hidden->GetComponent<FadeTool>() : nullptr;
    // With no visible image to fade out there is no callback to wait for, so the state changes at
    // once.
    if (outTool && hidden->gameObject()->activeInHierarchy())
        outTool->StartFadeOut(done, fadeTime);
    else
        done();
    if (FadeTool* inTool = shown ? shown->GetComponent<FadeTool>() : nullptr) inTool->StartFadeIn(false, {}, fadeTime);
}

void AudioToggleButton::Describe(FieldTable<AudioToggleButton>& t)
{
    t.Field("fadeTime", &AudioToggleButton::fadeTime, ContentRanges::kSeconds);
    t.Field("imageOn", &AudioToggleButton::imageOn);
    t.Field("imageOff", &AudioToggleButton::imageOff);
    t.Method("MuteAudio", &AudioToggleButton::MuteAudio);
}
