#pragma once

// The fixture of the render system's tests: a 400 x 200 headless screen and a main camera at
// z -10 with orthographic size 5 (20 pixels per unit) over a background of the given colour.

#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/LifecycleRecorder.h"

#include <memory>
#include <string>

class RenderWorld : public EngineTest {
protected:
    explicit RenderWorld(Color background = Color::black(), const std::string& scratchName = "hush-rendersystem")
        : scratch(scratchName)
    {
        GameError error;
        backend = CreateRenderBackend(true, 400, 200, error);
        engine.screen().SetSize(400, 200);
        GameObject* camObject = GameObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetLocalPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 5.0f;
        camera->backgroundColor = background;
    }

    // One frame drawn by a render system of its own, read back.
    PngPixels Frame()
    {
        RenderSystem renderer(engine, *backend);
        renderer.Render();
        const std::string file = scratch.File("frame.png");
        EXPECT_FALSE(backend->SaveScreenshot(file));
        return PngPixels(file);
    }

    ScratchDir scratch;
    std::unique_ptr<RenderBackend> backend;
    Camera* camera = nullptr;
};
