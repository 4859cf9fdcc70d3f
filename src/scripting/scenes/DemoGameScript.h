#pragma once

// In the demo's played scene: a main menu loaded over the level gets the level camera's size and
// position for its own camera, so that the level under it does not jump. Lives with its scene.

#include "platform/base/Event.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class DemoGameScript : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldTable<DemoGameScript>& t);

private:
    Subscription loaded_;
};
