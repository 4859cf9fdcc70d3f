/*
 * Carries out a layer change in stages. StartChangingLayer checks the target and, if a fade time
 * is set, lets the level's cover call ChangeNow later; otherwise it calls ChangeNow directly.
 * ChangeNow places the heroine, hands the change to the layer controller and subscribes to the
 * level context's done event, which leads to GameLayerChangeDone.
 */
#include "items/GameLayerChanger.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "ui/level/GameCover.h"

HUSH_REGISTER_COMPONENT(GameLayerChanger);

void GameLayerChanger::Describe(FieldTable<GameLayerChanger>& t)
{
    t.Field("newGameLayer", &GameLayerChanger::newGameLayer);
    t.Field("duration", &GameLayerChanger::duration);
    t.Field("newPosition", &GameLayerChanger::newPosition);
    t.Field("timelinePlayer", &GameLayerChanger::timelinePlayer);
    t.Field("fadeTimeForGameCover", &GameLayerChanger::fadeTimeForGameCover);
    t.Method("StartChangingLayer", &GameLayerChanger::StartChangingLayer);
    t.Validate([](const GameLayerChanger& c, ContentIssues& issues) {
        // An unset target passes the check; only an object that lacks a GameLayer is reported as
        // an error.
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
    ILevelCover* cover = level ? level->GameCover() : nullptr;
    if (fadeTimeForGameCover != 0.0f && cover) {
        // The cover calls back later, when this component may be gone with its object. The handle
        // then yields nothing and the callback ends, where a captured raw pointer would dangle.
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
    if (GameObject* position = newPosition.Get())
        if (IRoomHeroine* heroine = context ? context->Heroine<IRoomHeroine>() : nullptr)
            heroine->SetPosition(position->transform().position());
    // Looked up again because the cover's fade can lie between the check in StartChangingLayer and
    // this point.
    GameObject* target = newGameLayer.Get();
    ::GameLayer* layer = target ? target->GetComponent<::GameLayer>() : nullptr;
    if (ILayerController* controller = GameLayerController())
        controller->ChangeGameLayerFromTimeline(layer, duration, timelinePlayer.Get());
    if (context) layerDone_ = context->onChangeGameLayerDone.Subscribe([this] { GameLayerChangeDone(); });
}

void GameLayerChanger::GameLayerChangeDone()
{
    if (TimelinePlayer* player = timelinePlayer.Get()) player->Play();
    if (fadeTimeForGameCover > 0.0f) {
        ::LevelManager* level = LevelManager();
        if (ILevelCover* cover = level ? level->GameCover() : nullptr) cover->UncoverGame(fadeTimeForGameCover);
    }
    // Without this, the next layer change in the level would run this handler again and replay the
    // timeline.
    layerDone_.Reset();
}
