/*
 * Changes the level's current game layer on request and, separately, places the heroine at a
 * component's position. A layer request runs in stages: StartChangingLayer checks the target and
 * the controller, ChangeNow runs at once or from the screen cover's callback, and
 * GameLayerChangeDone follows when the level raises its change-done event. The subscription in
 * layerDone_ links the last two stages. The four move methods share MoveOn, which picks each
 * coordinate from the component or from the heroine and then takes one of two paths, depending on
 * updateVisuals.
 */
#include "items/actions/GameLayerChanger.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/shared/Shared.h"
#include "space/rooms/RoomManager.h"
#include "ui/level/GameCover.h"

HUSH_REGISTER_COMPONENT(GameLayerChanger);
HUSH_REGISTER_COMPONENT(MCMoveOnLayer);

void GameLayerChanger::Describe(FieldTable<GameLayerChanger>& t)
{
    t.Field("newGameLayer", &GameLayerChanger::newGameLayer);
    t.Field("duration", &GameLayerChanger::duration, ContentRanges::kSeconds);
    t.Field("newPosition", &GameLayerChanger::newPosition);
    t.Field("timelinePlayer", &GameLayerChanger::timelinePlayer);
    t.Field("fadeTimeForGameCover", &GameLayerChanger::fadeTimeForGameCover, ContentRanges::kSeconds);
    t.Method("StartChangingLayer", &GameLayerChanger::StartChangingLayer);
    // An empty newGameLayer passes this check, since StartChangingLayer simply returns on it; an
    // object that is set but has no GameLayer is reported as a content error.
    t.Validate([](const GameLayerChanger& c, ContentIssues& issues) {
        if (c.newGameLayer && !c.newGameLayer->GetComponent<::GameLayer>())
            issues.Error("newGameLayer", "carries no GameLayer");
    });
}

// Prefers the controller the component reaches itself and falls back on the one of the current
// level context, so callers must still test for null.
ILayerController* GameLayerChanger::Controller()
{
    if (ILayerController* controller = GameLayerController()) return controller;
    LevelContext* context = LevelContext::Current();
    return context ? context->Layers<ILayerController>() : nullptr;
}

void GameLayerChanger::StartChangingLayer()
{
    GameObject* target = newGameLayer.Get();
    if (!target || !target->GetComponent<::GameLayer>()) return;
    Debug::Log("StartChangingLayer newGameLayer " + target->name());
    // The controller refuses a change to the current layer and one while a change runs; such a
    // request covers nothing.
    if (ILayerController* controller = Controller()) {
        const bool current = controller->CurrentGameLayer() == target->GetComponent<::GameLayer>();
        if (current || controller->LayerShiftInProgress()) {
            Console::LogWarning("Layer", "StartChangingLayer refused " + target->name() +
                                             (current ? " is the current layer" : " a layer change is in progress"));
            // A refused request still listens. When another change is running, the end of that
            // change plays this object's timeline; when the target is already current, it is the
            // level's next change-done event that does.
            if (LevelContext* context = LevelContext::Current())
                layerDone_ = context->onChangeGameLayerDone.Subscribe([this] { GameLayerChangeDone(); });
            return;
        }
    }
    ::LevelManager* level = LevelManager();
    ILevelCover* cover = level ? level->GameCover() : nullptr;
    if (fadeTimeForGameCover != 0.0f && cover) {
        // The cover calls back later, when this component may be gone, so the callback holds a
        // handle and does nothing once it is empty. ChangeNow is left to that callback, hence the
        // return below.
        Handle<GameLayerChanger> self = this;
        cover->CoverGame(fadeTimeForGameCover, [self] {
            if (GameLayerChanger* c = self.Get()) c->ChangeNow();
        });
        return;
    }
    ChangeNow();
}

void GameLayerChanger::ChangeNow()
{
    LevelContext* context = LevelContext::Current();
    // The heroine is moved before the controller is asked, so the change starts with her at the
    // new place. Under a cover this happens in the cover's callback.
    if (GameObject* position = newPosition.Get())
        if (IRoomHeroine* heroine = context ? context->Heroine<IRoomHeroine>() : nullptr)
            heroine->SetPosition(position->transform().position());
    GameObject* target = newGameLayer.Get();
    ::GameLayer* layer = target ? target->GetComponent<::GameLayer>() : nullptr;
    if (ILayerController* controller = Controller())
        controller->ChangeGameLayerFromTimeline(layer, duration, timelinePlayer.Get());
    if (context) layerDone_ = context->onChangeGameLayerDone.Subscribe([this] { GameLayerChangeDone(); });
}

