#pragma once

// The authoring road to the level's marker pass (hush --save-marker-pass --scene NAME): the loaded
// level scene, as authored (before its first frame), is marked by LevelManager::UpdateSaveObjects,
// and every list the level save reads is printed with its marker kind and count, one marked
// object a line as "  <marker kind> <object path>":
//
//   saveableOutsideLayer (SaveFinderGameObject): 0
//   saveableMusic (SaveFinderMusicObject): 1
//     SaveFinderMusicObject Music/ServiceSting
//   Layer0 (SaveFinderGameLayerObject): 2
//     SaveFinderGameLayerObject GameLayers/Layer0/Rooms/Hall/StepSign
//   ...
//   Layer0 saveFindersManuelAdded (SaveFinderManuel): 0
//   NPC Cleaner (SaveFinderNPCObject): 0

#include <ostream>
#include <string>

// False, with error set, when the active scene has no level manager.
bool RunSaveMarkerPass(std::ostream& out, std::string& error);
