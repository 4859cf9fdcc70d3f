#pragma once

// The build list, content/build.json: {"scenes": ["InitialiseGameScene", "Loading", ...]}. The
// order is the build index; each name stands for the file scenes/<name>.json under the content
// root.

#include "platform/base/GameError.h"
#include "platform/content/ContentRoot.h"
#include "platform/scene/SceneManagerState.h"

#include <string>
#include <vector>

// Reads the build list under contentRoot into out (paths "scenes/<name>.json"). Malformed (naming
// build.json) for a list that is not as above, a name that is empty, repeated or holds '/';
// NotFound when there is no build.json. out is untouched on error. Scene files are not opened.
GameError LoadBuildList(const std::string& contentRoot, std::vector<BuildScene>& out);

// Gives the scene manager the build list and the scene file loader for contentRoot.
GameError InstallBuildList(SceneManagerState& scenes, const std::string& contentRoot = ContentRoot::Get());
