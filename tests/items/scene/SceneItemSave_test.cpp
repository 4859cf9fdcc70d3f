// The item manager's part of the level save, through the text of the level file: each kind of item
// (plain, lift, ladder) goes to its own list in the order of the layer and comes back from the
// record of its kind and position; a multi action keeps its progress only in memory; and the marker
// pass reaches what the items' actions switch.

#include "items/ActionWorld.h"

#include "core/level/SaveFinderGameObject.h"
#include "items/actions/SceneActionMulti.h"
#include "items/scene/ElevatorGroup.h"
#include "items/scene/SceneItemClimbable.h"
#include "items/scene/SceneItemElevator.h"
#include "items/scene/SceneItemManager.h"
#include "platform/json/JsonRecord.h"
#include "save/SaveDataSceneItem.h"

namespace {

// An action that does nothing by itself.
class Step : public SceneAction {
public:
    void ActionBegin() override {}
};

class ItemSave : public ActionWorld {
protected:
    ItemSave()
    {
        rooms = GameObject::Create("Rooms", layerObject);
        manager = rooms->AddComponent<SceneItemManager>();
    }
    // A handler named name below parent with one action per name.
    std::vector<GameObject*> Handler(GameObject* parent, const char* name, std::initializer_list<const char*> actions)
    {
        GameObject* handler = GameObject::Create(name, parent);
        handler->AddComponent<SceneItemActionHandler>();
        std::vector<GameObject*> out;
        for (const char* action : actions) out.push_back(GameObject::Create(action, handler)->AddComponent<Step>()->gameObject());
        return out;
    }
    GameObject* Plain(const char* name, std::initializer_list<const char*> actions, std::vector<GameObject*>& made)
    {
        GameObject* object = GameObject::Create(name, rooms);
        made = Handler(object, "ActionHandler", actions);
        object->AddComponent<SceneItem>();
        return object;
    }
    // The level file's round: the record written and read back.
    SaveDataSceneItemManager SavedAndReadBack()
    {
        SaveDataSceneItemManager record;
        manager->Save(record);
        SaveDataSceneItemManager read;
        EXPECT_FALSE(FromJson(ToJson(record), read)) << ToJson(record);
        return read;
    }

    GameObject* rooms = nullptr;
    SceneItemManager* manager = nullptr;
};

TEST_F(ItemSave, EachKindOfItemIsKeptInItsOwnListAndComesBackFromItsOwnRecord)
{
    // A (plain), the lift E, B (plain), the ladder C, in this order below the layer.
    std::vector<GameObject*> a, b;
    Plain("A", {"Open"}, a);
    GameObject* lift = GameObject::Create("E", rooms);
    GameObject* topStop = GameObject::Create("Top", lift);
    GameObject* bottomStop = GameObject::Create("Bottom", lift);
    // At each stop the ride away from it and the call of the cabin to it.
    const std::vector<GameObject*> top = Handler(topStop, "ActionHandler", {"RideDown", "CallUp"});
    const std::vector<GameObject*> bottom = Handler(bottomStop, "ActionHandler", {"RideUp", "CallDown"});
    lift->SetActive(false);
    auto* elevator = lift->AddComponent<SceneItemElevator>();
    elevator->top = topStop->AddComponent<ElevatorGroup>();
    elevator->bottom = bottomStop->AddComponent<ElevatorGroup>();
    lift->SetActive(true);
    Plain("B", {"Look"}, b);
    GameObject* ladder = GameObject::Create("C", rooms);
    const std::vector<GameObject*> up = Handler(GameObject::Create("Up", ladder), "ActionHandlerUp", {"ClimbUp"});
    const std::vector<GameObject*> down = Handler(GameObject::Create("Down", ladder), "ActionHandlerDown", {"ClimbDown"});
    ladder->AddComponent<SceneItemClimbable>();
    engine.Frame();

    // Saved with the cabin at the upper stop: there the ride down is offered, below the call up;
    // the ladder's way down is spent, A is used up and B switched off.
    for (GameObject* o : {top[1], bottom[0], down[0], a[0]}) o->SetActive(false);
    GameObject* itemB = b[0]->parent()->parent();
    itemB->SetActive(false);
    const SaveDataSceneItemManager file = SavedAndReadBack();
    ASSERT_EQ(file.savedSceneItems.size(), 2u);
    EXPECT_EQ(file.savedSceneItems[0].savedName, "A");
    EXPECT_EQ(file.savedSceneItems[1].savedName, "B");
    ASSERT_EQ(file.savedSceneItemElevators.size(), 1u);
    EXPECT_EQ(file.savedSceneItemElevators[0].savedName, "E");
    EXPECT_TRUE(file.savedSceneItemElevators[0].savedNormalActionHandler.IsEmpty()) << "its own handlers are its stops'";
    ASSERT_EQ(file.savedSceneItemClimbable.size(), 1u);
    EXPECT_EQ(file.savedSceneItemClimbable[0].savedName, "C");

    // The scene as it loads: the cabin at the bottom, everything offered and on.
    for (GameObject* o : {top[0], top[1], bottom[0], bottom[1], up[0], down[0], a[0], itemB}) o->SetActive(true);
    top[0]->SetActive(false);
    bottom[1]->SetActive(false);
    manager->Restore(file);
    EXPECT_TRUE(top[0]->activeSelf()) << "the lift resumes at its upper stop";
    EXPECT_FALSE(top[1]->activeSelf());
    EXPECT_FALSE(bottom[0]->activeSelf());
    EXPECT_TRUE(bottom[1]->activeSelf());
    EXPECT_TRUE(up[0]->activeSelf());
    EXPECT_FALSE(down[0]->activeSelf());
    EXPECT_FALSE(a[0]->activeSelf());
    EXPECT_FALSE(itemB->activeSelf());
    EXPECT_TRUE(lift->activeSelf());
    EXPECT_TRUE(ladder->activeSelf());

    // A lift or a ladder switched off while she played is switched off again.
    SaveDataSceneItemManager offAgain = file;
    offAgain.savedSceneItemElevators[0].isActive = false;
    offAgain.savedSceneItemClimbable[0].isActive = false;
    manager->Restore(offAgain);
    EXPECT_FALSE(lift->activeSelf());
    EXPECT_FALSE(ladder->activeSelf());

    // A file whose lists do not fit the kinds of the layer changes no item.
    lift->SetActive(true);
    SaveDataSceneItemManager misfit = file;
    misfit.savedSceneItems.push_back(misfit.savedSceneItems[0]);
    misfit.savedSceneItemElevators.clear();
    itemB->SetActive(true);
    manager->Restore(misfit);
    EXPECT_TRUE(itemB->activeSelf());
    EXPECT_TRUE(lift->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "savedSceneItems records 3 live 2"));
}

