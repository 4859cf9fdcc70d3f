/*
 * Runs the guards' watch over the heroine and what follows when one catches her. While guardState
 * is Guarding, each Update tests sight and then the sense box; a catch leaves Guarding, which
 * stops the watch, and Restart sets it again. GuardWalking adds a second state, moveState, for the
 * patrol, and its Update brings that in line with guardState. Calls that may end the guard's life
 * are followed by a check of a handle to itself before its members are touched again.
 */
#include "items/security/GuardBase.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/DiscoverySeams.h"
#include "core/level/LevelContext.h"
#include "items/actions/ActionTool.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "items/security/GuardSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/content/FieldRange.h"
#include "platform/log/Console.h"
#include "platform/math/Rect.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/tween/TweenAnimation.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(GuardBase);
HUSH_REGISTER_COMPONENT(GuardWalking);
HUSH_REGISTER_COMPONENT(DiscoveredArea);
HUSH_REGISTER_COMPONENT(GuardPathScript);
HUSH_REGISTER_COMPONENT(GuardSenseBox);
HUSH_REGISTER_ENUM(GuardBase::GuardState, {{"Guarding", GuardBase::GuardState::Guarding},
                                           {"WalkingToDiscoveredArea", GuardBase::GuardState::WalkingToDiscoveredArea},
                                           {"Discovered", GuardBase::GuardState::Discovered},
                                           {"Respawning", GuardBase::GuardState::Respawning}});
HUSH_REGISTER_ENUM(GuardWalking::GuardMoveState, {{"NotStated", GuardWalking::GuardMoveState::NotStated},
                                                  {"Walking", GuardWalking::GuardMoveState::Walking},
                                                  {"Discover", GuardWalking::GuardMoveState::Discover},
                                                  {"Turn", GuardWalking::GuardMoveState::Turn},
                                                  {"Stop", GuardWalking::GuardMoveState::Stop}});

namespace {

// The point above the guard's feet that a discovered area must hold for the guard to see into it.
constexpr float kGuardEyeHeight = 1.2f;

IGuardedHeroine* Heroine()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Heroine<IGuardedHeroine>() : nullptr;
}

// The level's discovered handler (on the level manager's object).
ILevelDiscovery* Discovery()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Level<ILevelDiscovery>() : nullptr;
}

// +1 facing right, -1 facing left, 0 for a scale of exactly 0.
float FacingOf(const Transform& t)
{
    // With 0, IsMCSeen sees nothing on either side, and Restart's product of facings is 0, so it
    // does not mirror the guard.
    const float x = t.localScale().x;
    return x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f;
}

void RewindTweens(GameObject* object, const std::string& id)
{
    if (!object) return;
    // Inactive children are included, so a sign that is switched off is rewound too; tweens with
    // another id keep their state.
    for (TweenAnimation* tween : object->GetComponentsInChildren<TweenAnimation>(true))
        if (tween->id == id) tween->Rewind();
}

} // namespace

// --- GuardBase ---------------------------------------------------------------------------------

void GuardBase::Describe(FieldTable<GuardBase>& t)
{
    SecurityHandler::Describe(t);
    t.Field("discoveredImage", &GuardBase::discoveredImage);
    t.Field("restartPosition", &GuardBase::restartPosition);
    t.Field("discoveredAreas", &GuardBase::discoveredAreas);
    t.Field("director", &GuardBase::director);
    t.Field("discoversInRoom", &GuardBase::discoversInRoom);
    t.Method("ShowDiscoveredSign", &GuardBase::ShowDiscoveredSign);
    t.Method("HideDiscoveredSign", &GuardBase::HideDiscoveredSign);
    t.Method("AdjustSenseBoxLength", &GuardBase::AdjustSenseBoxLength);
    t.Method("ChangeLocalState", &GuardBase::ChangeLocalState);
    t.Method("Restart", &GuardBase::Restart);
}

void GuardBase::Awake()
{
    senseBox = gameObject()->GetComponentInChildren<GuardSenseBox>(true);
    skeleton = GetComponent<IGuardSkeleton>();
}

void GuardBase::StartSubstate()
{
    playable = director;
    // The room has to be known before the watch begins: IsMCSeen and IsMCInSenseBox both answer
    // false without one. InitSubClass runs last and so finds room and state already set.
    UpdateRoom();
    guardState = GuardState::Guarding;
    InitSubClass();
}

