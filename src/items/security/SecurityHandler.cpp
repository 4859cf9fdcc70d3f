/*
 * Puts a guarded place back after a discovery and has the heroine sent to her respawn point.
 * DiscoverAndRestart picks the timeline or the cover, and the cover path calls the virtual Restart
 * once the screen is covered, so a derived class can add its own reset. Restart works through
 * actions, items and plain objects before it moves the heroine.
 */
#include "items/security/SecurityHandler.h"

#include "core/level/DiscoverySeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "items/scene/SceneItemManager.h"
#include "platform/log/Console.h"
#include "items/security/RespawnHandler.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "ui/level/GameCover.h"

namespace {

constexpr float kCoverTime = 1.0f;

} // namespace

void SecurityHandler::Start() { StartSubstate(); }

void SecurityHandler::Restart(bool resetActivateAndDeactivate)
{
    for (const Handle<SceneAction>& action : restartSceneActions) {
        SceneAction* a = action.Get();
        if (!a) continue;
        // Switched on first, so that the action restarts on an active object.
        if (!a->gameObject()->activeSelf()) a->gameObject()->SetActive(true);
        a->Restart(resetActivateAndDeactivate);
    }
    for (const Handle<SceneItem>& item : restartSceneItems) {
        SceneItem* i = item.Get();
        if (!i) continue;
        if (!i->gameObject()->activeSelf()) {
            Debug::Log("Reset SceneItem " + i->gameObject()->name());
            i->gameObject()->SetActive(true);
            // An item found switched off is entered with its manager again before it restarts; one
            // that is still active is not inserted a second time.
            if (SceneItemManager* items = i->ItemManager()) items->InsertItem(i);
        }
        i->Restart(resetActivateAndDeactivate);
    }
    // Switched directly: the item manager is not told of items these lists switch off.
    for (const Handle<GameObject>& o : deactivateOnRestart)
        if (o && o->activeSelf()) o->SetActive(false);
    // Runs after the switching off, so an object on both lists ends up active.
    for (const Handle<GameObject>& o : activateOnRestart)
        if (o && !o->activeSelf()) o->SetActive(true);
    // The heroine goes back to the point of the nearest respawn handler on this object or above it
    // (the origin without one).
    const RespawnHandler* respawn = gameObject()->GetComponentInParent<RespawnHandler>(true);
    LevelContext* context = LevelContext::Current();
    if (ILevelDiscovery* discovered = context ? context->Level<ILevelDiscovery>() : nullptr)
        discovered->Restart(respawn ? respawn->respawnPoint : Vector3::zero());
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
        // With no cover to wait for, the restart is done before this call returns.
        Restart(true);
        return;
    }
    Handle<SecurityHandler> self = this;
    Handle<ILevelCover> coverHandle = cover;
    // The callback runs later, when the handler or the cover may be gone, so it holds handles
    // instead of pointers. The cover is lifted even if the handler no longer exists; otherwise the
    // screen would stay covered.
    cover->CoverGame(kCoverTime, [self, coverHandle] {
        if (SecurityHandler* h = self.Get()) h->Restart(true);
        if (ILevelCover* c = coverHandle.Get()) c->UncoverGame(kCoverTime);
    });
}
