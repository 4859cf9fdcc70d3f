/*
 * Checks collider geometry and the enter and exit messages that ContactSystem sends. Objects are
 * placed in an Engine, and contacts are worked out when Engine::Frame runs, so a test changes
 * positions or switches first and then advances a frame. Listener components record what they hear
 * as text, which makes both the order and the number of messages visible. Layers, masks, active
 * objects and enabled colliders each decide whether a pair is in contact.
 */
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactSystem.h"
#include "platform/physics/TriggerListener2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes "enter B" / "exit B" for each contact its object hears.
class Listener : public Behaviour, public ITriggerListener2D {
public:
    // Grows over the whole test and is not cleared, so each expectation lists the full history up
    // to that point.
    std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D& other) override { heard.push_back("enter " + other.name()); }
    void OnTriggerExit2D(Collider2D& other) override { heard.push_back("exit " + other.name()); }
};

// Makes an object with a box collider centred on the given point. The returned pointer is for use
// by the test, which does not delete it.
BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size, int layer = 0)
{
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(Vector3(at.x, at.y, 0.0f));
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->contactLayer = layer;
    return box;
}

TEST(Collider2DTest, PointsAndOverlapsFollowTheObjectsPlaceAndScale)
{
    Engine engine;
    // The x scale of 2 doubles both offset and width: the centre moves from 2 to 4 and the half
    // width becomes 2. In y the box reaches 1 either side of 1.
    BoxCollider2D* box = Box("Box", {2.0f, 1.0f}, {2.0f, 2.0f});
    box->offset = Vector2(1.0f, 0.0f); // with the x scale of 2: x 2 to 6, y 0 to 2
    box->transform().SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    auto* polygon = GameObject::Create("Triangle")->AddComponent<PolygonCollider2D>();
    // A right triangle whose slanted side is the line where x and y add up to 4.
    polygon->points = {{0.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 4.0f}};

    // With an unscaled offset the box would span x 1 to 5 and wrongly contain 1.9. For the
    // triangle, the point (3, 3) adds up to 6 and is outside, while (2, 2) adds up to exactly 4
    // and counts as inside.
    struct Case {
        const Collider2D* shape;
        Vector2 point;
        bool inside;
    } cases[] = {
        {box, {6.0f, 0.0f}, true}, // the border counts
        {box, {6.1f, 1.0f}, false},
        {box, {1.9f, 1.0f}, false}, // the offset is scaled too
        {polygon, {1.0f, 1.0f}, true},
        {polygon, {3.0f, 3.0f}, false}, // beyond the slanted side
        {polygon, {2.0f, 2.0f}, true},  // on it
    };
    for (const Case& c : cases) EXPECT_EQ(c.shape->OverlapPoint(c.point), c.inside) << c.shape->name() << " " << c.point.x << "," << c.point.y;

    // The arguments are the lower corner and then the size, so x 2 to 6 is written as 2 and 4.
    EXPECT_EQ(box->WorldBounds(), Rect(2.0f, 0.0f, 4.0f, 2.0f));
    EXPECT_TRUE(box->Overlaps(*polygon));
    box->transform().SetPosition(Vector3(4.0f, 3.0f, 0.0f)); // box (3..7, 2..4) against the slant
    EXPECT_FALSE(box->Overlaps(*polygon));
}

// Sets up a trigger area and two equal bodies that move together. Body is on layer 8 and Stranger
// on layer 0, so just the layer can explain why one is reported and the other is not.
class ContactSystemTest : public ::testing::Test {
protected:
    ContactSystemTest()
    {
        area = Box("Area", {0.0f, 0.0f}, {4.0f, 4.0f});
        area->isTrigger = true;
        // A mask has one bit for each layer; this one accepts layer 8 alone.
        area->contactMask = 1 << 8;
        listener = area->gameObject()->AddComponent<Listener>();
        body = Box("Body", {10.0f, 0.0f}, {1.0f, 2.0f}, 8);
        bodyListener = body->gameObject()->AddComponent<Listener>();
        stranger = Box("Stranger", {10.0f, 0.0f}, {1.0f, 2.0f}, 0);
    }
    // Moving alone reports nothing; the frame at the end is what makes the contact system compare
    // the colliders.
    void MoveBoth(float x)
    {
        body->transform().SetPosition(Vector3(x, 0.0f, 0.0f));
        stranger->transform().SetPosition(Vector3(x, 0.0f, 0.0f));
        engine.Frame();
    }

    // Declared before contacts, which is constructed from it; members are destroyed in reverse
    // order, so the engine also outlives the contact system.
    Engine engine;
    ContactSystem contacts{engine};
    BoxCollider2D* area = nullptr;
    BoxCollider2D* body = nullptr;
    BoxCollider2D* stranger = nullptr;
    Listener* listener = nullptr;
    Listener* bodyListener = nullptr;
};

TEST_F(ContactSystemTest, OnlyTheMaskedLayerEntersAndLeavesOnceEach)
{
    MoveBoth(10.0f);
    EXPECT_TRUE(listener->heard.empty());
    // The area spans x -2 to 2 and the body, 1 wide, spans 1 to 2.
    MoveBoth(1.5f); // overlapping the area's right half
    MoveBoth(0.0f); // still inside: nothing new
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"enter Body"}));
    // The body is no trigger itself, yet its listener hears of the area too: both sides of a pair
    // are told.
    EXPECT_EQ(bodyListener->heard, (std::vector<std::string>{"enter Area"}));
    MoveBoth(-6.0f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"enter Body", "exit Body"}));
    EXPECT_EQ(contacts.ContactCount(), 0u);
}

TEST_F(ContactSystemTest, ASideSwitchedOffOrDisabledPartsThePair)
{
    MoveBoth(0.0f);
    body->gameObject()->SetActive(false);
    engine.Frame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"enter Body", "exit Body"}));
    // The listener on the switched-off object hears no exit, while the area's listener does.
    EXPECT_EQ(bodyListener->heard, (std::vector<std::string>{"enter Area"}));

    body->gameObject()->SetActive(true);
    // The body has not moved, but switching it on again counts as a new contact, so both sides
    // hear a second enter.
    engine.Frame();
    area->SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(bodyListener->heard, (std::vector<std::string>{"enter Area", "enter Area", "exit Area"}));
    // The area's object is still on: its listeners hear the parting of its disabled collider.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"enter Body", "exit Body", "enter Body", "exit Body"}));
}

TEST_F(ContactSystemTest, TwoTriggersMakeOnePairAndTheMasksMustAgree)
{
    body->isTrigger = true;
    stranger->gameObject()->SetActive(false); // a trigger body would touch it too
    MoveBoth(0.0f);
    // Both sides are triggers now, but the pair is counted once and each listener is told once.
    EXPECT_EQ(contacts.ContactCount(), 1u);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"enter Body"}));

    // The area still accepts layer 8, so this shows that one refusing mask is enough to part a
    // pair that is already in contact.
    body->contactMask = 1 << 3; // the body no longer reacts to the area's layer 0
    engine.Frame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"enter Body", "exit Body"}));
}

} // namespace
