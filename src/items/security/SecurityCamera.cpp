/*
 * Checks on each update whether the heroine shares the camera's room and stands in its cone, and
 * starts the discovery when she does. StartSubstate has to find the room first, since SeesMC
 * answers false without one. Update acts in the Undiscovered state alone, and Restart brings the
 * camera back to it.
 */
#include "items/security/SecurityCamera.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "items/security/GuardViewCone.h"
#include "core/level/DiscoverySeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(SecurityCamera);
HUSH_REGISTER_ENUM(SecurityCamera::State,
                   {{"Undiscovered", SecurityCamera::State::Undiscovered}, {"Discovered", SecurityCamera::State::Discovered}});

void SecurityCamera::Describe(FieldTable<SecurityCamera>& t) { SecurityHandler::Describe(t); }

GuardViewCone* SecurityCamera::Cone()
{
    if (!_cone) _cone = gameObject()->GetComponentInChildren<GuardViewCone>(true);
    return _cone.Get();
}

void SecurityCamera::StartSubstate()
{
    ::GameLayer* layer = GameLayer();
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    room = rooms ? rooms->RoomObjectAt(transform().position()) : nullptr;
}

bool SecurityCamera::SeesMC()
{
    GameObject* own = room.Get();
    ::GameLayer* layer = GameLayer();
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    // Without the test of own, a camera in no room would match a heroine in no room, null against
    // null.
    if (!own || !rooms || rooms->HeroineRoom() != own) return false;
    LevelContext* context = LevelContext::Current();
    IRoomHeroine* heroine = context ? context->Heroine<IRoomHeroine>() : nullptr;
    GuardViewCone* cone = Cone();
    return heroine && cone && cone->CanSeePoint(heroine->CameraTargetPos());
}

void SecurityCamera::Update()
{
    if (state != State::Undiscovered || !SeesMC()) return;
    // Without a timeline or a cover the restart runs inside the next call and switches objects, so
    // the handle tells whether this camera still exists before its members are touched.
    Handle<SecurityCamera> self = this;
    DiscoverAndRestart();
    if (!self) return;
    LevelContext* context = LevelContext::Current();
    if (IDiscoveredHeroine* heroine = context ? context->Heroine<IDiscoveredHeroine>() : nullptr) heroine->Discovered();
    if (ILevelDiscovery* discovered = context ? context->Level<ILevelDiscovery>() : nullptr) discovered->CountDiscovery();
    // Stops further sightings while the cover is still closing; the restart that follows it arms
    // the camera again.
    state = State::Discovered;
}

void SecurityCamera::Restart(bool restartObjects)
{
    SecurityHandler::Restart(restartObjects);
    state = State::Undiscovered;
}
