// The animation handler's idle changes and its kinds: a one-shot, a move to a place (facing like
// the place, onto another layer), a turn and idling.

#include "characters/npc/NPC_AnimationHandler.h"

#include "characters/npc/NpcHandlerWorld.h"
#include "space/rooms/ColorBox.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

namespace {

// Gives one NPC a known idle timing and one add-on, with a handler of kind None. In that state
// StartNPC applies only the idle changes; a test picks another kind to make the NPC do more.
class AnimationHandlerTest : public NpcHandlerWorld {
protected:
    AnimationHandlerTest()
    {
        npc = Npc("Guard");
        npc->randomIdleTime = {1.0f, 2.0f};
        npc->ChangeIdleAddOnns({Ref("Nod")});
        handler = GameObject::Create("Handler", layerObject)->AddComponent<NPC_AnimationHandler>();
        handler->npcController = npc;
        handler->type = NPC_AnimationHandler::NPC_AnimationType::None;
    }
    // A place below parent at x, facing by its horizontal scale.
    GameObject* Place(GameObject* parent, float x, float scaleX)
    {
        GameObject* place = GameObject::Create("Place", parent);
        place->transform().SetLocalPosition({x, 0.5f, 0});
        place->transform().SetLocalScale({scaleX, 1, 1});
        return place;
    }

    // Both live through the whole test, so settings made for one StartNPC still hold at the next
    // unless they are overwritten.
    NPC_SkeletonController* npc = nullptr;
    NPC_AnimationHandler* handler = nullptr;
};

TEST_F(AnimationHandlerTest, IdleChangesKeepTheTimingForMinusOneAndRemovingEndsTheAddOns)
{
    handler->StartNPC();
    EXPECT_EQ(npc->randomIdleTime, Vector2(1.0f, 2.0f)) << "(-1, -1) keeps the timing";
    handler->newIdleTime = {0.0f, 0.0f};
    handler->StartNPC();
    EXPECT_EQ(npc->randomIdleTime, Vector2(1.0f, 2.0f)) << "a max of 0 is no timing";
    handler->newIdleTime = {3.0f, 4.0f};
    handler->newIdle = Ref("Wave");
    // The NPC began with one add-on. Ending with two, not three, shows that the new list replaces
    // the old one.
    handler->newIdleAddOns = {Ref("Wave"), Ref("Nod")};
    handler->StartNPC();
    EXPECT_EQ(npc->randomIdleTime, Vector2(3.0f, 4.0f));
    EXPECT_EQ(npc->defaultIdle, "Wave");
    EXPECT_EQ(npc->idleAddOns.size(), 2u);

    handler->newIdle = Ref("Idle");
    // The handler still holds two new add-ons and a timing of 3 to 4 s from the step before, yet
    // the NPC ends with neither: removal wins over both.
    handler->removeIdleAddOns = true;
    handler->type = NPC_AnimationHandler::NPC_AnimationType::Idle;
    handler->StartNPC();
    EXPECT_EQ(npc->randomIdleTime, Vector2(0.0f, 0.0f));
    EXPECT_TRUE(npc->idleAddOns.empty());
    // Six seconds is past the 4 s maximum of the earlier timing, so an add-on left running would
    // have had its turn.
    Run(6.0f);
    EXPECT_EQ(Playing(npc), "Idle") << "no add-on follows";
}

TEST_F(AnimationHandlerTest, KindsPlayTurnAndIdle)
{
    handler->type = NPC_AnimationHandler::NPC_AnimationType::Animation;
    handler->npcAnimation = Ref("Wave");
    handler->StartNPC();
    EXPECT_EQ(Playing(npc), "Wave");
    handler->type = NPC_AnimationHandler::NPC_AnimationType::Idle;
    handler->StartNPC();
    EXPECT_EQ(npc->state, NPC_SkeletonController::State::Idle);
    handler->type = NPC_AnimationHandler::NPC_AnimationType::Turn;
    handler->StartNPC();
    EXPECT_LT(npc->transform().localScale().x, 0.0f);
    handler->type = NPC_AnimationHandler::NPC_AnimationType::StopRandomIdle;
    handler->StartNPC();
    // The NPC was already turned by the kind before; another turn would make the scale positive
    // again.
    EXPECT_LT(npc->transform().localScale().x, 0.0f) << "only the common changes";

    // A room of the handler's layer around the NPC, lit green by one colour box.
    GameObject* rooms = GameObject::Create("Rooms", layerObject);
    rooms->AddComponent<RoomManager>();
    GameObject* room = GameObject::Create("Hall", rooms);
    GameObject* border = GameObject::Create("Box", GameObject::Create("Borders", room));
    border->transform().SetLocalScale({10, 10, 1});
    auto* hall = room->AddComponent<RoomScript>();
    GameObject* light = GameObject::Create("Light", GameObject::Create("ColorBoxes", room));
    light->transform().SetLocalScale({4, 4, 1});
    auto* lamp = light->AddComponent<ColorBox>();
    // All four corners have the same colour, so a blend between them is green wherever in the box
    // the NPC stands.
    lamp->topLeft = lamp->topRight = lamp->bottomLeft = lamp->bottomRight = Color::green();
    // The colour box was made after the RoomScript, so the room is told to gather its boxes again
    // before the handler asks for a colour.
    hall->UpdateColorBoxes();
    handler->type = NPC_AnimationHandler::NPC_AnimationType::RoomColor;
    handler->StartNPC();
    EXPECT_EQ(npc->GetCurrentColor(), Color::green());
}

// The NPC keeps its facing only when its scale and the place's have the same sign. A place with
// scale 0 agrees with neither side, so it turns the NPC both ways: 1 becomes -1 and -1 becomes 1.
TEST_F(AnimationHandlerTest, MoveNowPlacesTheNpcAndTurnsItOnlyToFaceLikeThePlace)
{
    struct Case {
        float npcScale, placeScale, after;
    };
    const Case cases[] = {{1, 1, 1}, {1, -1, -1}, {1, 0, -1}, {-1, -1, -1}, {-1, 1, 1}, {-1, 0, 1}};
    handler->type = NPC_AnimationHandler::NPC_AnimationType::MoveNow;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.npcScale) + " onto " + std::to_string(c.placeScale));
        // Set anew for each case, because the case before may have turned the NPC.
        npc->transform().SetLocalScale({c.npcScale, 1, 1});
        handler->moveToPosition = Place(layerObject, 3.0f, c.placeScale);
        handler->StartNPC();
        EXPECT_EQ(npc->transform().position(), handler->moveToPosition->transform().position());
        EXPECT_EQ(npc->transform().localScale().x, c.after);
        EXPECT_EQ(npc->HomeGameLayer(), layer);
    }
    EXPECT_FALSE(log.Contains("new position layer problem"));
}

