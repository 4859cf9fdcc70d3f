/*
 * Follows a level's layer-change events for one timeline player. A change start reaches
 * GameLayerChangeStart, which fades the sprites by direction, rewinds and pauses the player and,
 * when the object's own layer comes next, subscribes to the change's end. That second event runs
 * StartPlaying. The flag startAfterLayerChange carries the wish to play from the change that
 * leaves the layer to the one that returns to it.
 */
#include "core/fade/TimelineFadeTool.h"

#include "core/fade/FadeTool.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"

HUSH_REGISTER_COMPONENT(TimelineFadeTool);

void TimelineFadeTool::Describe(FieldTable<TimelineFadeTool>& t)
{
    t.Field("pauseOnLayerChange", &TimelineFadeTool::pauseOnLayerChange);
    t.Field("fadeSpriteChildrenOnLayerChange", &TimelineFadeTool::fadeSpriteChildrenOnLayerChange);
    t.Field("fadeAudioChildrenOnRoomChange", &TimelineFadeTool::fadeAudioChildrenOnRoomChange);
}

TimelinePlayer* TimelineFadeTool::Player()
{
    // Looked up again as long as the handle is empty, so callers still have to handle null.
    if (!player_) player_ = gameObject()->GetComponent<TimelinePlayer>();
    return player_.Get();
}

void TimelineFadeTool::OnEnable()
{
    // Dropped first, so that enabling without a level context leaves no earlier subscription
    // behind.
    layerChangeStart_.Reset();
    if (LevelContext* context = LevelContext::Current())
        layerChangeStart_ = context->onChangeGameLayerStart.Subscribe([this](float duration, bool moveIn) { GameLayerChangeStart(duration, moveIn); });
}

void TimelineFadeTool::OnDisable() { layerChangeStart_.Reset(); }

void TimelineFadeTool::GameLayerChangeStart(float duration, bool moveIn)
{
    TimelinePlayer* player = Player();
    if (!player || !player->gameObject()->activeInHierarchy() || !player->enabled()) {
        Debug::LogWarning("TimelineFadeTool on " + name() + " needs an active timeline player");
        return;
    }
    ILayerController* controller = GameLayerController();
    // The object's own layer controller has precedence; the level context's is the fallback. With
    // neither, both comparisons below are false and the player is only rewound and paused.
    if (!controller)
        if (LevelContext* context = LevelContext::Current()) controller = context->Layers<ILayerController>();
    const ::GameLayer* own = GameLayer();
    const bool isNext = controller && controller->NextGameLayer() == own;
    const bool isCurrent = controller && controller->CurrentGameLayer() == own;
    if (fadeSpriteChildrenOnLayerChange) {
        // The playing state has to be read here because the pause at the end clears it. The flag
        // keeps the answer until this layer is next again.
        if (moveIn && isCurrent && player->isPlaying()) {
            Shared::FadeOutChildrenWithFadeToolKeepAlphaMinMax(&transform(), duration);
            startAfterLayerChange = true;
        } else if (isNext && !moveIn) {
            // Inactive tools are included: active ones fade over the change's duration, inactive
            // ones go straight to full alpha.
            for (FadeTool* tool : gameObject()->GetComponentsInChildren<FadeTool>(true)) {
                if (tool->gameObject()->activeInHierarchy()) tool->StartFadeIn(false, {}, duration);
                else tool->SetToMaxAlpha();
            }
        }
    }
    if (!pauseOnLayerChange && !fadeSpriteChildrenOnLayerChange) return;
    // When coming back the player is normally already paused, so isPlaying alone would miss an
    // animation that the earlier fade-out stopped.
    if (isNext && (player->isPlaying() || startAfterLayerChange)) {
        if (LevelContext* context = LevelContext::Current())
            layerChangeDone_ = context->onChangeGameLayerDone.Subscribe([this] { StartPlaying(); });
    }
    // Reached at changes between other layers too, since nothing above requires this layer to take
    // part.
    player->SetTime(0.0f);
    player->Pause();
}

void TimelineFadeTool::StartPlaying()
{
    // The token is dropped after the call: the event does not mind a handler that unsubscribes.
    Subscription done = std::move(layerChangeDone_);
    TimelinePlayer* player = Player();
    if (!player) return;
    player->Play();
    // Play comes first, then the bindings are walked; active bound objects are passed over, so a
    // fade running on them is not cut short.
    for (const TimelineTrackBinding& binding : player->bindings) {
        auto* bound = dynamic_cast<GameObject*>(binding.target.object.Get());
        if (!bound || bound->activeInHierarchy()) continue;
        if (FadeTool* tool = bound->GetComponent<FadeTool>()) tool->SetToMaxAlpha();
    }
    startAfterLayerChange = false;
}
