/*
 * Takes a skip button through one full cycle, from inactive to faded in and then toggled away
 * until its object is inactive again, with a repeated show request in between.
 */
#include "core/fade/FadeTool.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/level/InterfaceFadeTargets.h"
#include "ui/level/SkipButton.h"

#include <gtest/gtest.h>

namespace {

TEST(SkipButtonTest, ShowsOnceAndTogglesAway)
{
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("SkipButton", canvas);
    Image* image = object->AddComponent<Image>();
    object->AddComponent<ImageFadeTarget>();
    FadeTool* tool = object->AddComponent<FadeTool>();
    tool->fadeAlphaDuration = 0.2f;
    auto* skip = object->AddComponent<SkipButton>();
    // The button starts switched off, so AddToScreen has to activate the object as well as start
    // the fade.
    object->SetActive(false);

    skip->AddToScreen();
    EXPECT_TRUE(object->activeSelf());
    // Twenty frames outlast the 0.2 second fade, so the end state is checked.
    engine.RunFrames(20);
    EXPECT_TRUE(skip->IsVisible());
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    skip->AddToScreen(); // already showing: nothing starts
    EXPECT_FALSE(tool->FadeInProgress());

    skip->ToggleButton();
    engine.RunFrames(20);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(skip->IsVisible());
}

} // namespace