// Dropping the subscription at the end makes this run once per request; otherwise later layer
// changes in the level would play the timeline again.
void GameLayerChanger::GameLayerChangeDone()
{
    if (TimelinePlayer* player = timelinePlayer.Get()) player->Play();
    if (fadeTimeForGameCover > 0.0f) {
        ::LevelManager* level = LevelManager();
        if (ILevelCover* cover = level ? level->GameCover() : nullptr) cover->UncoverGame(fadeTimeForGameCover);
    }
    layerDone_.Reset();
}

void MCMoveOnLayer::Describe(FieldTable<MCMoveOnLayer>& t)
{
    t.Field("newPosition", &MCMoveOnLayer::newPosition);
    t.Field("updateVisuals", &MCMoveOnLayer::updateVisuals);
    t.Field("setOnGround", &MCMoveOnLayer::setOnGround);
    t.Field("adjustZ", &MCMoveOnLayer::adjustZ);
    t.Method("Move", &MCMoveOnLayer::Move);
    t.Method("MoveX", &MCMoveOnLayer::MoveX);
    t.Method("MoveY", &MCMoveOnLayer::MoveY);
    t.Method("MoveZ", &MCMoveOnLayer::MoveZ);
}

void MCMoveOnLayer::Move() { MoveOn(Axes::All); }
void MCMoveOnLayer::MoveX() { MoveOn(Axes::X); }
void MCMoveOnLayer::MoveY() { MoveOn(Axes::Y); }
void MCMoveOnLayer::MoveZ() { MoveOn(Axes::Z); }

void MCMoveOnLayer::MoveOn(Axes axes)
{
    LevelContext* context = LevelContext::Current();
    IMoveOnLayerHeroine* heroine = context ? context->Heroine<IMoveOnLayerHeroine>() : nullptr;
    if (!heroine) return;
    const Vector3 p = transform().position();
    const Vector3 h = heroine->Position();
    // With the component at (5, 2, 1) and the heroine at (3, 4, 7), MoveX gives (5, 4, 7), or (5,
    // 4, 1) with adjustZ. MoveZ gives (3, 4, 1) whatever adjustZ says, and Move gives (5, 2, 7)
    // without it.
    const float z = axes == Axes::Z || adjustZ ? p.z : h.z;
    const Vector3 to{axes == Axes::All || axes == Axes::X ? p.x : h.x, axes == Axes::All || axes == Axes::Y ? p.y : h.y, z};
    if (updateVisuals) {
        // A depth move needs SetPosition, because SetXYPosition keeps her depth. The other moves
        // on this path pass x and y alone, so adjustZ has no effect on them.
        if (axes == Axes::Z) {
            Debug::LogWarning("UpdateGame is true therefore You don't have full control of Z.");
            heroine->SetPosition(to);
        } else {
            heroine->SetXYPosition({to.x, to.y});
        }
        heroine->UpdateCurrentTile();
        heroine->ForceUpdateTileLayer();
        heroine->SetShouldUpdateVisuals(true);
        ::GameLayer* layer = GameLayer();
        if (auto* rooms = dynamic_cast<RoomManager*>(layer ? layer->RoomManager() : nullptr)) {
            ::GameManager* game = GameManager();
            const ::GameSettings* settings = game ? game->GameSettings() : nullptr;
            // The fade time comes from the game settings when there are any, else from the shared
            // default.
            const float f = settings ? settings->roomFadeTime : Shared::roomFadeDuration;
            rooms->EnterRoom(f, f, f);
            rooms->UpdateMainCharacterColor(0.0f);
            rooms->StartUsingRoomCamera();
        }
        return;
    }
    // Without updateVisuals the full position is set, depth included, and her room and camera are
    // left as they are.
    heroine->SetPosition(to);
    heroine->UpdateCurrentTileButNotAdjustPos();
    if (setOnGround) heroine->SetOnNearestGround();
    // A move along one axis also turns off her visual updates; a full move leaves that switch as
    // it was.
    if (axes != Axes::All) heroine->SetShouldUpdateVisuals(false);
    if (axes == Axes::All || axes == Axes::X)
        Debug::Log("GameLayer.MainCharacterScript pos " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                   std::to_string(p.z) + " " + name());
}
