/*
 * Checks how a GameLayer places objects in depth, hands itself to the GameLayerObject components
 * below it and keeps its faded state, and how those components find their layer and switch objects
 * on and off. The tests build small object trees by hand. Attaching with false skips a component's
 * creation step, so a test decides when, or whether, a layer initialises what lies below it.
 * Switch handlers are registered statically and outlive a test unless cleared. Warnings are part
 * of the expected behaviour and are read from the captured log.
 */
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerObject.h"
#include "core/shared/DoNotTouchZ.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An in-layer component that records the order in which layers are handed to it.
class Recorder : public GameLayerObject {
public:
    explicit Recorder(std::vector<std::string>* order) : order_(order) {}
    void InitWithGameLayer(::GameLayer* layer) override
    {
        GameLayerObject::InitWithGameLayer(layer);
        order_->push_back(name());
    }

private:
    std::vector<std::string>* order_;
};

class Layers : public ::testing::Test {
protected:
    // A handler captures locals of its test by reference, so one left registered would run into
    // destroyed variables in a later test.
    ~Layers() override { GameLayerObject::ClearSwitchHandlersForTests(); }

    // A layer root with layerNum, placed at its depth by the editor tool.
    GameLayer* MakeLayer(int num, const std::string& name = "Layer")
    {
        GameObject* root = GameObject::Create(name + std::to_string(num));
        auto* layer = static_cast<GameLayer*>(root->AttachComponent(std::make_unique<GameLayer>(), false));
        // The depth is worked out from layerNum, so the number must be set first.
        layer->layerNum = num;
        layer->AdjustGameLayerZWithChildren();
        return layer;
    }

    LogCapture log;
    Engine engine;
};

TEST_F(Layers, DepthKeysPlaceObjectsBetweenTheLayers)
{
    GameLayer* layer0 = MakeLayer(0);
    GameLayer* layer1 = MakeLayer(1);
    GameLayer* layer2 = MakeLayer(2);
    struct Case {
        const char* what;
        float z;
        float expected;
    };
    // Each key lowers z by 0.01 from the layer's root, and the roots lie 1.03 apart, so key 103 of
    // one layer meets the root of the layer before it. Tile layers 0, 1 and 2 begin at keys 3, 33
    // and 63: the heroine gets 1.03 - (33 + 14) * 0.01 = 0.56, the railing 0 - (63 + 20) * 0.01 =
    // -0.83.
    const Case cases[] = {
        {"layer 1 root", layer1->transform().position().z, 1.03f},
        {"layer 2 root", layer2->transform().position().z, 2.06f},
        {"heroine (14) in tile layer 1 of layer 1", layer1->CalcZInTileLayer(1, ZKeyinZLayer::MainCharacter), 0.56f},
        {"railing (20) in tile layer 2 of layer 0", layer0->CalcZInTileLayer(2, ZKeyinZLayer::Railings), -0.83f},
        {"items (1) in tile layer 0 of layer 0", layer0->CalcZInTileLayer(0, ZKeyinZLayer::Items), -0.04f},
        {"key 103 of layer 1 meets layer 0", layer1->CalcZInGameLayer(ZKeyinGameLayer::NumOfZValues), 0.0f},
        {"key 103 of layer 2 meets layer 1", layer2->CalcZInGameLayer(ZKeyinGameLayer::NumOfZValues),
         layer1->CalcZInGameLayer(ZKeyinGameLayer::GameLayer)},
        {"icons (102) of layer 0", layer0->CalcZInGameLayer(ZKeyinGameLayer::Icons), -1.02f},
        {"last tile key of tile layer 2 is the layer's tileLayerLast", layer0->CalcZInTileLayer(2, ZKeyinZLayer::MaxZValueInLayer),
         layer0->CalcZInGameLayer(ZKeyinGameLayer::tileLayerLast)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.z, c.expected, 1e-5f);
    }

    // A bad tile layer is clamped with a warning instead of reading past the base keys.
    EXPECT_NEAR(layer0->CalcZInTileLayer(5, 0), -0.63f, 1e-5f);
    // Tile layer 5 was taken as 2, whose base key 63 gives the -0.63 above; the warning names the
    // value asked for.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "tile layer 5 is not in 0..2"));
}

