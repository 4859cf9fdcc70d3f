// The cost of advancing and posing N heroine skeletons for one frame: a walk-to-run mix on track 0
// and a reach layer on track 1, as her states and blend trees play them.

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_SkeletonUpdate(benchmark::State& state)
{
    GameError error;
    const auto data = SkeletonData::Load(std::string("skeletons/Solenne.json"), error);
    if (!data) {
        state.SkipWithError(error.FullText().c_str());
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Skeleton>> skeletons;
    std::vector<std::unique_ptr<AnimationState>> states;
    for (int i = 0; i < count; ++i) {
        skeletons.push_back(std::make_unique<Skeleton>(data));
        states.push_back(std::make_unique<AnimationState>(data));
        states.back()->SetAnimation(0, "Solenne_Walk", true);
        states.back()->Update(0.1f);
        states.back()->SetAnimation(0, "Solenne_Run", true);
        states.back()->SetAnimation(1, "Solenne_Pickup_Front_Up", true)->alpha = 0.4f;
    }
    long long steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            states[static_cast<std::size_t>(i)]->Update(1.0f / 60.0f);
            states[static_cast<std::size_t>(i)]->Apply(*skeletons[static_cast<std::size_t>(i)]);
        }
        ++steps;
    }
    state.SetItemsProcessed(steps * count);
}

} // namespace

BENCHMARK(BM_SkeletonUpdate)->Arg(1)->Arg(16)->Arg(128);
