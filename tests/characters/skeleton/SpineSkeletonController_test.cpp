/*
 * Asks the base SpineSkeletonController about skins, attachments, parenting and speed, through a
 * subclass that fills in the overrides with next to nothing. The fixture writes a small skeleton
 * file, puts an AnimatedSkeleton and the controller on one object and activates it last. The final
 * test leaves the AnimatedSkeleton out and expects empty answers there.
 */
#include <gtest/gtest.h>

#include "SkeletonFigure.h"
#include "characters/skeleton/SpineSkeletonController.h"
#include "platform/scene/LifecycleRecorder.h"
#include "platform/skeleton/AnimatedSkeleton.h"

namespace {

// The least a character controller must write; everything else is the base's.
class PlainController : public SpineSkeletonController {
public:
    void StartAnimationWithMixTime(const AnimationReference&, bool, float, const AnimationReference*) override {}
    void StartDefaultIdleFromTimeline() override {}
    void StartTimelineAnimationControl() override {}
    void EndTimelineAnimationControl() override {}
    void TranslateInMoveDirection(Vector3, bool, bool) override {}
    void SetShaderColor(Color c) override { tintColor = c; }
    Color GetCurrentColor() override { return tintColor; }
    void Turn() override {}
};

class SpineSkeletonControllerTest : public EngineTest {
protected:
    SpineSkeletonControllerTest()
    {
        object = GameObject::Create("Npc");
        // Kept inactive while it is put together, so the skeleton has its asset and the controller
        // its skeleton before the object becomes active.
        object->SetActive(false);
        animated = object->AddComponent<AnimatedSkeleton>();
        animated->skeletonDataAsset = figure.asset;
        controller = object->AddComponent<PlainController>();
        object->SetActive(true);
    }

    // Built before the constructor body runs, so the scratch file exists when its asset is
    // assigned. It is destroyed before the EngineTest base and clears the SkeletonData cache on
    // its way out.
    SkeletonFigure figure;
    GameObject* object = nullptr;
    AnimatedSkeleton* animated = nullptr;
    PlainController* controller = nullptr;
};

} // namespace

TEST_F(SpineSkeletonControllerTest, SkinAndAttachmentQueriesAnswerEmptyWhereThereIsNothing)
{
    EXPECT_EQ(controller->GetSkinName(), "") << "a skeleton without a skin";
    EXPECT_EQ(controller->GetAttachmentName("HandLeft"), "Open");
    EXPECT_EQ(controller->GetAttachmentName("NoSuchSlot"), "");
    // The two-name form looks among what the slot could show: Closed is found although Open is the
    // one showing.
    EXPECT_EQ(controller->GetAttachmentName("HandLeft", "Closed"), "Closed");
    EXPECT_EQ(controller->GetAttachmentName("HandLeft", "Missing"), "");
    EXPECT_EQ(controller->GetAttachmentName("NoSuchSlot", "Open"), "");
    animated->skeleton()->SetAttachment("HandLeft", "");
    EXPECT_EQ(controller->GetAttachmentName("HandLeft"), "") << "a slot showing nothing";

    controller->EquipFromSkin("Solenne_Army");
    EXPECT_EQ(controller->GetSkinName(), "Solenne_Army");
    controller->EquipFromSkin("Solenne_Ghost");
    EXPECT_EQ(controller->GetSkinName(), "Solenne_Army") << "an unknown stored skin keeps the current one";

    EXPECT_EQ(controller->GetCurrentGoundTile(), nullptr) << "the base knows no ground";
    ASSERT_NE(controller->SkeletonDataAsset(), nullptr);
    EXPECT_EQ(controller->SkeletonDataAsset()->path(), "skeletons/Figure.json");
    controller->AnimationSpeed(0.25f);
    EXPECT_FLOAT_EQ(animated->timeScale, 0.25f);
}

TEST_F(SpineSkeletonControllerTest, FollowObjectKeepsTheWorldPlaceAndIgnoresNone)
{
    // She stands at (1, 2) and the cart at (4, 1), so under the cart her local position has to
    // become (-3, 1) for the world position to stay.
    GameObject* cart = GameObject::Create("Cart");
    cart->transform().SetPosition({4, 1, 0});
    object->transform().SetPosition({1, 2, 0});
    controller->FollowObject(nullptr);
    EXPECT_EQ(object->parent(), nullptr);
    controller->FollowObject(cart);
    EXPECT_EQ(object->parent(), cart);
    EXPECT_EQ(object->transform().position(), Vector3(1, 2, 0));
    controller->MoveToRoot();
    EXPECT_EQ(object->parent(), nullptr);
    EXPECT_EQ(object->transform().position(), Vector3(1, 2, 0));
}

TEST(SpineSkeletonControllerBare, WithoutAnAnimatedSkeletonEveryQueryIsEmpty)
{
    Engine engine;
    engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
    engine.scenes().LoadNow("Test", LoadSceneMode::Single);
    auto* c = GameObject::Create("Bare")->AddComponent<PlainController>();
    EXPECT_EQ(c->SkeletonDataAsset(), nullptr);
    EXPECT_EQ(c->GetSkinName(), "");
    EXPECT_EQ(c->GetAttachmentName("HandLeft"), "");
    // With no skeleton to act on, both setters have to return quietly, and the skin name still
    // reads empty afterwards.
    c->AnimationSpeed(2.0f);
    c->EquipFromSkin("Solenne_Army");
    EXPECT_EQ(c->GetSkinName(), "");
}
