#pragma once

// The heroine of HeroineStatesTest standing idle on a floor of 20 columns (cell centres from -11.4
// to 11.4, the floor along row 1), with her reach, look and hide states in their slots and, on her
// "Skeleton", the reach blend trees of her content's Touch, Operate and PickUp pieces with their
// manager. Actions note the heroine's calls, with her state at each.

#include "StatesFixture.h"

#include "characters/skeleton/AnimationBlendTree.h"
#include "characters/skeleton/AnimationBlendTreeManager.h"
#include "characters/skeleton/MC_ShaderColorController.h"
#include "characters/states/MC_StateHide.h"
#include "characters/states/MC_StateLookAtItem.h"
#include "characters/states/MC_StateReachItem.h"
#include "items/actions/SceneAction.h"
#include "platform/skeleton/AnimationState.h"

#include <string>
#include <vector>

inline const std::vector<std::string> kItemPlan = {
    "....................", "....................", "....................",
    "....................", "[==================]", "....................",
};

// Notes the calls the heroine's states make on an action, as "<call> <her state>".
template <class Base>
class Noting : public Base {
public:
    Noting(std::vector<std::string>* notes, MC_StateController* controller) : notes_(notes), controller_(controller) {}
    void MakeActionChanges() override { Note("changes"); }
    void MC_AnimationDone(MC_StateType type) override { Note("done " + MC_StateTypeName(type)); }

protected:
    void Note(const std::string& what) { notes_->push_back(what + " " + MC_StateTypeName(controller_->CurrentStateType())); }

private:
    std::vector<std::string>* notes_;
    MC_StateController* controller_;
};

class ItemStatesTest : public HeroineStatesTest {
protected:
    ItemStatesTest() : HeroineStatesTest(kItemPlan)
    {
        reach = world.heroineObject->AddComponent<MC_StateReachItem>();
        look = world.heroineObject->AddComponent<MC_StateLookAtItem>();
        hide = world.heroineObject->AddComponent<MC_StateHide>();
        controller->SetStateSlot(MC_StateType::ItemReach, reach);
        controller->SetStateSlot(MC_StateType::ItemOperate, reach);
        controller->SetStateSlot(MC_StateType::ItemLookAt, look);
        controller->SetStateSlot(MC_StateType::ItemHide, hide);
        MC_SkeletonController* skeleton = mc->Skeleton();
        GameObject* s = skeleton->gameObject();
        animated = s->GetComponent<AnimatedSkeleton>();
        // The controller woke before the fixture filled its kind table.
        skeleton->ChangeDefaultIdle(AnimationReference(animated->skeletonDataAsset, "Solenne_Idle"));
        s->AddComponent<MC_ShaderColorController>();
        for (int k = static_cast<int>(MC_Animation::PickUp); k <= static_cast<int>(MC_Animation::Operate); ++k) {
            const auto kind = static_cast<MC_Animation>(k);
            auto* tree = s->AddComponent<AnimationBlendTree>();
            tree->animType = kind;
            const std::string piece = kind == MC_Animation::PickUp ? "Solenne_Pickup" : "Solenne_" + MC_AnimationName(kind);
            for (const auto& [name, x, y] : {std::tuple{"_Center_Up", 0.0f, 1.0f}, std::tuple{"_Center_Down", 0.0f, -1.0f}})
                tree->inputData.push_back({AnimationReference(animated->skeletonDataAsset, piece + name), x, y});
        }
        s->AddComponent<AnimationBlendTreeManager>();
        Place(10, 2);
        groundY = Position().y;
    }

    // Standing idle at x, facing that way (+1 right, -1 left), settled into idle.
    void StandAt(float x, int facing)
    {
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 2.0f));
        Run(0.5f);
        mc->SetPosition({x, groundY, 0.0f});
        if (mc->GazeXDirection() != facing) mc->ChangeGazeXDirection();
        notes.clear();
        states.clear();
    }
    // An action of kind A at x on her floor, with a "Goal" child at goal when given.
    template <class A = Noting<SceneAction>>
    A* Action(float x, const Vector2* goal = nullptr)
    {
        GameObject* o = GameObject::Create("Action");
        o->transform().SetPosition({x, groundY, 0.0f});
        if (goal) GameObject::Create("Goal", o)->transform().SetPosition({goal->x, goal->y, 0.0f});
        return o->AddComponent<A>(&notes, controller);
    }
    std::string Playing(int track = 0) const
    {
        const TrackEntry* e = animated->animationState()->GetCurrent(track);
        return e ? e->animation().name : std::string("none");
    }
    int Count(const std::string& note) const { return static_cast<int>(std::count(notes.begin(), notes.end(), note)); }

    MC_StateReachItem* reach = nullptr;
    MC_StateLookAtItem* look = nullptr;
    MC_StateHide* hide = nullptr;
    AnimatedSkeleton* animated = nullptr;
    float groundY = 0.0f;
    std::vector<std::string> notes;
};