TEST_F(Layers, DepthSettersRespectDoNotTouchZAndKeepChildren)
{
    GameLayer* layer = MakeLayer(1);
    GameObject* lamp = GameObject::Create("Lamp", layer->gameObject());
    lamp->transform().SetPosition({2.0f, 3.0f, 0.5f});
    GameObject* bulb = GameObject::Create("Bulb", lamp);
    bulb->transform().SetPosition({2.5f, 3.5f, 0.7f});

    // The lamp drops from 0.5 to 0.08, and its child must be moved back by the same 0.42 to stay
    // at 0.7 in the world.
    layer->SetZInGameLayerKeepChildrensZ(&lamp->transform(), static_cast<int>(ZKeyinGameLayer::Foreground));
    EXPECT_NEAR(lamp->transform().position().z, 0.08f, 1e-5f);
    EXPECT_FLOAT_EQ(lamp->transform().position().x, 2.0f);
    EXPECT_NEAR(bulb->transform().position().z, 0.7f, 1e-5f);
    EXPECT_NEAR(bulb->transform().position().x, 2.5f, 1e-5f);
    EXPECT_FALSE(layer->ShouldZChange(&lamp->transform(), static_cast<int>(ZKeyinGameLayer::Foreground)));

    // The whole subtree goes to one key.
    layer->InsertObjectIntoLayer(&lamp->transform(), static_cast<int>(ZKeyinGameLayer::Icons));
    // Icons is key 102, so 1.03 - 1.02 = 0.01; unlike the setter before, this call takes the bulb
    // along.
    EXPECT_NEAR(lamp->transform().position().z, 0.01f, 1e-5f);
    EXPECT_NEAR(bulb->transform().position().z, 0.01f, 1e-5f);

    // A marked object is left alone; only the game-layer setter says so.
    bulb->AttachComponent(std::make_unique<DoNotTouchZ>(), false);
    log.Clear();
    layer->SetZInGameLayer(&bulb->transform(), 0);
    layer->SetZInTileLayer(&bulb->transform(), 1, 14);
    layer->SetZInTileLayerKeepChildrensZ(&bulb->transform(), 1, 14);
    EXPECT_NEAR(bulb->transform().position().z, 0.01f, 1e-5f);
    EXPECT_EQ(log.Count("SetZInGameLayer Bulb has DoNotTouchZ"), 1);
    // One line in the whole log shows that the two tile layer setters skipped the bulb silently.
    EXPECT_EQ(log.lines().size(), 1u);
    // Key 0 would put the bulb at 1.03, far from its present 0.01, so the false comes from the
    // marker.
    EXPECT_FALSE(layer->ShouldZChange(&bulb->transform(), 0));
}

TEST_F(Layers, CreationHandsTheLayerToEveryComponentDepthFirst)
{
    std::vector<std::string> order;
    GameObject* root = GameObject::Create("Layer");
    root->AttachComponent(std::make_unique<Recorder>(&order), false); // the root itself is not visited
    GameObject* rooms = GameObject::Create("Rooms", root);
    rooms->AttachComponent(std::make_unique<Recorder>(&order), false);
    GameObject* room = GameObject::Create("Room", rooms);
    // An inactive room must still be visited, and so must the object below it.
    room->SetActive(false);
    room->AttachComponent(std::make_unique<Recorder>(&order), false);
    room->AttachComponent(std::make_unique<Recorder>(&order), false);
    GameObject* deep = GameObject::Create("Deep", room);
    deep->AttachComponent(std::make_unique<Recorder>(&order), false);
    GameObject* planes = GameObject::Create("Planes", root);
    planes->AttachComponent(std::make_unique<Recorder>(&order), false);

    // With true the layer's creation runs inside this call, so the whole tree has to exist before
    // it.
    auto* layer = static_cast<GameLayer*>(root->AttachComponent(std::make_unique<GameLayer>(), true));
    // Room appears twice because it carries two recorders. Deep comes before Planes because one
    // branch is finished before the next begins.
    EXPECT_EQ(order, (std::vector<std::string>{"Rooms", "Room", "Room", "Deep", "Planes"}));
    EXPECT_EQ(deep->GetComponent<Recorder>()->gameLayer.Get(), layer);
    EXPECT_EQ(root->GetComponent<Recorder>()->gameLayer.Get(), nullptr);
    // Components know their layer before it counts as initialised; that takes a first frame.
    EXPECT_FALSE(layer->IsInitialised());
    engine.RunFrames(1);
    EXPECT_TRUE(layer->IsInitialised());
}

