/*
 * Adapts the general action in two ways: one run depends on a lock, the other picks its start
 * marker by where the heroine stands. The locked kind asks its lock again at focus, at begin and
 * at the change moment, so a lock that opens between these steps changes the path taken. The
 * obstacle kind sets startPosition and viewDirection before handing over to the general begin,
 * which then drives the walk.
 */
#include "items/actions/SceneActionLocked.h"

#include "core/level/LevelContext.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <cmath>

HUSH_REGISTER_COMPONENT(SceneActionLocked);
HUSH_REGISTER_COMPONENT(SceneActionObstacle);

void SceneActionLocked::Describe(FieldTable<SceneActionLocked>& t)
{
    t.Base<SceneActionMulti>();
    t.Field("lockGameObject", &SceneActionLocked::lockGameObject);
    // A missing lockGameObject passes, because the action is then simply skipped; only an object
    // without a lock is an error.
    t.Validate([](const SceneActionLocked& a, ContentIssues& issues) {
        if (a.lockGameObject && !ValidateInput(a.lockGameObject.Get())) issues.Error("lockGameObject", "carries no lock");
    });
}

bool SceneActionLocked::ValidateInput(GameObject* lockGameObject)
{
    return lockGameObject && lockGameObject->GetComponent<IActionLock>() != nullptr;
}

IActionLock* SceneActionLocked::LockObject()
{
    // Looks again as long as no lock is held, so a lock component that appears later is still
    // found.
    if (!lock_)
        if (GameObject* o = lockGameObject.Get()) lock_ = o->GetComponent<IActionLock>();
    return lock_.Get();
}

bool SceneActionLocked::IsOpen()
{
    IActionLock* lock = LockObject();
    return !lock || !lock->IsLocked();
}

bool SceneActionLocked::ShouldBeSkipped() { return !lockGameObject || IsOpen(); }

void SceneActionLocked::AddFocus()
{
    SceneActionMulti::AddFocus();
    // With goToNextAfterTouch false, IsReadyToFinish answers false and the item is not moved past
    // this action on its account.
    if (!lockGameObject || !IsOpen()) return;
    goToNextAfterTouch = false;
    Debug::Log("lockGameObject " + lockGameObject->name() + " is unlocked ");
}

void SceneActionLocked::ActionBegin()
{
    if (!IsOpen()) {
        SceneActionMulti::ActionBegin();
        return;
    }
    goToNextAfterTouch = false;
    ActionBeginNextEvent();
}

void SceneActionLocked::MakeActionChanges()
{
    // Before the walk has ended, or on an inactive object, the base is called even with an open
    // lock; it returns there without changing anything.
    if (!IsOpen() || state == State::NotStarted || state == State::WalkToStart || !gameObject()->activeInHierarchy()) {
        SceneActionMulti::MakeActionChanges();
        return;
    }
    SceneItem* item = GetItemScript();
    Console::Log("Action", "Unlock " + (item ? item->name() : std::string("null")) + " " + name());
    // IsReadyToFinish demands this flag, and an earlier focus on an open lock may have cleared it.
    // The finish and the return of control follow by hand, in the order ChangeState uses for
    // ReadyToLeave, since this path does not pass through that state.
    goToNextAfterTouch = true;
    UpdateObjectsAndImages();
    FinishAction();
    ActionControlCompleteEvent();
}

void SceneActionObstacle::Describe(FieldTable<SceneActionObstacle>& t)
{
    t.Base<SceneActionMulti>();
    t.Field("startPosLeft", &SceneActionObstacle::startPosLeft);
    t.Field("startPosRight", &SceneActionObstacle::startPosRight);
}

void SceneActionObstacle::FindStartPosition(float x)
{
    GameObject* leftMarker = startPosLeft.Get();
    GameObject* rightMarker = startPosRight.Get();
    // Without both markers the start position and view direction keep their earlier values.
    if (!leftMarker || !rightMarker) return;
    const float l = leftMarker->transform().position().x;
    const float r = rightMarker->transform().position().x;
    // With markers at 2 and 6: x = 1 and x = 3 go left, x = 4 is a tie and goes right, x = 7 goes
    // right.
    const bool left = x < l || (x <= r && std::abs(x - l) < std::abs(x - r));
    startPosition = (left ? leftMarker : rightMarker)->transform().position();
    viewDirection = left ? LookDirection::Right : LookDirection::Left;
}

void SceneActionObstacle::ActionBegin()
{
    // StopPoint answers from startPosition, so the marker must be chosen before the base sends the
    // stop request. In the other states it is left alone, so it does not jump during a walk.
    if (state == State::NotStarted || state == State::ReadyToLeave) {
        LevelContext* context = LevelContext::Current();
        if (GameObject* she = context ? context->HeroineObject() : nullptr) FindStartPosition(she->transform().position().x);
    }
    SceneActionMulti::ActionBegin();
}
