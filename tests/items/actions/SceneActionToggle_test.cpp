// The toggle, which alternates between its "on" and "off" entries at each begin, and the loop, which moves through its child entries when its icon is refreshed or asked.

#include "items/CompositeProbe.h"
#include "items/actions/SceneActionLoop.h"
#include "items/actions/SceneActionToggle.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentFixture.h"

#include <sstream>

namespace {

// Puts toggles and loops over probe actions and compares the calls the probes record with the
// entry that should be current. A toggle separates the entry it is on from the entry it offers:
// the next begin runs the offered one, and only a begin changes sides. A loop has no such split,
// and being asked about its icon already moves it on. The last part writes scenes whose composites
// refer to one another and expects both the content check and the scene load to refuse those that
// form a ring.
class Toggles : public CompositeWorld {
protected:
    // A radio whose toggle carries the entries "On" and "Off" on its children; made switched off so
    // that it is created with its fields set.
    SceneActionToggle* MakeToggle(bool startAsOn)
    {
        SceneItemActionHandler* handler = Item("Radio");
        GameObject* o = GameObject::Create("ActionToggle", handler->gameObject());
        o->SetActive(false);
        auto* toggle = o->AddComponent<SceneActionToggle>();
        on = Probe(o, "On");
        off = Probe(o, "Off");
        toggle->turnOnAction = on->gameObject();
        toggle->turnOffAction = off->gameObject();
        toggle->startAsOn = startAsOn;
        o->SetActive(true);
        return toggle;
    }
    // Builds a loop with the given number of children, named Say0 upwards. The probes are added
    // before the object is switched on, because the loop counts its entries when it wakes; no list
    // is handed to it.
    SceneActionLoop* MakeLoop(int entries)
    {
        SceneItemActionHandler* handler = Item("Parrot");
        GameObject* o = GameObject::Create("ActionLoop", handler->gameObject());
        o->SetActive(false);
        // The vector holds the entries of the loop made last, in child order.
        loop.clear();
        for (int i = 0; i < entries; ++i) loop.push_back(Probe(o, "Say" + std::to_string(i)));
        auto* l = o->AddComponent<SceneActionLoop>();
        o->SetActive(true);
        return l;
    }
    std::string Current(IActionSubHandler* composite)
    {
        SceneAction* a = composite->GetCurrentAction();
        return a ? a->name() : std::string("none");
    }

    ProbeAction* on = nullptr;
    ProbeAction* off = nullptr;
    std::vector<ProbeAction*> loop;
};

TEST_F(Toggles, TheToggleOffersTheOtherEntryFirstAndAlternatesAtEachBeginOnly)
{
    for (bool startAsOn : {true, false}) {
        SCOPED_TRACE(startAsOn);
        SceneActionToggle* toggle = MakeToggle(startAsOn);
        // With startAsOn the toggle stands on On, so the first begin must run Off; without it the
        // sides are swapped.
        const std::string first = startAsOn ? "Off" : "On";
        const std::string second = startAsOn ? "On" : "Off";
        EXPECT_EQ(Current(toggle), second) << "created on its start state";
        toggle->AddFocus();
        EXPECT_EQ(Take(), (std::vector<std::string>{"focus " + first})) << "the entry the next begin runs";

        // Between presses the handler re-evaluates its list and refreshes the icon, often.
        for (const std::string& expected : {first, second, first}) {
            // Asking three times, an odd number, would leave the toggle on the wrong side if each
            // question flipped it.
            for (int i = 0; i < 3; ++i) {
                SceneAction* offered = toggle->UpdateCurrentAction();
                EXPECT_EQ(offered->name(), expected) << "a re-evaluation does not flip";
                toggle->UpdateIcon();
            }
            // Three icon records and no focus record: asking which entry is offered does not move
            // the focus.
            EXPECT_EQ(Take(), (std::vector<std::string>(3, "icon " + expected)));
            // The begin makes the offered entry current, gives it focus and begins it. From then
            // on the other entry is the one offered.
            toggle->ActionBegin();
            EXPECT_EQ(Take(), (std::vector<std::string>{"focus " + expected, "begin " + expected}));
            EXPECT_EQ(Current(toggle), expected);
        }
    }
}

TEST_F(Toggles, ARunningEntryIsNeitherFlippedNorBegunAgain)
{
    SceneActionToggle* toggle = MakeToggle(true);
    toggle->ActionBegin();
    EXPECT_EQ(Current(toggle), "Off");
    off->canLeave = false;
    // Empties the record of the first begin, so that the check below sees only what the second one
    // did.
    Take();
    toggle->ActionBegin();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Current(toggle), "Off");

