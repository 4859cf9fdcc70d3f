// The marker pass's decisions on a small level: which objects get which marker, and which kinds a
// record can keep.

#include "core/level/SaveFinderGameObject.h"

#include "characters/MC_Script.h"
#include "characters/npc/NPC_SkeletonController.h"
#include "core/level/LevelManager.h"
#include "items/actions/SceneActionMulti.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "items/scene/SceneItem.h"
#include "items/scene/TriggerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileScript.h"

#include <gtest/gtest.h>

namespace {

// A part attached without its lifecycle: the pass only looks at what an object carries.
template <class T>
T* Attach(GameObject* object)
{
    // The object owns the new part and callers only borrow the pointer. static_cast checks nothing
    // at run time, so it relies on AttachComponent handing back the very component it was given.
    return static_cast<T*>(object->AttachComponent(std::make_unique<T>(), false));
}

TEST(SaveFinderGameObjectTest, EachSwitchedObjectGetsTheMarkerOfTheListThatKeepsIt)
{
    Engine engine;
    LogCapture log;
    GameObject* layers = nullptr;
    GameObject* music = nullptr;
    GameObject* street = nullptr;
    // The raw pointers are taken before the moves, because a unique_ptr is null once AddRoot has
    // its object. The builder writes to locals of this test by reference, so it has to run while
    // the test is still on the stack, as it does inside LoadNow.
    engine.scenes().AddBuiltScene("Level", [&](const BuildScene&, LoadedScene& scene) {
        auto l = std::make_unique<GameObject>("GameLayers");
        auto m = std::make_unique<GameObject>("Music");
        auto s = std::make_unique<GameObject>("Street");
        layers = l.get();
        music = m.get();
        street = s.get();
        scene.AddRoot(std::move(l));
        scene.AddRoot(std::move(m));
        scene.AddRoot(std::move(s));
        return GameError();
    });
    // An error converts to true, so a failed load ends the test here, before the three pointers
    // could be used as parents while still null.
    ASSERT_FALSE(engine.scenes().LoadNow("Level", LoadSceneMode::Single));
    // The lamp sits two levels below GameLayers, so the choice of marker has to look further up
    // than the direct parent.
    GameObject* lamp = GameObject::Create("Lamp", GameObject::Create("Layer0", layers));
    GameObject* npc = GameObject::Create("Guard", layers);
    Attach<NPC_SkeletonController>(npc);
    // Switched off before the hat is created below it, so a search upwards that passed over
    // inactive objects would miss the NPC and give the hat another marker.
    npc->SetActive(false);
    GameObject* hat = GameObject::Create("Hat", npc);
    GameObject* song = GameObject::Create("Song", music);
    Attach<AudioSource>(song);
    GameObject* silent = GameObject::Create("Silent", music);
    GameObject* sign = GameObject::Create("Sign", street);
    GameObject* item = GameObject::Create("Door", layers);
    Attach<SceneItem>(item);

    // The question comes before the marking because a marker itself makes SavesDataOtherWay answer
    // true. Marking without asking could put a second marker on the same object.
    for (GameObject* o : {lamp, hat, song, silent, sign})
        if (!SaveFinderGameObject::SavesDataOtherWay(*o)) SaveFinderGameObject::AddSaveFinder(*o);
    EXPECT_TRUE(SaveFinderGameObject::SavesDataOtherWay(*item)) << "an item keeps its own record";
    EXPECT_NE(lamp->GetComponentExact<SaveFinderGameLayerObject>(), nullptr);
    // The hat is below both GameLayers and an NPC, and the NPC decides.
    EXPECT_NE(hat->GetComponentExact<SaveFinderNPCObject>(), nullptr) << "below an NPC, switched off or not";
    EXPECT_NE(song->GetComponentExact<SaveFinderMusicObject>(), nullptr);
    EXPECT_FALSE(SaveFinderGameObject::HasAddedSaveFinder(*silent)) << "music without a source is not marked";
    // The street is none of the special places, so the sign gets the plain marker. The exact
    // lookup keeps a more derived marker from passing for it.
    EXPECT_NE(sign->GetComponentExact<SaveFinderGameObject>(), nullptr);
    EXPECT_TRUE(SaveFinderGameObject::SavesDataOtherWay(*lamp)) << "a marked object is not marked twice";

    // Kinds: the object itself and a sprite can be saved and restored; a multi action is no
    // plain action for this test.
    GameObject* box = GameObject::Create("Box", street);
    SpriteRenderer* sprite = Attach<SpriteRenderer>(box);
    SceneActionMulti* multi = Attach<SceneActionMulti>(box);
    EXPECT_TRUE(SaveFinderGameObject::CanTypeBeSaved(box));
    EXPECT_TRUE(SaveFinderGameObject::CanTypeBeSaved(sprite));
    EXPECT_TRUE(SaveFinderGameObject::SaveableWorksForType(sprite));
    EXPECT_FALSE(SaveFinderGameObject::CanTypeBeSaved(multi));
    EXPECT_FALSE(SaveFinderGameObject::SaveableWorksForType(multi));
    // The cast picks the overload for components, since a bare nullptr would fit the one for
    // objects just as well. Null is answered with false and a log line.
    EXPECT_FALSE(SaveFinderGameObject::CanTypeBeSaved(static_cast<const Component*>(nullptr)));
    EXPECT_TRUE(log.Contains("CanTypeBeSaved null"));
}

TEST(SaveFinderGameObjectTest, ThePassSkipsEveryKindWhoseStateAnotherRecordKeepsAndNoOther)
{
    // Every component kind the content may name, alone on an object: skipped exactly when it is
    // (or derives from) one of the kinds kept another way, or is a marker itself.
    Engine engine;
    GameObject* root = GameObject::Create("Street");
    std::vector<std::string> wrong;
    // Each kind gets an object of its own below the root, so the answer for that object can depend
    // on this one component alone.
    for (const std::string& name : ComponentRegistry::Names()) {
        const ComponentTypeInfo* info = ComponentRegistry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        GameObject* object = GameObject::Create(name, root);
        Component* c = object->AttachComponent(info->factory(), false);
        // dynamic_cast also accepts derived kinds, which an exact type comparison would miss. When
        // a kind starts or stops being kept by another record, this list has to change together
        // with SavesDataOtherWay, or its name turns up in the list of wrong ones.
        const bool keptElsewhere = dynamic_cast<SceneItem*>(c) || dynamic_cast<SceneAction*>(c) || dynamic_cast<InventoryObject*>(c) ||
                                   dynamic_cast<SpineSkeletonController*>(c) || dynamic_cast<TriggerScript*>(c) ||
                                   dynamic_cast<MC_Script*>(c) || dynamic_cast<LevelManager*>(c) || dynamic_cast<Camera*>(c) ||
                                   dynamic_cast<InventoryHandler*>(c) || dynamic_cast<TileScript*>(c) ||
                                   dynamic_cast<TileGroupScript*>(c) || dynamic_cast<TileMap*>(c) ||
                                   dynamic_cast<SaveFinderGameObject*>(c);
        // A mismatch counts in both directions. Names are collected instead of stopping at the
        // first, so one failing run shows the whole list.
        if (SaveFinderGameObject::SavesDataOtherWay(*object) != keptElsewhere)
            wrong.push_back(name + (keptElsewhere ? " is kept another way" : " is saved as an object"));
    }
    EXPECT_EQ(wrong, std::vector<std::string>());
}

} // namespace
