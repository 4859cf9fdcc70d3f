#pragma once

// The heroine with her four moving states on a floor plan built in code (PathMapFixture's cells):
// the plan is the current layer of a "GameLayers" controller, and her object carries MC_Script,
// the standing, walking, falling and stairs states, the state controller, the neighbourhood
// analyser, the child "CameraTarget" 1.1 above her feet and the child "Skeleton" with her animated
// skeleton (the project's skeletons/Solenne.json, for the mixes and the stairs loop). No level
// manager: she starts in Falling. Cell centres come from PathMap::Centre; she stands in the row
// above the ground row, feet on its bottom.

#include "../paths/PathMapFixture.h"
#include "characters/MC_CameraTarget.h"
#include "characters/MC_StateController.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "characters/paths/MC_PathManager.h"
#include "characters/skeleton/MC_SkeletonController.h"
#include "characters/states/MC_StateFalling.h"
#include "characters/states/MC_StateStairs.h"
#include "characters/states/MC_StateStandIdle.h"
#include "characters/states/MC_StateStandMove.h"
#include "platform/content/ContentRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/skeleton/AnimatedSkeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// An engine with an active empty scene, made before the plan's objects.
struct StatesEngine {
    StatesEngine()
    {
        engine.scenes().AddBuiltScene("States", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("States", LoadSceneMode::Single);
    }
    Engine engine;
};

class HeroineStatesTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit HeroineStatesTest(const std::vector<std::string>& plan) : map(plan), world(map), mc(world.heroine)
    {
        GameObject* heroine = world.heroineObject;
        GameObject::Create("CameraTarget", heroine)->AddComponent<MC_CameraTarget>()->transform().SetLocalPosition({0.0f, 1.1f, 0.0f});
        GameObject* skeletonObject = GameObject::Create("Skeleton", heroine);
        auto* animated = skeletonObject->AddComponent<AnimatedSkeleton>();
        animated->skeletonDataAsset.Set("skeletons/Solenne.json", std::string(HUSH_SOURCE_DIR) + "/content");
        animated->animationName = "Solenne_Idle";
        animated->Initialize();
        auto* skeleton = skeletonObject->AddComponent<MC_SkeletonController>();
        // The kind table and looping list of the heroine's content: each kind plays "Solenne_<kind>";
        // the reaches, which these states never start, are left out.
        for (int k = 0; k <= static_cast<int>(MC_Animation::LookRightStandRight); ++k) {
            const auto kind = static_cast<MC_Animation>(k);
            skeleton->animationsWithType.emplace_back(kind, AnimationReference(animated->skeletonDataAsset, "Solenne_" + MC_AnimationName(kind)));
        }
        for (const char* name : {"Solenne_Idle", "Solenne_Walk", "Solenne_Run", "Solenne_StairsUp", "Solenne_StairsDown",
                                 "Solenne_StairsIdleDown", "Solenne_StairsIdleUp", "Solenne_IdleHangRight"})
            skeleton->loopingAnimations.emplace_back(animated->skeletonDataAsset, name);
        heroine->AddComponent<MC_StateStandIdle>();
        move = heroine->AddComponent<MC_StateStandMove>();
        falling = heroine->AddComponent<MC_StateFalling>();
        stairs = heroine->AddComponent<MC_StateStairs>();
        controller = heroine->AddComponent<MC_StateController>();
        heroine->AddComponent<MC_AnimationFinder>();
        changes = controller->MC_OnStateChanged.Subscribe([this](MC_StateType, MC_StateType to) { states.push_back(to); });
    }

    // Her feet on the bottom of cell (column, row).
    void Place(int column, int row, float above = 0.0f)
    {
        const Vector2 c = map.Centre(column, row);
        mc->SetPosition({c.x, c.y - 0.6f + above, 0.0f});
    }
    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) base.engine.Frame();
    }
    bool RunUntil(MC_StateType state, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (controller->CurrentStateType() == state) return true;
            base.engine.Frame();
        }
        return controller->CurrentStateType() == state;
    }
    void Tap(int column, int row)
    {
        const Vector2 c = map.Centre(column, row);
        mc->TapPointFromUser(c, false, false);
    }
    Vector3 Position() const { return mc->transform().position(); }

    StatesEngine base;
    LogCapture log;
    PathMap map;
    HeroineOnPlan world;
    MC_Script* mc = nullptr;
    MC_StateStandMove* move = nullptr;
    MC_StateFalling* falling = nullptr;
    MC_StateStairs* stairs = nullptr;
    MC_StateController* controller = nullptr;
    Subscription changes;
    std::vector<MC_StateType> states;
};
