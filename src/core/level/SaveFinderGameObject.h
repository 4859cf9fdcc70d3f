#pragma once

// The save-finder markers: small components without behaviour on scene objects that actions,
// triggers or timelines switch, move or tint and that no other save record keeps. The level save
// keeps one object record per marker; the kind says which list holds it: SaveFinderGameObject
// outside the game layers (the level manager's saveableOutsideLayer), SaveFinderGameLayerObject in
// its game layer (GameLayer::GetSaveables), SaveFinderMusicObject below the root "Music" (the level
// manager's saveableMusic), SaveFinderNPCObject below a non-player character (its NPC record).
// The object record itself (what is kept of a marked object and how it is put back) is SaveObject
// and RestoreObject, shared with the hand-placed markers. Lives with its object.

#include "platform/base/Handle.h"
#include "platform/scene/Component.h"

class GameObject;
class LevelManager;
class SaveDataMusic;
class SaveDataOnGameObject;
class SaveDataTransform;

class SaveFinderGameObject : public Component {
public:
    // The level manager of the object tagged "MainGameObject", found on first use; none without one.
    ::LevelManager* LevelManager();

    // The object's record: its own active flag (false for a one-shot sound that has played), its
    // local transform unless a moving tween drives it, its sprite colour, and its timeline's and
    // tween's play state.
    static void SaveObject(GameObject& object, SaveDataOnGameObject& record);
    // Puts a record back: the active flag, the colour, a timeline that was playing, the tween's
    // play or pause, then the transform (from full-length arrays only). A failure is raised as
    // "SaveDataOnGameObject InsertData <name>" carrying it.
    static void RestoreObject(GameObject& object, const SaveDataOnGameObject& record);
    // A local transform into its record, and back (each of position, scale and rotation only from
    // a full-length array).
    static void SaveTransform(GameObject& object, SaveDataTransform& record);
    static void RestoreTransform(GameObject& object, const SaveDataTransform& record);
    // The transform is kept unless a tween moves the object.
    static bool ShouldSaveTransform(GameObject& object);
    // A music source: its name, playback position and whether it plays.
    static void SaveMusic(GameObject& object, SaveDataMusic& record);
    // A source that starts by itself when switched on, on an object that is switched on, is
    // switched off; nothing else is applied.
    static void RestoreMusic(GameObject& object);

    // Whether the object carries a marker of any of these kinds.
    static bool HasAddedSaveFinder(GameObject& object);

    // The marker pass's decisions (an authoring step on the level scene; the running game only
    // reads the markers). The object's state is kept another way: it carries a marker, or a part
    // whose own record keeps it or that is never saved as an object (an item, an action, an
    // inventory object, a skeleton, a trigger, the heroine, the level manager, a camera, the
    // inventory, a tile, a tile group, the tile map).
    static bool SavesDataOtherWay(GameObject& object);
    // The target's own kind (not one derived from it) is one the level save knows: the scene
    // object, a sprite, a timeline player, a tween, or one of the parts above. Logged; none gives
    // false ("CanTypeBeSaved null").
    static bool CanTypeBeSaved(const GameObject* target);
    static bool CanTypeBeSaved(const Component* target);
    // An object record can restore the target's kind: the scene object, a sprite, a timeline
    // player or a tween.
    static bool SaveableWorksForType(const GameObject* target);
    static bool SaveableWorksForType(const Component* target);
    // Adds the marker kind that fits, first match: below a non-player character (switched-off
    // parents included) the NPC marker; below the root "Music" the music marker, only with an
    // audio source; below the root "GameLayers" the layer marker; elsewhere the plain marker.
    static void AddSaveFinder(GameObject& object);

private:
    Handle<::LevelManager> _levelmanager;
};

class SaveFinderGameLayerObject : public SaveFinderGameObject {};
class SaveFinderMusicObject : public SaveFinderGameObject {};
class SaveFinderNPCObject : public SaveFinderGameObject {};