void GuardBase::Update()
{
    if (guardState == GuardState::Guarding) UpdateGuarding();
}

void GuardBase::UpdateRoom()
{
    ::GameLayer* layer = GameLayer();
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    if (!rooms) return;
    Vector3 position = transform().position();
    position.y += 1.0f;
    GameObject* found = rooms->RoomObjectAt(position);
    // An unchanged room, including none before and none now, leaves the areas switched as they
    // are.
    if (found == room.Get()) return;
    room = found;
    GameObject* parent = gameObject()->parent();
    if (!parent) return;
    for (::DiscoveredArea* area : parent->GetComponentsInChildren<::DiscoveredArea>(true)) {
        // Testing found first means that a guard in no room switches off all areas below the
        // parent, even one whose own room is unset.
        const bool mine = found && area->room == found;
        area->gameObject()->SetActive(mine);
        // If several areas belong to the room, the last one is kept. If none does, the old handle
        // stays, and DiscoveredArea() passes over it because its object is now inactive.
        if (mine) discoveredArea = area;
    }
}

::DiscoveredArea* GuardBase::DiscoveredArea()
{
    if (::DiscoveredArea* area = discoveredArea.Get(); area && area->gameObject()->activeSelf()) return area;
    GameObject* parent = gameObject()->parent();
    discoveredArea = parent ? parent->GetComponentInChildren<::DiscoveredArea>(false) : nullptr;
    return discoveredArea.Get();
}

bool GuardBase::IsMCSeen()
{
    ::GameLayer* layer = GameLayer();
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    IGuardedHeroine* heroine = Heroine();
    // The test for an empty room is needed: otherwise a guard in no room and a heroine in no room
    // would compare as equal.
    if (!discoversInRoom || !heroine || !rooms || !room || rooms->HeroineRoom() != room.Get()) return false;
    const float mcX = heroine->Position().x;
    const float x = transform().position().x;
    const float facing = FacingOf(transform());
    // A guard at x 4 facing left sees her at 3 but not at 5, nor at exactly 4.
    return (facing < 0.0f && mcX < x) || (facing > 0.0f && mcX > x);
}

bool GuardBase::IsMCInSenseBox()
{
    ::GameLayer* layer = GameLayer();
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    IGuardedHeroine* heroine = Heroine();
    GuardSenseBox* box = senseBox.Get();
    if (!box || !heroine || !rooms || !room || rooms->HeroineRoom() != room.Get()) return false;
    // Neither facing nor discoversInRoom matters here, so a guard with that flag off can still
    // catch her by the box.
    return box->IsWorldPointInsideBox(heroine->CameraTargetPos());
}

