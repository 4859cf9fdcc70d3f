#pragma once

// A save-finder marker placed by hand on an object inside a game layer: its layer keeps the
// object's record in its own list (GameLayer::SaveFindersManuelAdded), with the same record as the
// other markers (SaveFinderGameObject::SaveObject). Lives with its object.

#include "platform/scene/Component.h"

class SaveFinderManuel : public Component {};
