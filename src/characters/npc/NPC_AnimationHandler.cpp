/*
 * Applies authored changes to one NPC whenever the base class calls DoActions. The idle settings
 * are written first and the switch on type then does at most one further thing, so an animation or
 * a return to idle starts with the new settings in place. MoveNow and RoomColor are branches of
 * that switch that first look at the scene, around the target or around the NPC. The handler
 * itself stores no result; the effects land on the NPC.
 */
#include "characters/npc/NPC_AnimationHandler.h"

#include "characters/npc/NPC_SkeletonController.h"
#include "core/layer/GameLayer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

#include <string>

HUSH_REGISTER_COMPONENT(NPC_AnimationHandler);
HUSH_REGISTER_ENUM(NPC_AnimationHandler::NPC_AnimationType,
                   {{"Animation", NPC_AnimationHandler::NPC_AnimationType::Animation},
                    {"MoveNow", NPC_AnimationHandler::NPC_AnimationType::MoveNow},
                    {"Turn", NPC_AnimationHandler::NPC_AnimationType::Turn},
                    {"Idle", NPC_AnimationHandler::NPC_AnimationType::Idle},
                    {"StopRandomIdle", NPC_AnimationHandler::NPC_AnimationType::StopRandomIdle},
                    {"RoomColor", NPC_AnimationHandler::NPC_AnimationType::RoomColor},
                    {"None", NPC_AnimationHandler::NPC_AnimationType::None}});

void NPC_AnimationHandler::DoActions()
{
    NPC_SkeletonController* npc = npcController.Get();
    if (!npc) return;
    // Both bounds must fit: (-1, -1) fails the first test, (0, 0) fails the second, and (2, 5) is
    // taken over.
    if (newIdleTime.x >= 0.0f && newIdleTime.y > 0.0f) npc->randomIdleTime = newIdleTime;
    if (!newIdle.name().empty()) npc->ChangeDefaultIdle(newIdle);
    if (!newIdleAddOns.empty()) npc->ChangeIdleAddOnns(newIdleAddOns);
    // Comes after the new add-ons and timing are applied, so when both are authored the removal
    // wins and the timing ends at (0, 0).
    if (removeIdleAddOns) {
        npc->RemoveIdleAddOns();
        npc->randomIdleTime = Vector2(0.0f, 0.0f);
        npc->StopRandomIdle();
    }
    switch (type) {
    case NPC_AnimationType::Animation:
        if (!npcAnimation.name().empty()) npc->StartAnimationThenDefault(npcAnimation);
        break;
    case NPC_AnimationType::MoveNow: MoveNow(*npc); break;
    case NPC_AnimationType::Turn: npc->Turn(); break;
    case NPC_AnimationType::Idle: npc->GoToIdle(); break;
    case NPC_AnimationType::RoomColor: RoomColor(*npc); break;
    case NPC_AnimationType::StopRandomIdle:
    case NPC_AnimationType::None: break;
    }
}

void NPC_AnimationHandler::MoveNow(NPC_SkeletonController& npc)
{
    GameObject* target = moveToPosition.Get();
    if (!target) {
        Debug::LogWarning(name() + " moveToPosition missing");
        return;
    }
    npc.transform().SetPosition(target->transform().position());
    // One layer is expected above the target. None or several is logged, and with several the
    // first in the list is used.
    const std::vector<::GameLayer*> layers = target->GetComponentsInParent<::GameLayer>(true);
    if (layers.size() != 1)
        Debug::LogWarning(name() + " new position layer problem " + std::to_string(layers.size()));
    // Without a layer above the target the NPC stays on its own layer.
    if (!layers.empty()) {
        ::GameLayer* home = npc.HomeGameLayer();
        // Layers are compared by number, so an NPC whose home layer has the target's number is not
        // handed over again. Without a home layer it is handed over.
        if (!home || home->layerNum != layers.front()->layerNum) layers.front()->MoveNPCToLayer(npc);
    }
    const float facing = npc.transform().localScale().x;
    const float wanted = target->transform().localScale().x;
    // The sign of the x scale stands for the facing. An NPC at 1 and a target at -1 differ, so the
    // NPC turns; 1 and 0.5 agree. A target at 0 counts as opposite to either sign, while an NPC at
    // 0 is not turned.
    if ((facing > 0.0f && wanted <= 0.0f) || (facing < 0.0f && wanted >= 0.0f)) npc.Turn();
}

void NPC_AnimationHandler::RoomColor(NPC_SkeletonController& npc)
{
    ::GameLayer* layer = GameLayer();
    GameObject* rooms = layer ? layer->RoomsObject() : nullptr;
    RoomManager* manager = rooms ? rooms->GetComponent<RoomManager>() : nullptr;
    const Vector3 at = npc.transform().position();
    RoomScript* room = manager ? manager->FindRoom(at) : nullptr;
    // A missing layer, rooms object, manager or room ends up here as a null room, and the NPC
    // keeps its colour.
    if (!room) return;
    npc.SetShaderColor(room->ColorForPos(Vector2(at.x, at.y), npc.GetCurrentColor()));
}

void NPC_AnimationHandler::Describe(FieldTable<NPC_AnimationHandler>& t)
{
    // Adds the base handler's fields and its bindable StartNPC to this table.
    t.Base<NPC_ActionHandler>();
    t.Field("type", &NPC_AnimationHandler::type);
    t.Field("npcAnimation", &NPC_AnimationHandler::npcAnimation);
    t.Field("newIdle", &NPC_AnimationHandler::newIdle);
    t.Field("newIdleAddOns", &NPC_AnimationHandler::newIdleAddOns);
    t.Field("newIdleTime", &NPC_AnimationHandler::newIdleTime, ContentRanges::kSecondsOrNone);
    t.Field("removeIdleAddOns", &NPC_AnimationHandler::removeIdleAddOns);
    t.Field("moveToPosition", &NPC_AnimationHandler::moveToPosition);
}
