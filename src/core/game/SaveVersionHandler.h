#pragma once

// Compares the save versions that wrote the save files (kept in the save info) with the versions of
// this build, and removes the files an older version wrote. One game version, "NQ_Open01", keeps
// the progress and asks the game manager to take the level states from the build settings instead.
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
    // True when the stored game version is set and differs from the build's: the progress and
    // level files are removed (only the level file for "NQ_Open01") and the new version stored.
    bool CheckGameVersionAndUpdate();
    // True when the stored level version is empty or differs: the level file is removed and the new
    // version stored.
    bool CheckLevelVersionAndUpdate();
    // The level states are to be taken from the build settings; never cleared during the run.
    bool OverWriteLevelStates() const { return overWriteLevelStates; }

    BuildSettings* GetBuildSettings() const { return _buildSettings.Get(); }
    void SetBuildSettings(BuildSettings* settings) { _buildSettings = settings; }

private:
    bool overWriteLevelStates = false;
    Handle<BuildSettings> _buildSettings;
};
