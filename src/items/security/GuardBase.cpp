#include "items/security/GuardBase.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/actions/SceneAction.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"

HUSH_REGISTER_COMPONENT(GuardBase);
HUSH_REGISTER_COMPONENT(GuardWalking);
HUSH_REGISTER_COMPONENT(DiscoveredArea);
HUSH_REGISTER_ENUM(GuardBase::GuardState, {{"Guarding", GuardBase::GuardState::Guarding},
                                           {"WalkingToDiscoveredArea", GuardBase::GuardState::WalkingToDiscoveredArea},
                                           {"Discovered", GuardBase::GuardState::Discovered},
                                           {"Respawning", GuardBase::GuardState::Respawning}});
HUSH_REGISTER_ENUM(GuardWalking::GuardMoveState, {{"NotStated", GuardWalking::GuardMoveState::NotStated},
                                                  {"Walking", GuardWalking::GuardMoveState::Walking},
                                                  {"Discover", GuardWalking::GuardMoveState::Discover},
                                                  {"Turn", GuardWalking::GuardMoveState::Turn},
                                                  {"Stop", GuardWalking::GuardMoveState::Stop}});

void GuardBase::Describe(FieldTable<GuardBase>& t)
{
    SecurityHandler::Describe(t);
    t.Field("director", &GuardBase::director);
    t.Field("discoversInRoom", &GuardBase::discoversInRoom);
}

void DiscoveredArea::Describe(FieldTable<DiscoveredArea>& t) { t.Field("room", &DiscoveredArea::room); }

void GuardBase::StartSubstate()
{
    playable = director;
    UpdateRoom();
    guardState = GuardState::Guarding;
}

void GuardBase::UpdateRoom()
{
    ::GameLayer* layer = GameLayer();
    ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr;
    if (!rooms) return;
    Vector3 position = transform().position();
    position.y += 1.0f;
    GameObject* found = rooms->RoomObjectAt(position);
    if (found == room.Get()) return;
    room = found;
    GameObject* parent = gameObject()->parent();
    if (!parent) return;
    for (DiscoveredArea* area : parent->GetComponentsInChildren<DiscoveredArea>(true))
        area->gameObject()->SetActive(found && area->room == found);
}

void GuardWalking::Describe(FieldTable<GuardWalking>& t)
{
    t.Base<GuardBase>();
    t.Field("moveState", &GuardWalking::moveState);
}

void GuardWalking::OnEnable()
{
    if (LevelContext* context = LevelContext::Current())
        layerDone_ = context->onChangeGameLayerDone.Subscribe([this] { GameLayerChangeDone(); });
}

void GuardWalking::OnDisable() { layerDone_.Reset(); }

void GuardWalking::GameLayerChangeDone()
{
    if (moveState != GuardMoveState::Stop) walkOnRequested = true;
}
