// Registration and the small bodies of the action kinds whose fields the heroine's states read.

#include "items/InventoryHandler.h"
#include "items/InventoryObject.h"
#include "items/SceneActionClimb.h"
#include "items/SceneActionHide.h"
#include "items/SceneActionMulti.h"
#include "items/SceneActionPickUp.h"
#include "items/SceneActionStop.h"
#include "items/SceneActionTimelineWait.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/ClimbableGroupScript.h"

HUSH_REGISTER_COMPONENT(SceneActionClimb);
HUSH_REGISTER_COMPONENT(SceneActionHide);
HUSH_REGISTER_COMPONENT(SceneActionMulti);
HUSH_REGISTER_COMPONENT(SceneActionPickUp);
HUSH_REGISTER_COMPONENT(SceneActionStop);
HUSH_REGISTER_COMPONENT(SceneActionTimelineWait);
HUSH_REGISTER_ENUM(SceneActionClimb::ClimbDirection,
                   {{"Up", SceneActionClimb::ClimbDirection::Up}, {"Down", SceneActionClimb::ClimbDirection::Down}});
HUSH_REGISTER_ENUM(SceneActionPickUp::PickUpAnimation, {{"PickUp", SceneActionPickUp::PickUpAnimation::PickUp},
                                                        {"Operate", SceneActionPickUp::PickUpAnimation::Operate},
                                                        {"Custom", SceneActionPickUp::PickUpAnimation::Custom}});

namespace {

ActionSubType TypeFromAnim(ActionAnim anim)
{
    switch (anim) {
    case ActionAnim::LookAt: return ActionSubType::LookAt;
    case ActionAnim::Touch: return ActionSubType::Touch;
    case ActionAnim::Operate: return ActionSubType::Operate;
    default: return ActionSubType::None;
    }
}

} // namespace

void SceneActionClimb::MC_AnimationDone(MC_StateType) {}

void SceneActionClimb::Describe(FieldTable<SceneActionClimb>& t)
{
    SceneAction::Describe(t);
    t.Field("direction", &SceneActionClimb::direction);
    t.Field("climbingGroup", &SceneActionClimb::climbingGroup);
}

void SceneActionHide::PlaySound(float withDelay)
{
    // The animations' own sound sources live on their objects; without them the action's own plays.
    GameObject* phase = gameObject()->FindChild(isHidden ? "EndHide" : "StartHide");
    ::AudioSource* source = phase ? phase->GetComponentInChildren<::AudioSource>() : nullptr;
    if (!source) {
        SceneAction::PlaySound(withDelay);
        return;
    }
    if (!source->isActiveAndEnabled()) return;
    if (withDelay != 0.0f) source->PlayDelayed(withDelay);
    else source->Play();
}

void SceneActionHide::Describe(FieldTable<SceneActionHide>& t)
{
    SceneAction::Describe(t);
    t.Field("startHidePosition", &SceneActionHide::startHidePosition);
    t.Field("useHideColor", &SceneActionHide::useHideColor);
    t.Field("hiddenColor", &SceneActionHide::hiddenColor);
}

ActionSubType SceneActionMulti::GetActionType() { return TypeFromAnim(actionAnim); }

void SceneActionMulti::Describe(FieldTable<SceneActionMulti>& t)
{
    SceneAction::Describe(t);
    t.Field("actionAnim", &SceneActionMulti::actionAnim);
    t.Field("animationDelay", &SceneActionMulti::animationDelay);
}

void SceneActionPickUp::DoPickUp()
{
    InventoryObject* obj = inventoryObject.Get();
    if (!obj) {
        Debug::LogWarning("PickUp without an inventory object " + name());
        return;
    }
    if (::InventoryHandler* inventory = ::InventoryHandler::Find()) inventory->ShowInInventory(obj);
    else obj->state = InventoryObject::State::InInventory;
}

void SceneActionPickUp::StartToShowItemScreen() {}

void SceneActionPickUp::Describe(FieldTable<SceneActionPickUp>& t)
{
    SceneAction::Describe(t);
    t.Field("pickUpAnimation", &SceneActionPickUp::pickUpAnimation);
    t.Field("animationDelay", &SceneActionPickUp::animationDelay);
    t.Field("inventoryObject", &SceneActionPickUp::inventoryObject);
    t.Field("itemScreenDelay", &SceneActionPickUp::itemScreenDelay);
}

void SceneActionStop::Describe(FieldTable<SceneActionStop>& t)
{
    SceneAction::Describe(t);
    t.Field("waitTime", &SceneActionStop::waitTime);
    t.Field("stopForObject", &SceneActionStop::stopForObject);
}

ActionSubType SceneActionTimelineWait::GetActionType() { return TypeFromAnim(actionAnim); }

void SceneActionTimelineWait::Describe(FieldTable<SceneActionTimelineWait>& t)
{
    SceneAction::Describe(t);
    t.Field("actionAnim", &SceneActionTimelineWait::actionAnim);
}
