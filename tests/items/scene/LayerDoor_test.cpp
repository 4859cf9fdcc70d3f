// A layer door's scene item as its gates use it: going back through the exit door opens the enter
// door from the far side, skipping its item's actions before "Enter".

#include "items/ActionWorld.h"

#include "items/actions/SceneActionStop.h"
#include "space/gates/LayerGate.h"

namespace {

class LayerDoor : public ActionWorld {};

TEST_F(LayerDoor, GoingBackThroughTheExitDoorFinishesTheEnterDoorsActionsBeforeEnter)
{
    SceneItemActionHandler* handler = Item("CellarDoor");
    GameObject* door = handler->gameObject()->parent();
    auto* enter = door->AddComponent<EnterLayerGate>();
    SceneAction* locked = Action<SceneActionStop>(handler, "Locked");
    SceneAction* knock = Action<SceneActionStop>(handler, "Knock");
    SceneAction* through = Action<SceneActionStop>(handler, "Enter");
    SceneAction* after = Action<SceneActionStop>(handler, "Close");
    auto* exit = GameObject::Create("ExitGate", layerObject)->AddComponent<ExitLayerGate>();
    exit->enterGate = enter;
    // A door without a scene item, and one whose item has no action handler: nothing to open.
    auto* bare = GameObject::Create("Bare", layerObject)->AddComponent<EnterLayerGate>();
    GameObject* empty = GameObject::Create("Empty", layerObject);
    empty->AddComponent<SceneItem>();
    auto* noHandler = empty->AddComponent<EnterLayerGate>();
    engine.Frame();

    exit->ExitToNextLayer();
    engine.Frame();
    EXPECT_FALSE(locked->gameObject()->activeSelf());
    EXPECT_FALSE(knock->gameObject()->activeSelf());
    EXPECT_TRUE(through->gameObject()->activeSelf());
    EXPECT_TRUE(after->gameObject()->activeSelf()) << "what comes after Enter stays";
    handler->UpdateActionsAndFindCurrent();
    EXPECT_EQ(handler->GetCurrentAction(), through) << "the next visit begins at Enter";
    bare->OpenDoorFromExit();
    noHandler->OpenDoorFromExit();
}

} // namespace