TEST_F(AnimationHandlerTest, MoveNowOntoAPlaceInAnotherLayerHandsTheNpcToThatLayer)
{
    GameObject* backObject = GameObject::Create("Layer1");
    backObject->transform().SetLocalPosition({0, 0, 1.03f});
    auto* back = backObject->AddComponent<GameLayer>();
    back->layerNum = 1;
    handler->type = NPC_AnimationHandler::NPC_AnimationType::MoveNow;
    handler->moveToPosition = Place(backObject, -2.0f, 1.0f);
    handler->StartNPC();
    EXPECT_EQ(npc->HomeGameLayer(), back);
    // The expected parent is read from the layer: its NPCs object if it has one, otherwise no
    // parent at all.
    EXPECT_EQ(npc->gameObject()->parent(), back->NPCs() ? back->NPCs()->gameObject() : nullptr) << "moved in below its NPCs";
    EXPECT_FLOAT_EQ(npc->transform().position().x, -2.0f);

    // The place's parent has no GameLayer, so there is nothing to hand the NPC to. The handler
    // warns and keeps the layer from the move before, but the position is still taken over.
    handler->moveToPosition = Place(GameObject::Create("Loose"), 5.0f, 1.0f);
    handler->StartNPC();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Handler new position layer problem 0"));
    EXPECT_EQ(npc->HomeGameLayer(), back) << "without a layer above the place it stays on its own";
    EXPECT_FLOAT_EQ(npc->transform().position().x, 5.0f);
}

} // namespace
