#pragma once

// Fades the post-processing volume on its object when the player changes game layers: on the layer
// being left the look fades out, on the layer being entered it fades in from nothing to its
// authored weight, both along a smoothstep over the layer shift's duration. A fade of no duration
// (below 0.01 s) sets its end weight at once. Lives in a game layer, with its object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"

class PostProcessVolume;

class PostProcessingTool : public GameLayerObject {
public:
    float originalWeight = 0.0f;
    RoutineHandle fadeCoroutine;

    // The volume on the same object, looked up once.
    PostProcessVolume* Volume();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // A layer change starts: the look of the layer being left fades out, any other fades in.
    void GameLayerChangeStart(float duration, bool moveIn);

    static void Describe(FieldTable<PostProcessingTool>& t);

private:
    Routine FadeIn(float duration);
    Routine FadeOut(float duration);
    void SetWeight(float weight);
    float Weight();

    Handle<PostProcessVolume> _volume;
    Subscription layerChange_;
};
