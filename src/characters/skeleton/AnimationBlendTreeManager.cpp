/*
 * Splits a blend request into two stages: the weights are calculated and surplus tracks emptied at
 * once, and a routine plays the result later. The stages meet in the tree's own state, as the
 * routine plays whatever that tree calculated last.
 */
#include "characters/skeleton/AnimationBlendTreeManager.h"

#include "characters/skeleton/AnimationBlendTree.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(AnimationBlendTreeManager);

AnimationBlendTree* AnimationBlendTreeManager::TreeFor(MC_Animation kind) const
{
    for (const auto& component : gameObject()->components())
        if (auto* tree = dynamic_cast<AnimationBlendTree*>(component.get()); tree && tree->animType == kind) return tree;
    return nullptr;
}

void AnimationBlendTreeManager::StartBlendAnimation(MC_Animation reachAnimation, Vector3 reachPoint, float delay,
                                                    std::function<void()> startAction)
{
    AnimationBlendTree* previous = currentBlendTree.Get();
    // Counted before the new calculation, which may be the same tree's.
    const int previousTracks = previous ? previous->PlayedTracks() : 0;
    AnimationBlendTree* tree = TreeFor(reachAnimation);
    // Stored even when null, so after a failed lookup the next request finds no previous tree and
    // empties no tracks.
    currentBlendTree = tree;
    if (!tree) {
        Debug::LogError("No Blendtree for animation reachAnimation " + MC_AnimationName(reachAnimation));
        return;
    }
    tree->CalculateWeightsFromTouchPoint(reachPoint);
    if (pending_) StopRoutine(pending_);
    pending_.Reset();
    const int newTracks = static_cast<int>(tree->sortedOutput.size());
    // If the last blend played 4 tracks and the new one needs 2, the old tree empties tracks 2 and
    // 3.
    if (previous && previousTracks > newTracks) previous->CleanUpLastTracks(previousTracks - newTracks);
    pending_ = StartRoutine(StartAfterDelay(tree, delay, std::move(startAction)));
}

Routine AnimationBlendTreeManager::StartAfterDelay(Handle<AnimationBlendTree> tree, float delay, std::function<void()> startAction)
{
    if (delay > 0.0f) co_await Wait::Seconds{delay};
    else co_await Wait::NextFrame{};
    // Cleared before startAction runs, so an action that requests another blend does not stop the
    // routine it is running in.
    pending_.Reset();
    // The tree may be destroyed during the wait; then startAction is not called either.
    AnimationBlendTree* t = tree.Get();
    if (!t) co_return;
    t->StartBlendAnimation();
    if (startAction) startAction();
}

void AnimationBlendTreeManager::Describe(FieldTable<AnimationBlendTreeManager>& /*t*/) {}
