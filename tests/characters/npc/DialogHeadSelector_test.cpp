// The head picture of a line follows the speaker's skin and the attachment a slot shows.

#include "characters/npc/DialogHeadSelector.h"

#include "characters/npc/NpcHandlerWorld.h"
#include "characters/skeleton/SpineSkeletonController.h"
#include "items/actions/SceneActionMulti.h"
#include "platform/ui/Image.h"

#include <vector>

namespace {

// A speaker whose look is its skeleton's: only the skin and slot queries of the base are used.
class Speaker : public SpineSkeletonController {
public:
    // These bodies do nothing, so the look stays what a test sets with SetSkin and SetAttachment.
    void StartAnimationWithMixTime(const AnimationReference&, bool, float, const AnimationReference*) override {}
    void StartDefaultIdleFromTimeline() override {}
    void StartTimelineAnimationControl() override {}
    void EndTimelineAnimationControl() override {}
    void TranslateInMoveDirection(Vector3, bool, bool) override {}
    void SetShaderColor(Color) override {}
    Color GetCurrentColor() override { return Color::white(); }
    void Turn() override {}
};

// Puts a speaker and its head selector on one skeleton object and makes the four pictures the
// pairs refer to. A test changes the skeleton's look or the selector's pairs and then asks for the
// head.
class HeadSelectorTest : public NpcHandlerWorld {
protected:
    HeadSelectorTest()
    {
        for (const char* name : {"Guard.png", "Worker.png", "WorkerHammer.png", "WorkerWrench.png"}) {
            // The stream is a temporary, so the file is written and closed at the end of this
            // statement, before Set looks for it. The content is no real picture; the tests
            // compare only which sprite was chosen.
            std::ofstream(dir.File(name)) << "png";
            SpriteAsset sprite;
            EXPECT_FALSE(sprite.Set(name, dir.File("")));
            // The order of the names fixes the indices: heads[0] is Guard and heads[3] is
            // WorkerWrench.
            heads.push_back(sprite);
        }
        skeleton = Skeleton("Worker", npcs, npcAsset, "Idle");
        skeleton->gameObject()->SetActive(true);
        speaker = skeleton->gameObject()->AddComponent<Speaker>();
        selector = skeleton->gameObject()->AddComponent<DialogHeadSelector>();
        selector->skeletonController = speaker;
    }

