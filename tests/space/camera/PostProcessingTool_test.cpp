#include "core/layer/LayerWorld.h"

#include "platform/engine/Time.h"
#include "platform/graphics/PostProcessVolume.h"
#include "space/camera/PostProcessingTool.h"

namespace {

// Each layer's "Rooms" carries a post-processing look of the authored weight and its tool.
class PostProcessingFades : public LayerWorld {
protected:
    void LoadWithLooks(float weight)
    {
        Load({0, 1}, {}, [&](int, GameObject& rooms) {
            PostProcessVolume* volume = Add<PostProcessVolume>(&rooms);
            volume->weight = weight;
            volume->vignetteIntensity = 0.5f;
            volumes.push_back(volume);
            tools.push_back(Add<PostProcessingTool>(&rooms));
        });
        inventory->inventoryState = InventoryHandler::InventoryState::Active;
        controller->StartLevelOnLayer(layers[0]);
    }
    std::vector<PostProcessVolume*> volumes;
    std::vector<PostProcessingTool*> tools;
};

} // namespace

// A layer shift of 0.8 s: the look of the layer left reaches nothing at 0.79 s and stays there; the
// look of the layer entered starts from nothing, is at half its weight at half time and ends on
// its authored weight.
TEST_F(PostProcessingFades, ALayerShiftFadesTheLeftLookOutAndTheEnteredOneIn)
{
    LoadWithLooks(0.6f);
    EXPECT_FLOAT_EQ(tools[1]->originalWeight, 0.6f);
    controller->StartChangingGameLayer(1);
    const double start = Time::time();
    EXPECT_FLOAT_EQ(volumes[0]->weight, 0.6f);
    EXPECT_FLOAT_EQ(volumes[1]->weight, 0.0f) << "the entered look starts from nothing";

    bool sawHalf = false;
    float lastOut = 1.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        engine.RunFrames(1);
        const double elapsed = Time::time() - start;
        if (elapsed < 0.789) EXPECT_GT(volumes[0]->weight, 0.0f) << "at " << elapsed;
        else EXPECT_FLOAT_EQ(volumes[0]->weight, 0.0f) << "at " << elapsed;
        EXPECT_LE(volumes[0]->weight, lastOut) << "the left look only fades out";
        lastOut = volumes[0]->weight;
        if (std::abs(elapsed - 0.4) < 1e-4) {
            EXPECT_NEAR(volumes[1]->weight, 0.3f, 0.002f) << "half the weight at half time";
            sawHalf = true;
        }
    }
    EXPECT_TRUE(sawHalf);
    EXPECT_FLOAT_EQ(volumes[1]->weight, 0.6f);
    EXPECT_FALSE(tools[1]->fadeCoroutine.IsRunning());
    EXPECT_FALSE(tools[0]->gameObject()->activeInHierarchy()) << "the left layer is switched off after the change";
}

// Fades of no duration set their end weight at once; an authored weight of 0 ends both fades in
// their first step; a change back while a fade out runs fades in again from nothing.
TEST_F(PostProcessingFades, ShortFadesZeroWeightsAndAChangeBack)
{
    LoadWithLooks(0.5f);
    PostProcessingTool& tool = *tools[0];
    PostProcessVolume& volume = *volumes[0];

    for (float duration : {0.0f, -1.0f, 0.005f, 0.01f}) {
        tool.GameLayerChangeStart(duration, true); // the current layer: fade out
        EXPECT_FLOAT_EQ(volume.weight, 0.0f) << duration;
        EXPECT_FALSE(tool.fadeCoroutine.IsRunning()) << duration;
    }
    controller->currentGameLayer = layers[1];
    tool.GameLayerChangeStart(0.0f, false); // another layer is current: fade in
    EXPECT_FLOAT_EQ(volume.weight, 0.5f);
    EXPECT_FALSE(tool.fadeCoroutine.IsRunning());

    // Out, then back in half-way: the fade in starts from nothing.
    controller->currentGameLayer = layers[0];
    tool.GameLayerChangeStart(0.8f, true);
    engine.RunFrames(24);
    EXPECT_GT(volume.weight, 0.1f);
    controller->currentGameLayer = layers[1];
    tool.GameLayerChangeStart(0.8f, false);
    EXPECT_FLOAT_EQ(volume.weight, 0.0f);
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(volume.weight, 0.5f);

    tool.originalWeight = 0.0f;
    for (bool leaving : {true, false}) {
        controller->currentGameLayer = leaving ? layers[0] : layers[1];
        tool.GameLayerChangeStart(0.8f, leaving);
        EXPECT_FLOAT_EQ(volume.weight, 0.0f);
        EXPECT_FALSE(tool.fadeCoroutine.IsRunning()) << "ends in its first step";
    }
}
