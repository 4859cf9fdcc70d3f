#include "characters/skeleton/MC_SkeletonController.h"

#include "platform/content/EnumTable.h"
#include "platform/scene/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(MC_SkeletonController);
HUSH_REGISTER_ENUM(MC_Animation, {{"Idle", MC_Animation::Idle},
                                  {"Walk", MC_Animation::Walk},
                                  {"IdleHangRight", MC_Animation::IdleHangRight},
                                  {"Run", MC_Animation::Run},
                                  {"StairsUp", MC_Animation::StairsUp},
                                  {"StairsDown", MC_Animation::StairsDown},
                                  {"StairsIdleDown", MC_Animation::StairsIdleDown},
                                  {"StairsIdleUp", MC_Animation::StairsIdleUp},
                                  {"LookUpStandRight", MC_Animation::LookUpStandRight},
                                  {"LookDownStandRight", MC_Animation::LookDownStandRight},
                                  {"LookRightStandRight", MC_Animation::LookRightStandRight},
                                  {"PickUp", MC_Animation::PickUp},
                                  {"Touch", MC_Animation::Touch},
                                  {"Operate", MC_Animation::Operate},
                                  {"NumOfAnimation", MC_Animation::NumOfAnimation}});

std::string MC_AnimationName(MC_Animation animation) { return EnumToString(animation); }

void MC_SkeletonController::StartAnimation(MC_Animation animation, float animationSpeed)
{
    currentAnimation = animation;
    currentSpeed = animationSpeed;
}

void MC_SkeletonController::StartDefaultIdle() { StartAnimation(MC_Animation::Idle, 1.0f); }

void MC_SkeletonController::ChangeClothes() { wearsWorkerOverall = !wearsWorkerOverall; }

void MC_SkeletonController::Describe(FieldTable<MC_SkeletonController>& t)
{
    t.Method("StartDefaultIdle", &MC_SkeletonController::StartDefaultIdle);
    t.Method("ChangeClothes", &MC_SkeletonController::ChangeClothes);
}
