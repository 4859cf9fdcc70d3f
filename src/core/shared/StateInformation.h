#pragma once

// A note for level designers: a description and links to scene objects. No behaviour. Lives with
// its scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

class StateInformation : public Behaviour {
public:
    std::string description;
    std::vector<Handle<GameObject>> linksToGameObjects;

    static void Describe(FieldTable<StateInformation>& t);
};
