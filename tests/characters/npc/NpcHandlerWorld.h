#pragma once

// The fixture of the NPC handler tests: the action tests' level (a level scene with its layer
// "Layer0") plus a small NPC skeleton and the bell rope's, written into a scratch content folder,
// and a builder for NPCs below the layer's "NPCs" child. Frames step 0.125 s. Mixes are cuts.

#include "characters/npc/NPC_SkeletonController.h"
#include "items/ActionWorld.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationReference.h"
#include "platform/skeleton/MeshRenderer.h"
#include "platform/skeleton/SkeletonData.h"

#include <filesystem>
#include <fstream>
#include <string>

// A body and a hand; two skins; the hand holds a hammer or a wrench (from the default skin).
inline const char* kNpcFigure = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1}],
  "slots": [{"name": "Body", "bone": "body", "attachment": "Coat"}, {"name": "Hand", "bone": "body"}],
  "skins": [
    {"name": "default", "attachments": {"Body": {"Coat": {"size": [0.4, 1]}}, "Hand": {"Hammer": {"size": [0.1, 0.3]}, "Wrench": {"size": [0.1, 0.2]}}}},
    {"name": "Guard", "attachments": {}},
    {"name": "Worker", "attachments": {}}],
  "animations": [
    {"name": "Idle", "duration": 2},
    {"name": "Walk", "duration": 1},
    {"name": "Wave", "duration": 0.5},
    {"name": "Nod", "duration": 0.5},
    {"name": "Bell_Idle", "duration": 2},
    {"name": "Bell_GrabRope", "duration": 0.5},
    {"name": "Bell_Ringing", "duration": 1}],
  "mixes": {"default": 0}
})";

inline const char* kRopeFigure = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "Rope", "bone": "root", "attachment": "Rope"}],
  "skins": [{"name": "default", "attachments": {"Rope": {"Rope": {"size": [0.05, 2]}}}}],
  "animations": [{"name": "BellTower_RopeRinging", "duration": 1}, {"name": "BellTower_RopeSway", "duration": 2}],
  "mixes": {"default": 0}
})";

class NpcHandlerWorld : public ActionWorld {
protected:
    NpcHandlerWorld()
    {
        std::filesystem::create_directories(dir.File("skeletons"));
        std::ofstream(dir.File("skeletons/Npc.json")) << kNpcFigure;
        std::ofstream(dir.File("skeletons/Rope.json")) << kRopeFigure;
        SkeletonData::ClearCache();
        EXPECT_FALSE(npcAsset.Set("skeletons/Npc.json", dir.File("")));
        EXPECT_FALSE(ropeAsset.Set("skeletons/Rope.json", dir.File("")));
        engine.SetStep(0.125f);
        npcs = GameObject::Create("NPCs", layerObject);
    }
    ~NpcHandlerWorld() override { SkeletonData::ClearCache(); }

    AnimationReference Ref(const std::string& name) const { return AnimationReference(npcAsset, name); }

    // An animated skeleton of asset on a new object below parent, playing animation looping.
    AnimatedSkeleton* Skeleton(const std::string& name, GameObject* parent, const SkeletonDataAsset& asset,
                               const std::string& animation)
    {
        GameObject* o = GameObject::Create(name, parent);
        o->SetActive(false);
        auto* s = o->AddComponent<AnimatedSkeleton>();
        s->skeletonDataAsset = asset;
        s->animationName = animation;
        o->AddComponent<MeshRenderer>();
        return s;
    }

    // An NPC of type T (idling on "Idle", walking on "Walk") at x below the layer's "NPCs"; started.
    template <class T = NPC_SkeletonController>
    T* Npc(const std::string& name, float x = 0.0f)
    {
        GameObject* o = Skeleton(name, npcs, npcAsset, "Idle")->gameObject();
        o->transform().SetLocalPosition({x, 0, 0});
        auto* npc = o->AddComponent<T>();
        npc->defaultIdle = "Idle";
        npc->walk = "Walk";
        o->SetActive(true);
        engine.Frame();
        return npc;
    }

    // The name of the animation on track 0 of a skeleton; empty for none.
    static std::string Playing(AnimatedSkeleton* s)
    {
        TrackEntry* entry = s && s->animationState() ? s->animationState()->GetCurrent(0) : nullptr;
        return entry ? entry->animation().name : std::string();
    }
    static std::string Playing(NPC_SkeletonController* npc) { return Playing(npc->SkeletonAnimation()); }

    // Runs frames for about seconds of game time.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.125f + 0.5f)); }

    ScratchDir dir{"hush-npc-handlers"};
    SkeletonDataAsset npcAsset;
    SkeletonDataAsset ropeAsset;
    GameObject* npcs = nullptr;
};
