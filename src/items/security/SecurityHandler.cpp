#include "items/security/SecurityHandler.h"

#include "core/level/LevelManager.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "ui/level/GameCover.h"

namespace {

constexpr float kCoverTime = 1.0f;

} // namespace

void SecurityHandler::Start() { StartSubstate(); }

void SecurityHandler::Restart(bool resetActivateAndDeactivate)
{
    for (const Handle<SceneAction>& action : restartSceneActions)
        if (action) action->Restart(resetActivateAndDeactivate);
    for (const Handle<SceneItem>& item : restartSceneItems)
        if (item) item->Restart(resetActivateAndDeactivate);
    UpdateGameObjects(activateOnRestart, deactivateOnRestart);
}

void SecurityHandler::DiscoverAndRestart()
{
    if (TimelinePlayer* player = playable.Get()) player->Play();
    else CoverGameAndRestart();
}

void SecurityHandler::CoverGameAndRestart()
{
    ::LevelManager* level = LevelManager();
    ILevelCover* cover = level ? level->GameCover() : nullptr;
    if (!cover) {
        Restart(true);
        return;
    }
    Handle<SecurityHandler> self = this;
    Handle<ILevelCover> coverHandle = cover;
    cover->CoverGame(kCoverTime, [self, coverHandle] {
        if (SecurityHandler* h = self.Get()) h->Restart(true);
        if (ILevelCover* c = coverHandle.Get()) c->UncoverGame(kCoverTime);
    });
}
