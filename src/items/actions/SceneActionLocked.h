#pragma once

// Two kinds of the general action that change only where it starts and whether it runs.
//
// SceneActionLocked runs while its lock reports locked (a door that answers that it is locked,
// each time she tries), and is skipped with its end result applied once the lock is open, so that
// the item's next action takes over. The lock is any IActionLock on lockGameObject: another
// action, an inventory object, an inventory branch or a simple lock.
//
// SceneActionObstacle has a start marker on each side of an obstacle; she walks to the nearer one
// and faces the obstacle. Both live with their objects.

#include "items/actions/SceneActionMulti.h"

class SceneActionLocked : public SceneActionMulti {
public:
    // Carries the lock.
    Handle<GameObject> lockGameObject;

    // The lock of lockGameObject, found once and kept; none without it.
    IActionLock* LockObject();
    // Authoring check: the object is set and carries a lock.
    static bool ValidateInput(GameObject* lockGameObject);

    // Without lockGameObject, or while the lock is open.
    bool ShouldBeSkipped() override;
    // The base focus; an open lock makes the action one that repeats (and logs so).
    void AddFocus() override;
    // Locked: the general begin; open: the request is dropped with the begin-next error line.
    void ActionBegin() override;
    // A lock opened during the run ends it here: the objects and images change, the action
    // finishes and gives control back once; the general change moment is then skipped. Still
    // locked: the general change moment.
    void MakeActionChanges() override;

    static void Describe(FieldTable<SceneActionLocked>& t);

private:
    // Open: there is a lock and it reports unlocked (no lock counts as open).
    bool IsOpen();
    Handle<IActionLock> lock_;
};

class SceneActionObstacle : public SceneActionMulti {
public:
    Handle<GameObject> startPosLeft;
    Handle<GameObject> startPosRight;
    // The marker of the current run.
    Vector3 startPosition;

    Vector2 StopPoint() override { return {startPosition.x, startPosition.y}; }
    // From NotStarted or ReadyToLeave the nearer marker is chosen first.
    void ActionBegin() override;
    void SetCanUseInventory() override { canUseInventory = false; }
    // The left marker when x < left, or x <= right and nearer the left; else the right one (a tie
    // goes right). She faces the obstacle.
    void FindStartPosition(float heroineX);

    static void Describe(FieldTable<SceneActionObstacle>& t);
};
