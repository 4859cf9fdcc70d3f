#pragma once

// The common base of guards and security cameras: the restart lists (actions, items and objects
// put back when the heroine is discovered) and the two ways of reacting to a discovery (play the
// discovery timeline, or cover the screen for a second and restart the place). Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"

#include <vector>

class SceneAction;
class SceneItem;
class TimelinePlayer;

class SecurityHandler : public GameLayerObject {
public:
    std::vector<Handle<SceneAction>> restartSceneActions;
    std::vector<Handle<SceneItem>> restartSceneItems;
    std::vector<Handle<GameObject>> deactivateOnRestart;
    std::vector<Handle<GameObject>> activateOnRestart;
    Handle<TimelinePlayer> playable;

    // Calls StartSubstate.
    void Start() override;
    virtual void StartSubstate() {}
    // Puts the restart lists back, then the discovery handler puts the heroine back at the respawn point.
    virtual void Restart(bool resetActivateAndDeactivate);
    // Plays playable when set, else CoverGameAndRestart.
    void DiscoverAndRestart();
    // The game cover covers over 1 s; once covered, Restart(true) and the cover goes away over 1 s.
    void CoverGameAndRestart();

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("restartSceneActions", &D::restartSceneActions);
        t.Field("restartSceneItems", &D::restartSceneItems);
        t.Field("deactivateOnRestart", &D::deactivateOnRestart);
        t.Field("activateOnRestart", &D::activateOnRestart);
        // For a discovery timeline's signals: the cover and the restart as without a timeline.
        t.Method("CoverGameAndRestart", &D::CoverGameAndRestart);
    }
};