    // Both entries are restarted, whichever is current, and the toggle does not go back to its
    // start state.
    toggle->Restart(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"restart On", "restart Off"}));
    EXPECT_EQ(Current(toggle), "Off") << "a restart keeps the current entry";

    on->skip = true;
    EXPECT_FALSE(toggle->ShouldBeSkipped());
    off->skip = true;
    EXPECT_TRUE(toggle->ShouldBeSkipped()) << "only when both entries are to be skipped";
}

TEST_F(Toggles, AToggleCountsAsDoneWithItsCurrentEntryAndWithoutEntries)
{
    SceneActionToggle* toggle = MakeToggle(true);
    toggle->ActionBegin(); // "off" becomes current
    // Only the current entry's object is off; On is still active and does not count.
    off->gameObject()->SetActive(false);
    EXPECT_TRUE(toggle->IsDeactivated());

    auto* bare = GameObject::Create("Bare", layerObject)->AddComponent<SceneActionToggle>();
    EXPECT_EQ(bare->UpdateCurrentAction(), nullptr);
    EXPECT_TRUE(bare->IsDeactivated()) << "nothing to forward to";
    EXPECT_FALSE(bare->ShouldShowIcon());

    // Passing a request on to itself would never end, so the toggle treats such an entry as absent
    // and logs it.
    bare->turnOffAction = bare->gameObject();
    EXPECT_FALSE(bare->ShouldShowIcon()) << "a toggle that names itself as an entry forwards to nothing";
    EXPECT_TRUE(log.Contains("SceneActionToggle Bare: its off entry is the toggle itself"));
}

