#pragma once

// The script's test commands for the level interface ("line" and "itemscreen", docs/script.md):
// they show what no scene item shows yet, through the same calls the items will make.

#include "platform/math/Vector.h"

#include <string>
#include <vector>

// Shows the level's simple text of tag as a dialogue line when the item screen lets it (words:
// the head picture, a content path or "none"; the button, None, Cancel or Continue). False, with
// the reason in the log, outside a level or for a bad word.
bool ShowScriptLine(const std::string& tag, const std::vector<std::string>& words);
// Shows the item screen with the level's pick-up text of tag (words: the picture, a content path).
bool ShowScriptItemScreen(const std::string& tag, const std::vector<std::string>& words);
// The world point of the shown action icon of the scene item named name, on the current layer of
// the level; false when there is no such item or its icon is not shown.
bool ScriptIconWorldPoint(const std::string& name, Vector2& world);
// The screen point (pixels, top-left origin) of the centre of the level's inventory bar slot n (0
// for the first); false when there is no bar or the slot shows no object.
bool ScriptSlotScreenPoint(int n, Vector2& screen);
// The level's test save (LevelSaveHandler::SaveLevelForTest); false outside a level.
bool SaveScriptLevel();