TEST_F(Layers, ComponentsFindTheNearestLayerAndWarnWhenNested)
{
    GameLayer* outer = MakeLayer(0, "Outer");
    GameObject* innerObject = GameObject::Create("Inner", outer->gameObject());
    auto* inner = static_cast<GameLayer*>(innerObject->AttachComponent(std::make_unique<GameLayer>(), false));
    GameObject* item = GameObject::Create("Item", innerObject);
    std::vector<std::string> order;
    auto* component = static_cast<Recorder*>(item->AttachComponent(std::make_unique<Recorder>(&order), false));

    EXPECT_EQ(component->GameLayer(), inner);
    // The inner layer wins, but the search also counts the outer one above it, hence the 2.
    EXPECT_EQ(log.Count("Item number layers 2"), 1);
    EXPECT_EQ(component->GameLayer(), inner); // cached: no second search, no second warning
    EXPECT_EQ(log.Count("number layers"), 1);

    // Outside every layer and without a current level: none, silently, and searched again later.
    GameObject* loose = GameObject::Create("Loose");
    auto* outside = static_cast<Recorder*>(loose->AttachComponent(std::make_unique<Recorder>(&order), false));
    log.Clear();
    EXPECT_EQ(outside->GameLayer(), nullptr);
    EXPECT_FALSE(log.Contains("Game Layer is null"));
    // The failed search was not cached, so after the move below a layer the next call finds it.
    loose->SetParent(outer->gameObject());
    EXPECT_EQ(outside->GameLayer(), outer);
    outside->ResetGameLayer();
    // Read through the handle, since GameLayer() would search again and find the outer layer.
    EXPECT_EQ(outside->gameLayer.Get(), nullptr);
}

TEST_F(Layers, AComponentOutsideEveryLayerWarnsOnlyInPlayedScenes)
{
    GameObject* managerObject = GameObject::Create("GameManager");
    auto* game = static_cast<GameManager*>(managerObject->AttachComponent(std::make_unique<GameManager>(), false));
    GameObject* levelObject = GameObject::Create("Level1", managerObject);
    auto* level = static_cast<LevelData*>(levelObject->AttachComponent(std::make_unique<LevelData>(), false));
    level->scenes = {{"L1_cut", true, false}, {"L1_a", false, false}};
    game->SetCurrentLevel(level);

    std::vector<std::string> order;
    struct Case {
        int sceneIndex;
        int warnings;
    };
    // The two scenes differ in name and first flag; the same lookup is silent in scene 0 and warns
    // in scene 1.
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.sceneIndex);
        level->SetCurrentSceneIndex(c.sceneIndex);
        auto* loose = static_cast<Recorder*>(GameObject::Create("Loose")->AttachComponent(std::make_unique<Recorder>(&order), false));
        log.Clear();
        EXPECT_EQ(loose->GameLayer(), nullptr);
        EXPECT_EQ(log.Count("Game Layer is null Loose"), c.warnings);
        EXPECT_EQ(loose->GameManager(), game);
    }
}

