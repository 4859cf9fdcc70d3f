/*
 * Fades and restarts a timeline animation around two events: layer changes, received through a
 * subscription held while enabled, and room changes, called in from outside. The start of a layer
 * change may fade the sprites, fades the sounds out when this is the current layer, and rewinds
 * and pauses the player; for the layer being entered it also subscribes to the end of the change,
 * where playback resumes. startAfterLayerChange carries the need to resume from leaving to coming
 * back.
 */
#include "space/rooms/TimelineFadeTool.h"

#include "core/audio/SoundTool.h"
#include "core/fade/FadeTool.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "space/rooms/SoundArea.h"

HUSH_REGISTER_COMPONENT(TimelineFadeTool);

void TimelineFadeTool::Describe(FieldTable<TimelineFadeTool>& t)
{
    t.Field("pauseOnLayerChange", &TimelineFadeTool::pauseOnLayerChange);
    t.Field("fadeSpriteChildrenOnLayerChange", &TimelineFadeTool::fadeSpriteChildrenOnLayerChange);
    t.Field("fadeAudioChildrenOnRoomChange", &TimelineFadeTool::fadeAudioChildrenOnRoomChange);
}

void TimelineFadeTool::OnEnable()
{
    if (LevelContext* context = LevelContext::Current())
        layerChangeStart_ = context->onChangeGameLayerStart.Subscribe([this](float duration, bool moveIn) { OnLayerChangeStart(duration, moveIn); });
}

void TimelineFadeTool::OnDisable() { layerChangeStart_.Reset(); }

TimelinePlayer* TimelineFadeTool::Player()
{
    if (!_player) _player = GetComponent<TimelinePlayer>();
    return _player.Get();
}

const std::vector<Handle<SoundTool>>& TimelineFadeTool::SoundTools()
{
    // The flag, not an empty list, marks the search as done, so an object without sound tools is
    // not searched again; tools added later are not picked up.
    if (!haslookedForSoundTools) {
        haslookedForSoundTools = true;
        for (SoundTool* tool : gameObject()->GetComponentsInChildren<SoundTool>(true)) _soundTools.emplace_back(tool);
    }
    return _soundTools;
}

void TimelineFadeTool::FadeInOnRoomChange(float fadeTime)
{
    if (SoundTools().empty() || !fadeAudioChildrenOnRoomChange) return;
    for (const Handle<SoundTool>& h : SoundTools()) {
        SoundTool* tool = h.Get();
        if (!tool) continue;
        if (SoundArea* area = tool->GetComponent<SoundArea>()) {
            // The area makes its own check that the heroine is in its room, so this call can end
            // without a sound.
            area->StartSoundArea(fadeTime);
            continue;
        }
        // Set on inactive objects too, so that their source plays once they are switched on; only
        // active ones are faded in here.
        if (AudioSource* source = tool->Source()) source->playOnAwake = true;
        if (tool->gameObject()->activeInHierarchy()) tool->StartPlayWithFadeIn();
    }
}

void TimelineFadeTool::FadeOutOnRoomChange(float fadeTime)
{
    if (SoundTools().empty() || !fadeAudioChildrenOnRoomChange) return;
    FadeSoundsOut(fadeTime);
}

// Shared by room and layer changes; fadeAudioChildrenOnRoomChange is tested only on the room path.
void TimelineFadeTool::FadeSoundsOut(float fadeTime)
{
    for (const Handle<SoundTool>& h : SoundTools()) {
        SoundTool* tool = h.Get();
        if (!tool) continue;
        if (SoundArea* area = tool->GetComponent<SoundArea>()) {
            area->StopSoundArea(fadeTime, true);
            continue;
        }
        AudioSource* source = tool->Source();
        if (!source) continue;
        // Keeps the source from starting by itself when its object is next switched on.
        source->playOnAwake = false;
        if (source->isPlaying()) tool->StopPlayWithFadeOut(fadeTime, true);
    }
}

void TimelineFadeTool::OnLayerChangeStart(float duration, bool moveIn)
{
    TimelinePlayer* player = Player();
    if (!player || !player->isActiveAndEnabled()) {
        Debug::LogWarning("TimelineFadeTool on " + name() + " needs an active timeline player");
        return;
    }
    ::GameLayer* layer = GameLayer();
    ILayerController* layers = GameLayerController();
    const bool isNext = layer && layers && layers->NextGameLayer() == layer;
    const bool isCurrent = layer && layers && layers->CurrentGameLayer() == layer;
    if (fadeSpriteChildrenOnLayerChange) {
        // The playing state is noted now because the player is paused below, so isPlaying() could
        // not tell it on her return.
        if (moveIn && isCurrent && player->isPlaying()) {
            Shared::FadeOutChildrenWithFadeToolKeepAlphaMinMax(&transform(), duration);
            startAfterLayerChange = true;
        } else if (isNext && !moveIn) {
            for (FadeTool* fade : gameObject()->GetComponentsInChildren<FadeTool>(true)) {
                // Children that are switched off get their maximum alpha at once instead of a
                // fade.
                if (fade->gameObject()->activeSelf()) fade->StartFadeIn(false, {}, duration);
                else fade->SetToMaxAlpha();
            }
        }
    }
    if (!pauseOnLayerChange && !fadeSpriteChildrenOnLayerChange) return;
    // Must be decided before the pause below, which would make isPlaying() false.
    if (isNext && (player->isPlaying() || startAfterLayerChange)) {
        if (LevelContext* context = LevelContext::Current())
            layerChangeDone_ = context->onChangeGameLayerDone.Subscribe([this] { StartPlayingAfterChange(); });
    }
    if (isCurrent) FadeSoundsOut(duration);
    player->SetTime(0.0f);
    if (player->isPlaying()) player->Pause();
}

void TimelineFadeTool::StartPlayingAfterChange()
{
    TimelinePlayer* player = Player();
    if (player) player->Play();
    // The subscription serves one change only; kept, it would restart the player after later
    // changes too.
    layerChangeDone_.Reset();
    if (player)
        for (const TimelineTrackBinding& binding : player->bindings) {
            auto* bound = dynamic_cast<GameObject*>(player->GetBinding(binding.track));
            FadeTool* fade = bound ? bound->GetComponent<FadeTool>() : nullptr;
            // Bound objects that are still inactive are put at maximum alpha, so they are not left
            // faded when they are switched on.
            if (fade && !bound->activeInHierarchy()) fade->SetToMaxAlpha();
        }
    startAfterLayerChange = false;
}
