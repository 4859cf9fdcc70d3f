#include "items/GameLayerChanger.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerController.h"
#include "core/level/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "ui/level/GameCover.h"

HUSH_REGISTER_COMPONENT(GameLayerChanger);

namespace {

GameLayerChanger::PlaceHeroine& Placer()
{
    static GameLayerChanger::PlaceHeroine place;
    return place;
}

} // namespace

void GameLayerChanger::SetPlaceHeroine(PlaceHeroine place) { Placer() = std::move(place); }

void GameLayerChanger::Describe(FieldTable<GameLayerChanger>& t)
{
    t.Field("newGameLayer", &GameLayerChanger::newGameLayer);
    t.Field("duration", &GameLayerChanger::duration);
    t.Field("newPosition", &GameLayerChanger::newPosition);
    t.Field("timelinePlayer", &GameLayerChanger::timelinePlayer);
    t.Field("fadeTimeForGameCover", &GameLayerChanger::fadeTimeForGameCover);
    t.Method("StartChangingLayer", &GameLayerChanger::StartChangingLayer);
    t.Validate([](const GameLayerChanger& c, ContentIssues& issues) {
        if (c.newGameLayer && !c.newGameLayer->GetComponent<::GameLayer>())
            issues.Error("newGameLayer", "carries no GameLayer");
    });
}

void GameLayerChanger::StartChangingLayer()
{
    GameObject* target = newGameLayer.Get();
    if (!target || !target->GetComponent<::GameLayer>()) return;
    Debug::Log("StartChangingLayer newGameLayer " + target->name());
    ::LevelManager* level = LevelManager();
    ::GameCover* cover = level ? level->GameCover() : nullptr;
    if (fadeTimeForGameCover != 0.0f && cover) {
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
    if (GameObject* position = newPosition.Get(); position && Placer()) Placer()(*this, position->transform().position());
    GameObject* target = newGameLayer.Get();
    ::GameLayer* layer = target ? target->GetComponent<::GameLayer>() : nullptr;
    if (::GameLayerController* controller = GameLayerController())
        controller->ChangeGameLayerFromTimeline(layer, duration, timelinePlayer.Get());
    layerDone_ = GameLayerController::onChangeGameLayerDone.Subscribe([this] { GameLayerChangeDone(); });
}

void GameLayerChanger::GameLayerChangeDone()
{
    if (TimelinePlayer* player = timelinePlayer.Get()) player->Play();
    if (fadeTimeForGameCover > 0.0f) {
        ::LevelManager* level = LevelManager();
        if (::GameCover* cover = level ? level->GameCover() : nullptr) cover->UncoverGame(fadeTimeForGameCover);
    }
    layerDone_.Reset();
}