TEST_F(Layers, UpdateGameObjectsSwitchesOffFirstAndSkipsWhatIsAlreadyThere)
{
    GameLayer* layer = MakeLayer(0);
    std::vector<std::string> order;
    auto* self = static_cast<Recorder*>(
        GameObject::Create("Switch", layer->gameObject())->AttachComponent(std::make_unique<Recorder>(&order), false));
    GameObject* both = GameObject::Create("Both", layer->gameObject());
    GameObject* off = GameObject::Create("Off", layer->gameObject());
    GameObject* alreadyOn = GameObject::Create("AlreadyOn", layer->gameObject());
    GameObject* ambience = GameObject::Create("Ambience", layer->gameObject());

    std::vector<std::string> events;
    GameLayerObject::SwitchHandler handler;
    // Returning true tells the caller that the handler takes over the switching off, so the object
    // stays active for now. Setting touched asks for heroineRoomChanged once at the end.
    handler.beforeDeactivate = [&](GameLayerObject&, GameObject& o, bool& touched) {
        events.push_back("off " + o.name());
        touched = true;
        return o.name() == "Ambience"; // it fades out and switches itself off later
    };
    handler.afterActivate = [&](GameLayerObject&, GameObject& o, bool&) { events.push_back("on " + o.name()); };
    handler.heroineRoomChanged = [&](GameLayerObject&) { events.push_back("tint"); };
    GameLayerObject::AddSwitchHandler(handler);

    const Handle<GameObject> gone; // a destroyed or never-set entry
    self->UpdateGameObjects({Handle<GameObject>(both), Handle<GameObject>(alreadyOn), gone},
                            {Handle<GameObject>(both), Handle<GameObject>(off), Handle<GameObject>(ambience), gone});
    // Both is in the two lists: it goes off first and then on, ending active. AlreadyOn raises no
    // event, and the tint comes last, once.
    EXPECT_EQ(events, (std::vector<std::string>{"off Both", "off Off", "off Ambience", "on Both", "tint"}));
    EXPECT_TRUE(both->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(ambience->activeSelf());
    EXPECT_TRUE(alreadyOn->activeSelf());
    // A null entry is skipped with one warning per list, naming the object of the switching
    // component.
    EXPECT_EQ(log.Count("Item tries to deactivate null object Switch"), 1);
    EXPECT_EQ(log.Count("Item tries to activate null object Switch"), 1);

    // An inactive object is not switched off again; nothing touched, no tint.
    events.clear();
    self->UpdateGameObjects({}, {Handle<GameObject>(off)});
    EXPECT_TRUE(events.empty());
}

TEST_F(Layers, FadedStateFollowsThePresentation)
{
    GameLayer* layer = MakeLayer(1);
    GameObject::Create("Planes", layer->gameObject());
    EXPECT_FALSE(layer->LayerIsFadedOut());
    // No frame runs between these calls, so the state changes with the call and not after the 0.8.
    // Leaving upwards does not fade the layer out, leaving downwards does.
    layer->ExitToLayerAbove(0.8f);
    EXPECT_FALSE(layer->LayerIsFadedOut());
    layer->ExitToLayerBelow(0.8f);
    EXPECT_TRUE(layer->LayerIsFadedOut());
    layer->EnterFromLayerAbove(0.8f);
    EXPECT_FALSE(layer->LayerIsFadedOut());
    layer->SetLayerToFadedOut();
    EXPECT_TRUE(layer->LayerIsFadedOut());
    EXPECT_TRUE(log.Contains("SetLayerToFadedOut"));
    layer->EnterFromLayerBelow(0.8f);
    EXPECT_FALSE(layer->LayerIsFadedOut());

    // "Visuals" is optional and looked for once only.
    EXPECT_EQ(layer->VisualsParent(), nullptr);
    GameObject::Create("Visuals", layer->gameObject());
    // The miss above was remembered: the object now exists and is still not found.
    EXPECT_EQ(layer->VisualsParent(), nullptr);
    EXPECT_NE(layer->PlanesParent(), nullptr);
}

} // namespace
