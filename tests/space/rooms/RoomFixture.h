#pragma once

// Rooms with covers in the heroine's small level (HeroineFixture.h): a covered room has a "Covers"
// child holding one cover sprite with a fade tool, and a RoomCoverController. A camera controller
// on "MainCamera" takes the rooms' camera pairs; the layer's "Rooms" carries a gate manager.

#include "../../characters/HeroineFixture.h"
#include "core/fade/FadeTool.h"
#include "platform/graphics/SpriteRenderer.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"
#include "space/gates/LayerGateManager.h"
#include "space/rooms/RoomCoverController.h"

#include <string>

class RoomTest : public HeroineTest {
protected:
    RoomTest()
    {
        GameObject* cameraObject = GameObject::Create("MainCamera");
        cameraObject->SetTag("MainCamera");
        cameras = cameraObject->AddComponent<CameraController>();
        gates = rooms->gameObject()->AddComponent<LayerGateManager>();
    }

    // A room with one border box, a cover at full alpha, a cover controller and its own camera.
    RoomScript* CoveredRoom(const std::string& name, Vector2 c, Vector2 s)
    {
        RoomScript* room = Room(name, c, s);
        GameObject* covers = GameObject::Create("Covers", room->gameObject());
        GameObject* cover = GameObject::Create(name + "Cover", covers);
        cover->AddComponent<SpriteRenderer>();
        cover->AddComponent<FadeTool>()->SetToAlpha(1.0f);
        room->gameObject()->AddComponent<RoomCoverController>();
        GameObject* camera = GameObject::Create("Cam" + name, room->gameObject());
        room->ChangeZoomInCamera(camera->AddComponent<VirtualCamera>());
        return room;
    }

    RoomCoverController* Covers(RoomScript* room) { return room->CoverController(); }

    // A line of the filter that contains text.
    bool Logged(const std::string& filter, const std::string& text) const
    {
        for (const LogLine& line : log.lines())
            if (line.filter == filter && line.text.find(text) != std::string::npos) return true;
        return false;
    }
    // The position of the first such line in the log; -1 without one.
    int LineOf(const std::string& filter, const std::string& text) const
    {
        for (size_t i = 0; i < log.lines().size(); ++i)
            if (log.lines()[i].filter == filter && log.lines()[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    CameraController* cameras = nullptr;
    LayerGateManager* gates = nullptr;
};
