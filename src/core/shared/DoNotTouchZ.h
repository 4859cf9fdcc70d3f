#pragma once

// A marker: the game layer's depth placement leaves an object that carries it untouched. No
// fields and no behaviour; its presence is the whole message. Lives with its scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class DoNotTouchZ : public Behaviour {
public:
    static void Describe(FieldTable<DoNotTouchZ>& t);
};
