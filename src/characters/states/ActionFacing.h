#pragma once

// How the heroine faces a scene action as a state starts on it: toward the action's goal point when
// it has one and her eyes lie more than a margin past it, otherwise in the action's own view
// direction (Both keeps her as she is). No state of its own.

class MC_Script;
class SceneAction;

class ActionFacing {
public:
    static void Face(MC_Script& mc, SceneAction& action, float minTurnMargin);
};
