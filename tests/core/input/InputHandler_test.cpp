/*
 * Registering build settings with the static InputHandler decides whether the pointer comes from
 * the device or from a generator on the settings' own object. The single test walks through null,
 * plain and automatic settings in turn. The handler's state outlives a test, so the fixture resets
 * it before and after.
 */
#include "core/game/BuildSettings.h"
#include "core/input/AutoInputGenerator.h"
#include "core/input/InputHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

class InputHandlerTest : public ::testing::Test {
protected:
    InputHandlerTest() { InputHandler::ResetForTests(); }
    ~InputHandlerTest() override { InputHandler::ResetForTests(); }
    Engine engine;
};

TEST_F(InputHandlerTest, GeneratorOfTheChosenBuildDrivesThePointer)
{
    engine.input().SetScreenSize(1280, 720);
    engine.input().PointerMove(300.0f, 500.0f);
    const Vector3 device = Input::mousePosition();
    auto* plain = GameObject::Create("Plain")->AddComponent<BuildSettings>();
    GameObject* autoObject = GameObject::Create("Auto");
    auto* automatic = autoObject->AddComponent<BuildSettings>();
    auto* generator = autoObject->AddComponent<AutoInputGenerator>();

    InputHandler::AddBuildSettings(nullptr);
    EXPECT_EQ(InputHandler::autoInput.Get(), nullptr);
    InputHandler::AddBuildSettings(plain);
    // Plain settings have no generator beside them, so the device position passes through.
    EXPECT_EQ(InputHandler::MousePosInScreenCoordinates(), Vector2(device.x, device.y));
    EXPECT_EQ(device.x, 300.0f);

    InputHandler::AddBuildSettings(automatic);
    EXPECT_EQ(InputHandler::autoInput.Get(), generator);
    // The generated pointer starts at the screen centre, whatever the device does.
    EXPECT_EQ(InputHandler::MousePosInScreenCoordinates(), Vector2(640.0f, 360.0f));
    // No device press was made, so a true answer can only come from the generator.
    generator->hasClicked = true;
    EXPECT_TRUE(InputHandler::LeftMouseButtonDown());
}

} // namespace