// Tries the ways of catching her in order: hiding ends the check, then sight, then the sense box.
// Every branch taken when she is seen returns, so the sense box is tested only when IsMCSeen is
// false.
void GuardBase::UpdateGuarding()
{
    IGuardedHeroine* heroine = Heroine();
    if (!heroine) return;
    // A hiding heroine is only kept where she is while the guard looks at her side of the room.
    if (!heroine->CanBeSensedByGuard()) {
        // Repeated each frame she hides, so she is let go again once the guard looks away from her
        // side.
        heroine->StayHidden(IsMCSeen());
        return;
    }
    const bool seen = IsMCSeen();
    if (seen) {
        ::DiscoveredArea* area = DiscoveredArea();
        // Without an active area, being seen is enough.
        bool discover = !area;
        if (area) {
            const Vector3 eye = heroine->CameraTargetPos();
            const Vector3 guardPoint = transform().position() + Vector3(0.0f, kGuardEyeHeight, 0.0f);
            const bool inside = area->IsInsideArea({eye.x, eye.y});
            const bool guardSees = area->IsInsideArea({guardPoint.x, guardPoint.y});
            if (inside && guardSees) {
                discover = true;
            } else if (guardSees) {
                // The guard stands in the area and she is outside it, so she is stopped at the
                // point of its edge nearest to her, but only if she is heading there. If she moves
                // away, nothing happens this frame.
                const Vector2 nearest = area->GetNearestPoint({eye.x, eye.y});
                const Vector3 stopPoint(nearest.x, nearest.y, 0.0f);
                if (heroine->IsMovingTowardsPos(stopPoint)) {
                    Handle<GuardBase> self = this;
                    if (ILevelDiscovery* discovered = Discovery()) discovered->StartDiscoveredState();
                    if (!self) return;
                    // Set before StopAtPoint because McIsStopped acts only in this state; a
                    // callback that came at once would otherwise be ignored.
                    guardState = GuardState::WalkingToDiscoveredArea;
                    if (IGuardSkeleton* s = skeleton.Get()) s->GoToIdle();
                    // The callback holds a handle, not a bare pointer, as the guard may be gone
                    // before she arrives.
                    heroine->StopAtPoint(stopPoint, false, [self] {
                        if (GuardBase* guard = self.Get()) guard->McIsStopped();
                    });
                }
                return;
            } else {
                // A guard whose eye point is outside the area does not react to a heroine he sees,
                // and his sense box is not consulted either.
                return;
            }
        }
        if (discover) {
            Handle<GuardBase> self = this;
            if (ILevelDiscovery* discovered = Discovery()) discovered->StartDiscoveredState();
            if (!self) return;
            // Leaving Guarding keeps the next Update from discovering her a second time.
            guardState = GuardState::Discovered;
            if (IGuardSkeleton* s = skeleton.Get()) s->GoToIdle();
            DiscoverAndRestart();
            return;
        }
    }
    if (!IsMCInSenseBox()) return;
    // Set before CoverGameAndRestart, so that a state set during that call is not overwritten
    // here.
    guardState = GuardState::Discovered;
    Handle<GuardBase> self = this;
    CoverGameAndRestart();
    if (!self) return;
    if (IGuardSkeleton* s = skeleton.Get()) s->GoToIdle();
    // This path tells the heroine and counts the discovery separately instead of calling
    // StartDiscoveredState, which in DiscoveredHandler would also notify the layer's items.
    heroine->Discovered();
    if (ILevelDiscovery* discovered = Discovery()) discovered->CountDiscovery();
    ActionToolAchievementUnlocker* unlocker = GetComponent<ActionToolAchievementUnlocker>();
    std::string line = "GuardBase UpdateGuarding: MC is in sense box " + gameObject()->name();
    if (unlocker) line += " " + unlocker->gameObject()->name() + " (ActionToolAchievementUnlocker)";
    Debug::Log(line);
    if (unlocker) unlocker->MakeChanges();
}

void GuardBase::McIsStopped()
{
    // If the guard was restarted while she was still walking, he is Guarding again and the late
    // arrival must not discover her. StartDiscoveredState already ran when the walk began, so it
    // is not repeated here.
    if (guardState != GuardState::WalkingToDiscoveredArea) return;
    guardState = GuardState::Discovered;
    if (IGuardSkeleton* s = skeleton.Get()) s->GoToIdle();
    DiscoverAndRestart();
}

void GuardBase::ShowDiscoveredSign() { TweenAnimation::RestartOn(discoveredImage.Get(), "ShowDiscovered"); }

void GuardBase::HideDiscoveredSign() { TweenAnimation::RestartOn(discoveredImage.Get(), "HideDiscovered"); }

void GuardBase::AdjustSenseBoxLength(int length)
{
    if (GuardSenseBox* box = senseBox.Get()) box->AdjustLength(length);
}

void GuardBase::ChangeLocalState(GuardState state)
{
    // Only the field changes: no idle, sign or presentation goes with it. The watch rests while
    // the state is anything but Guarding.
    if (guardState != state) guardState = state;
}

void GuardBase::Restart(bool resetObjects)
{
    Handle<GuardBase> self = this;
    SecurityHandler::Restart(resetObjects);
    if (!self) return;
    guardState = GuardState::Guarding;
    if (IGuardSkeleton* s = skeleton.Get()) s->GoToIdle();
    RewindTweens(discoveredImage.Get(), "ShowDiscovered");
    // An inactive restart position counts as none: the guard then stays where he is.
    if (GameObject* at = restartPosition.Get(); at && at->activeInHierarchy()) {
        const Vector3 p = at->transform().position();
        // Only x and y are taken over; the guard keeps his own depth.
        transform().SetPosition({p.x, p.y, transform().position().z});
        Vector3 scale = transform().localScale();
        // Negative only when the two face opposite ways, as in 1 * -1. Flipping the sign of x
        // mirrors him and keeps his size.
        if (FacingOf(at->transform()) * FacingOf(transform()) < 0.0f) {
            scale.x = -scale.x;
            transform().SetLocalScale(scale);
        }
    }
    // Has to come after the move, since the room is looked up from the new position; the tint
    // follows for the same reason.
    UpdateRoom();
    if (IGuardSkeleton* s = skeleton.Get()) s->UpdateColorBox();
}