TEST_F(Toggles, TheLoopMovesWhenItsIconIsRefreshedOrAskedAndComesRound)
{
    struct Case {
        int entries;
        std::vector<std::string> begun; // per use: icon refreshed once, asked once, then begun
    };
    // The results fit three steps a use, the begin included. From Say0, three steps among two
    // entries end on Say1, then Say0, then Say1; among three entries they come full circle to
    // Say0, and a single entry has nowhere to go.
    const Case cases[] = {
        {1, {"Say0", "Say0", "Say0"}},
        {2, {"Say1", "Say0", "Say1"}},
        {3, {"Say0", "Say0", "Say0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        SceneActionLoop* l = MakeLoop(c.entries);
        EXPECT_TRUE(log.Contains("SceneActionLoop awake Actions.Length " + std::to_string(c.entries)));
        EXPECT_EQ(Current(l), "Say0") << "with none current it takes the first";
        for (const std::string& expected : c.begun) {
            l->UpdateIcon();
            l->ShouldShowIcon();
            // The refresh and the question leave their own records, which are dropped so that only
            // the begin is compared.
            Take();
            l->ActionBegin();
            EXPECT_EQ(Take(), (std::vector<std::string>{"focus " + expected, "begin " + expected}));
        }
    }
}

TEST_F(Toggles, ALoopStaysOnAnEntryThatCannotBeLeftAndARestartChangesNothing)
{
    SceneActionLoop* l = MakeLoop(2);
    // Makes Say0 current before it is locked; the refresh and the question would otherwise move
    // the loop on.
    l->UpdateCurrentAction();
    loop[0]->canLeave = false;
    l->UpdateIcon();
    l->ShouldShowIcon();
    EXPECT_EQ(Current(l), "Say0");
    Take();
    l->ActionBegin();
    EXPECT_TRUE(Take().empty()) << "a running entry is not begun again";
    // The loop passes no restart on to its entries and only logs that it was asked.
    l->Restart(true);
    EXPECT_TRUE(log.Contains("SceneActionLoop Restart is not implemented"));
    EXPECT_TRUE(Take().empty());

    SceneActionLoop* empty = MakeLoop(0);
    EXPECT_EQ(empty->UpdateCurrentAction(), nullptr);
    EXPECT_TRUE(empty->IsDeactivated());
    // An empty loop answers that it cannot be left, unlike an empty switch, which answers that it
    // can.
    EXPECT_FALSE(empty->CanLeaveAction());
}

} // namespace

namespace {

// Composites that hold one another in a ring would ask each other for ever, from the level's start;
// the content check and the level load refuse every ring, on each composite in it.
class CompositeRings : public ContentTest {};

// Writes one scene with rings of several shapes and some composites without a ring, then compares
// the full report of the content check and the error of the scene load.
TEST_F(CompositeRings, EveryRingOfCompositesIsRefusedWhereItIsWritten)
{
    // Returns the JSON of an object whose id and name are both the given id, with a toggle whose
    // "on" entry refers to another object by id. The text in children goes inside the brackets as
    // it is, so it must be complete JSON objects or empty.
    auto toggle = [](const std::string& id, const std::string& on, const std::string& children = "") {
        return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "SceneActionToggle", "fields": {"turnOnAction": {"ref": ")" + on +
               R"("}}}], "children": [)" + children + "]}";
    };
    // A and B name each other; Self names itself; Loop holds Inner, which names Loop; Outer holds a
    // loop of plain actions and names another toggle, which is no ring.
    const std::string entries = toggle("A", "B") + "," + toggle("B", "A") + "," + toggle("Self", "Self") + "," +
                                R"({"id": "Loop", "name": "Loop", "components": [{"type": "SceneActionLoop"}], "children": [)" +
                                toggle("Inner", "Loop") + "]}," + toggle("Outer", "Plain", toggle("Other", "Say")) + "," +
                                R"({"id": "Plain", "name": "Plain", "components": [{"type": "SceneActionLoop"}], "children": [
                                     {"id": "Say", "name": "Say", "components": [{"type": "SceneActionMulti"}]}]})";
    Write("build.json", R"({"scenes": ["Rings"]})");
    Write("scenes/Rings.json", R"({"objects": [{"name": "Radio", "children": [{"name": "ActionHandler", "children": [)" + entries + "]}]}]}");

    std::ostringstream out;
    // The five are A, B, Self, Loop and Inner. Outer, Other and Plain lead to plain actions in the
    // end and are not reported.
    EXPECT_EQ(CheckContent(root, out), 5);
    const std::string at = "scenes/Rings.json: Radio/ActionHandler/";
    // A ring is reported once for each composite in it, with the path starting and ending at that
    // composite, so A and B give two lines for one ring. Loop reaches Inner as its child, while
    // Inner reaches Loop by reference; both kinds of link count.
    EXPECT_EQ(out.str(), at + "A: SceneActionToggle: its entries lead back to it: A -> B -> A\n" +
                             at + "B: SceneActionToggle: its entries lead back to it: B -> A -> B\n" +
                             at + "Self: SceneActionToggle: its entries lead back to it: Self -> Self\n" +
                             at + "Loop: SceneActionLoop: its entries lead back to it: Loop -> Inner -> Loop\n" +
                             at + "Loop/Inner: SceneActionToggle: its entries lead back to it: Inner -> Loop -> Inner\n" +
                             "Checked 1 scene and 0 prefabs: 5 problems\n");

    LoadedScene scene(0, "Rings", "scenes/Rings.json", -1, false);
    // The load finds the same five problems, but its message spells out only the first and counts
    // the other four.
    const GameError refused = LoadSceneFile(root, BuildScene{"Rings", "scenes/Rings.json"}, scene);
    EXPECT_EQ(refused.FullText(), "Scene 'Rings' was refused: 5 content errors: " + at +
                                      "A: SceneActionToggle: its entries lead back to it: A -> B -> A (and 4 more)")
        << "nor is it played";
}

} // namespace