TEST_F(ItemSave, AMultiActionWaitingToBeSwitchedOffIsSavedOffAndItsStateIsKeptOnlyInMemory)
{
    // A handler with A, B (a multi action that has run and waits to be switched off) and C.
    std::vector<GameObject*> made;
    GameObject* item = Plain("Toolbox", {"A"}, made);
    GameObject* handler = made[0]->parent();
    GameObject* bObject = GameObject::Create("B", handler);
    auto* multi = bObject->AddComponent<SceneActionMulti>();
    GameObject::Create("C", handler)->AddComponent<Step>();
    engine.Frame();
    multi->state = SceneActionMulti::State::WaitingToFinsh;

    SaveDataSceneItemManager memory;
    manager->Save(memory);
    const SaveDataAction& b = memory.savedSceneItems[0].savedNormalActionHandler.savedSceneActions[1];
    EXPECT_EQ(b.savedName, "B");
    EXPECT_FALSE(b.isActive) << "a resumed level does not offer it again";
    EXPECT_EQ(b.savedState, static_cast<int>(SceneActionMulti::State::WaitingToFinsh));

    // The record of this run gives the state back; one read from the file leaves the scene's.
    multi->state = SceneActionMulti::State::NotStarted;
    manager->Restore(memory);
    EXPECT_FALSE(bObject->activeSelf());
    EXPECT_EQ(multi->state, SceneActionMulti::State::WaitingToFinsh);
    SaveDataSceneItemManager file;
    ASSERT_FALSE(FromJson(ToJson(memory), file));
    bObject->SetActive(true);
    multi->state = SceneActionMulti::State::NotStarted;
    manager->Restore(file);
    EXPECT_FALSE(bObject->activeSelf());
    EXPECT_EQ(multi->state, SceneActionMulti::State::NotStarted);

    // A file of the handler with two actions, on a handler of three, restores the first two.
    SaveDataSceneItemManager shorter = file;
    auto& actions = shorter.savedSceneItems[0].savedNormalActionHandler.savedSceneActions;
    actions[0].isActive = false;
    actions.pop_back();
    bObject->SetActive(true);
    handler->FindChild("C")->SetActive(false);
    manager->Restore(shorter);
    EXPECT_FALSE(made[0]->activeSelf());
    EXPECT_FALSE(bObject->activeSelf());
    EXPECT_FALSE(handler->FindChild("C")->activeSelf()) << "the third is left as it is";
    EXPECT_TRUE(item->activeSelf());
}

TEST_F(ItemSave, TheMarkerPassMarksWhatTheItemsActionsSwitchOnceAndNothingWithARecordOfItsOwn)
{
    std::vector<GameObject*> made;
    Plain("Lamp", {"SwitchOn"}, made);
    GameObject* glow = GameObject::Create("Glow", layerObject);
    GameObject* other = Plain("Other", {"Look"}, made);
    auto* switchOn = rooms->FindChild("Lamp")->GetComponentInChildren<Step>(true);
    switchOn->activate = {glow, nullptr};
    switchOn->deactivate = {other, glow};
    // A switched-off item is reached too.
    GameObject* hidden = GameObject::Create("Hidden", layerObject);
    made[0]->GetComponent<Step>()->activate = {hidden};
    other->SetActive(false);
    manager->MakeGameObjectsSavable();
    manager->MakeGameObjectsSavable();
    EXPECT_EQ(glow->GetComponents<SaveFinderGameObject>().size(), 1u);
    EXPECT_EQ(hidden->GetComponents<SaveFinderGameObject>().size(), 1u);
    EXPECT_EQ(other->GetComponents<SaveFinderGameObject>().size(), 0u) << "an item keeps its own record";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remove null from Lamp SwitchOn"));
}

} // namespace