// --- DiscoveredArea, path and sense box ----------------------------------------------------------

void DiscoveredArea::Describe(FieldTable<DiscoveredArea>& t) { t.Field("room", &DiscoveredArea::room); }

bool DiscoveredArea::IsInsideArea(Vector2 position)
{
    const BoxCollider2D* box = GetComponent<BoxCollider2D>();
    // Without a collider nothing is inside, so a guard with such an area never discovers her by
    // sight.
    return box && box->OverlapPoint(position);
}

Vector2 DiscoveredArea::GetNearestPoint(Vector2 from)
{
    const BoxCollider2D* box = GetComponent<BoxCollider2D>();
    if (!box || box->OverlapPoint(from)) return from;
    const Rect r = box->WorldBounds();
    // For a box from x 2 to 6 and y 0 to 3, the point (8, 1) gives (6, 1): each axis is clamped on
    // its own. A point already inside, or a missing collider, returned the point unchanged above.
    return {std::clamp(from.x, r.xMin(), r.xMax()), std::clamp(from.y, r.yMin(), r.yMax())};
}

void GuardPathScript::Describe(FieldTable<GuardPathScript>& t)
{
    t.Field("left", &GuardPathScript::left);
    t.Field("right", &GuardPathScript::right);
}

bool GuardPathScript::IsAtEnd(float moveXDir, Vector3 position)
{
    GameObject* a = left.Get();
    GameObject* b = right.Get();
    // With an end missing no end is ever reached, so the guard walks on without turning.
    if (!a || !b) return false;
    const float ax = a->transform().position().x;
    const float bx = b->transform().position().x;
    // Taking the larger and smaller x lets the two ends be placed in either order. With ends at 7
    // and 2, moving right ends beyond 7, not at 7 itself; a direction of 0 is treated as left.
    if (moveXDir > 0.0f) return position.x > std::max(ax, bx);
    return position.x < std::min(ax, bx);
}

void GuardSenseBox::Describe(FieldTable<GuardSenseBox>& t)
{
    t.Field("boxSize", &GuardSenseBox::boxSize, ContentRanges::kWorldSize);
}

bool GuardSenseBox::IsWorldPointInsideBox(Vector3 point)
{
    const Vector3 c = transform().position();
    // A width of 4 centred at x 10 holds points between 8 and 12, edges excluded. Sizes are
    // compared in world units, so the object's scale plays no part.
    return std::abs(point.x - c.x) < boxSize.x * 0.5f && std::abs(point.y - c.y) < boxSize.y * 0.5f;
}

void GuardSenseBox::AdjustLength(int newLength)
{
    // The box is centred on its object, so growing to one side means moving the centre by half the
    // growth. Width 2 at x 5 spans 4 to 6; a new length of 6 grows it by 4, moves the centre to 7
    // and spans 4 to 10.
    const float grow = static_cast<float>(newLength) - boxSize.x;
    boxSize.x = static_cast<float>(newLength);
    transform().SetPosition(transform().position() + Vector3(grow * 0.5f, 0.0f, 0.0f));
}

// --- GuardWalking ------------------------------------------------------------------------------

void GuardWalking::Describe(FieldTable<GuardWalking>& t)
{
    t.Base<GuardBase>();
    t.Field("turn", &GuardWalking::turn);
    t.Field("path", &GuardWalking::path);
    t.Method("Turn", &GuardWalking::Turn);
    t.Method("Discover", &GuardWalking::Discover);
    t.Method("ChangeMoveState", &GuardWalking::ChangeMoveState);
}

void GuardWalking::OnEnable()
{
    if (LevelContext* context = LevelContext::Current())
        layerDone_ = context->onChangeGameLayerDone.Subscribe([this] { GameLayerChangeDone(); });
}

// The subscribed callback uses the bare this pointer, so the subscription must not outlast the
// enabled time.
void GuardWalking::OnDisable() { layerDone_.Reset(); }

void GuardWalking::GameLayerChangeDone()
{
    // A guard held in Stop is left to the sequence that holds him, whose end makes him walk again.
    if (moveState == GuardMoveState::Stop) return;
    if (moveState != GuardMoveState::Walking) moveState = GuardMoveState::Walking;
    if (IGuardSkeleton* s = skeleton.Get()) s->StartWalking();
}

