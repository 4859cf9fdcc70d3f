#pragma once

// Compares the save versions that wrote the save files (kept in the save info) with the versions of
// this build, and takes the files another version wrote (older or newer) out of use: they are kept
// beside the new ones under a name that carries their version ("NQ_Game.json.NQ_Game02"), and
// files this build's version kept that way earlier are taken back. One game version, "NQ_Open01",
// keeps the progress and asks the game manager to take the level states from the build settings
// instead.
// A component on the persistent game manager object; the check runs once per start, before the
// progress is loaded.

#include "platform/base/Handle.h"
#include "platform/scene/Component.h"

class BuildSettings;

class SaveVersionHandler : public Component {
public:
    // Keeps the build settings; with game saving on, checks the game version and, when it did not
    // change and level saving is on, the level version. Writes the info file when files were removed.
    void CheckVersionAndUpdate(BuildSettings* buildSettings);
    // True when the stored game version is set and differs from the build's: the progress, level
    // and info files are kept aside under the stored version (only the level file for
    // "NQ_Open01"), the files kept under the build's version come back when there are any, and
    // the new version is stored.
    bool CheckGameVersionAndUpdate();
    // True when the stored level version is empty or differs: the level file is kept aside under
    // the stored version and the new version stored.
    bool CheckLevelVersionAndUpdate();
    // The level states are to be taken from the build settings; never cleared during the run.
    bool OverWriteLevelStates() const { return overWriteLevelStates; }

    BuildSettings* GetBuildSettings() const { return _buildSettings.Get(); }
    void SetBuildSettings(BuildSettings* settings) { _buildSettings = settings; }

private:
    bool overWriteLevelStates = false;
    bool restoredKeptSaves = false;
    Handle<BuildSettings> _buildSettings;
};