    std::vector<SpriteAsset> heads; // Guard, Worker, WorkerHammer, WorkerWrench
    AnimatedSkeleton* skeleton = nullptr;
    Speaker* speaker = nullptr;
    DialogHeadSelector* selector = nullptr;
};

using Pair = DialogHeadSelector::HeadSkinPair;

// A single pair is taken without a look at the skin. Among several, the first match in list order
// wins; a pair without a slot matches by skin alone. When none matches, the first pair is the
// fallback and a warning is logged; an empty list gives an empty sprite and the same warning.
TEST_F(HeadSelectorTest, TheHeadFollowsSkinAndAttachmentAndAnUnmatchedLookWarnsAndTakesTheFirst)
{
    const SpriteAsset none;
    const Pair guard(heads[0], "Guard", "", ""), worker(heads[1], "Worker", "", "");
    const Pair hammer(heads[2], "Worker", "Hand", "Hammer"), wrench(heads[3], "Worker", "Hand", "Wrench");
    // It shares its picture with worker but not with wrench, so heads[1] in the case below proves
    // that the empty attachment matched before the exact one was reached.
    const Pair anyInHand(heads[1], "Worker", "Hand", "");
    struct Case {
        const char* what;
        std::vector<Pair> pairs;
        const char* skin;
        const char* hand; // what the hand shows
        SpriteAsset head;
        bool warns;
    };
    // In the second case the skin is Worker and the hand shows Hammer, yet worker stands before
    // hammer and names no slot, so heads[1] wins. In the fifth, neither Wrench nor Hammer fits an
    // empty hand, so the first pair gives heads[3].
    const std::vector<Case> cases = {
        {"one pair ignores the skin", {guard}, "Worker", "", heads[0], false},
        {"the first pair of the skin", {guard, worker, hammer}, "Worker", "Hammer", heads[1], false},
        {"the slot shows the attachment", {hammer, wrench}, "Worker", "Wrench", heads[3], false},
        {"an empty attachment matches any", {anyInHand, wrench}, "Worker", "Wrench", heads[1], false},
        {"no pair for what the hand shows", {wrench, hammer}, "Worker", "", heads[3], true},
        {"no pair for the skin", {worker, hammer}, "Guard", "Hammer", heads[1], true},
        {"an empty list", {}, "Guard", "", none, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a warning from an earlier case with the same skin would be found again.
        log.Clear();
        ASSERT_TRUE(skeleton->skeleton()->SetSkin(c.skin));
        ASSERT_TRUE(skeleton->skeleton()->SetAttachment("Hand", c.hand));
        selector->headSkinPairArray = c.pairs;
        EXPECT_EQ(selector->GetHeadSprite(), c.head);
        EXPECT_EQ(log.Contains(LogLevel::Warning, std::string("Did not find a dialog head for skin ") + c.skin), c.warns);
    }
}

TEST_F(HeadSelectorTest, WithoutAControllerTheSkinIsEmptyAndThePairsTellTheirLook)
{
    selector->skeletonController = nullptr;
    // Two pairs are needed here, since one alone would be taken whatever its skin. Guard does not
    // equal the empty skin, so the search goes on to the second pair.
    selector->headSkinPairArray = {Pair(heads[0], "Guard", "", ""), Pair(heads[1], "", "", "")};
    EXPECT_EQ(selector->GetHeadSprite(), heads[1]) << "a pair without a skin matches the empty skin";
    EXPECT_EQ(selector->SkeletonDataAsset(), nullptr);
    EXPECT_EQ(Pair(heads[2], "Worker", "Hand", "Hammer").ToString(), "sprite WorkerHammer.png skin Worker slot Hand attachment Hammer");
}

TEST_F(HeadSelectorTest, AnActionsLineShowsTheHeadItsSelectorPicksOverItsOwnHead)
{
    // A box with a head part in place of the bare one.
    GameObject* ui = box->gameObject()->parent();
    // The parent had to be read first, as the box's object is gone when this call returns.
    DestroyImmediate(box->gameObject());
    GameObject* boxObject = GameObject::Create("DialogBox", ui);
    GameObject* head = GameObject::Create("DialogHead", boxObject);
    Image* headImage = head->AddComponent<Image>();
    // The head starts switched off, so its active state at the end shows that the line switched it
    // on.
    head->SetActive(false);
    box = boxObject->AddComponent<DialogBox>();
    SceneActionMulti* talk = Action<SceneActionMulti>(Item("Workbench"), "Talk");
    engine.Frame();
    talk->talkHead = heads[0];
    talk->headSelector = selector;
    // Three different pictures tell the routes apart: heads[0] would be the action's own head,
    // heads[1] the first pair, and heads[2] the pair that fits the Guard skin.
    selector->headSkinPairArray = {Pair(heads[1], "Worker", "", ""), Pair(heads[2], "Guard", "", "")};
    ASSERT_TRUE(skeleton->skeleton()->SetSkin("Guard"));
    talk->dialogText = "Mind the saw.";
    // The state is set by hand so that MakeActionChanges can be called without the heroine walking
    // up to the item.
    talk->state = SceneActionMulti::State::BeforeActionChanges;
    talk->MakeActionChanges();
    EXPECT_TRUE(box->IsVisible());
    EXPECT_TRUE(head->activeSelf());
    EXPECT_EQ(headImage->sprite, heads[2]);
}

TEST_F(HeadSelectorTest, AnActionWithBothASelectorAndItsOwnHeadWarnsWhenMade)
{
    const std::string warning = "HeadSelector is used. Remove talkHead Talk Workbench";
    for (bool withHead : {false, true}) {
        log.Clear();
        GameObject* object = GameObject::Create("Talk", Item("Workbench")->gameObject());
        // The object stays inactive while the fields are filled, so the check made on activation
        // sees the selector and, in the second round, the head as well.
        object->SetActive(false);
        auto* talk = object->AddComponent<SceneActionMulti>();
        talk->headSelector = selector;
        if (withHead) talk->talkHead = heads[0];
        object->SetActive(true);
        EXPECT_EQ(log.Contains(LogLevel::Warning, warning), withHead);
    }
}

} // namespace