void GuardWalking::Update()
{
    switch (guardState) {
    case GuardState::Guarding:
        if (moveState == GuardMoveState::Walking) {
            GuardPathScript* p = path.Get();
            // Unlike FacingOf, a scale of 0 counts as right here, so a direction is always given
            // to IsAtEnd.
            const float facing = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
            // Turn may change moveState, yet UpdateGuarding still runs in the same frame: the
            // guard keeps watching while he turns.
            if (p && p->IsAtEnd(facing, transform().position())) Turn();
        } else if (moveState == GuardMoveState::NotStated) {
            if (IGuardSkeleton* s = skeleton.Get()) s->StartWalking();
            moveState = GuardMoveState::Walking;
        }
        UpdateGuarding();
        break;
    case GuardState::WalkingToDiscoveredArea:
    case GuardState::Discovered:
        // Moving to Discover makes this a single step: later frames in these states match neither
        // branch. Stop and NotStated are left alone.
        if (moveState == GuardMoveState::Walking) {
            moveState = GuardMoveState::Discover;
            if (IGuardSkeleton* s = skeleton.Get()) s->GoToIdle();
        } else if (moveState == GuardMoveState::Turn) {
            moveState = GuardMoveState::Discover;
            // Stop does not call the sequence's callback, so the walk-on given in Turn cannot set
            // a discovered guard walking.
            if (IGuardSequence* t = turn.Get()) t->Stop();
        }
        break;
    case GuardState::Respawning:
        break;
    }
}

// If the sequence is the turn itself it is not stopped first, because StartAnimation ends a
// running play without its callback.
void GuardWalking::DoAnimationSequence(IGuardSequence* sequence)
{
    // A turn in progress is given up, as a discovery gives it up: its walk-on would otherwise cut
    // the sequence short and walk him on while it should hold him.
    if (moveState == GuardMoveState::Turn)
        if (IGuardSequence* t = turn.Get(); t && t != sequence && t->IsInProgress()) t->Stop();
    moveState = GuardMoveState::Stop;
    if (IGuardSkeleton* s = skeleton.Get()) s->GoToIdle();
    // Without a sequence he stays idle in Stop, and a layer change does not set him walking.
    if (!sequence) return;
    Handle<GuardWalking> self = this;
    sequence->StartAnimation([self] {
        GuardWalking* guard = self.Get();
        if (!guard) return;
        if (IGuardSkeleton* s = guard->skeleton.Get()) s->StartWalking();
        guard->moveState = GuardMoveState::Walking;
    });
}

void GuardWalking::Turn()
{
    // Set first, so that Update does not see Walking and start the turn anew on each frame the
    // sequence plays.
    moveState = GuardMoveState::Turn;
    Handle<GuardWalking> self = this;
    const auto walkOn = [self] {
        GuardWalking* guard = self.Get();
        if (!guard) return;
        if (IGuardSkeleton* s = guard->skeleton.Get()) s->StartWalking();
        guard->moveState = GuardMoveState::Walking;
    };
    if (IGuardSequence* t = turn.Get()) {
        if (IGuardSkeleton* s = skeleton.Get()) s->GoToIdle();
        t->StartAnimation(walkOn);
        return;
    }
    // Without a turning sequence the guard turns on the spot and walks back.
    Vector3 scale = transform().localScale();
    // Facing the other way, he is tested against the opposite end on the next frame, so still
    // standing past this one does not turn him again.
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
    walkOn();
}

void GuardWalking::Discover()
{
    Debug::Log("Discover");
    if (moveState == GuardMoveState::Turn)
        if (IGuardSequence* t = turn.Get(); t && t->IsInProgress()) t->Stop();
    // Only the patrol is halted: guardState is untouched, so a guard who is still Guarding goes on
    // watching from where he stands.
    moveState = GuardMoveState::Discover;
}

void GuardWalking::ChangeMoveState(GuardMoveState state)
{
    // The skeleton is not told. Setting NotStated is what lets the next guarding Update start the
    // walk animation as well.
    if (moveState != state) moveState = state;
}

void GuardWalking::Restart(bool resetObjects)
{
    Handle<GuardWalking> self = this;
    GuardBase::Restart(resetObjects);
    // GuardBase::Restart has put the skeleton to idle, so keeping Walking would leave him idle in
    // a walking state; NotStated makes the next Update call StartWalking.
    if (self) moveState = GuardMoveState::NotStated;
}
