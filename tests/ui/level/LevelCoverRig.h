#pragma once

// Builds the level interface of the cover and tap tests: a root "GameUI" (tagged "GameUI") with a
// LevelUIManager and a child "GameCover" holding "Canvas/BgImage" (an image with its fade target and a
// fade tool, or a bare image) and "Canvas/CoverImage" (an image without a fade tool) and the three intro texts, empty, with
// their fade tools.

#include "core/fade/FadeTool.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/level/GameCover.h"
#include "ui/level/InterfaceFadeTargets.h"
#include "ui/level/LevelUIManager.h"

#include <memory>

struct LevelCoverRig {
    GameObject* ui = nullptr;
    LevelUIManager* manager = nullptr;
    GameCover* cover = nullptr;
    GameObject* background = nullptr;
    Image* backgroundImage = nullptr;
    Image* coverImage = nullptr;
    Text* chapter = nullptr;
    Text* title = nullptr;
    Text* description = nullptr;
};

inline void AddLevelCoverTo(GameObject& ui, LevelCoverRig& rig, bool backgroundFadeTool = true)
{
    ui.SetTag("GameUI");
    rig.ui = &ui;
    GameObject* coverObject = GameObject::Create("GameCover", &ui);
    GameObject* canvas = GameObject::Create("Canvas", coverObject);
    rig.background = GameObject::Create("BgImage", canvas);
    rig.backgroundImage = rig.background->AddComponent<Image>();
    if (backgroundFadeTool) {
        rig.background->AddComponent<ImageFadeTarget>();
        rig.background->AddComponent<FadeTool>();
    }
    rig.coverImage = GameObject::Create("CoverImage", canvas)->AddComponent<Image>();
    auto text = [canvas](const char* name) {
        GameObject* object = GameObject::Create(name, canvas);
        Text* t = object->AddComponent<Text>();
        object->AddComponent<TextFadeTarget>();
        object->AddComponent<FadeTool>();
        return t;
    };
    rig.chapter = text("ChapterText");
    rig.title = text("HeadlineText");
    rig.description = text("DescriptionText");
    rig.cover = coverObject->AddComponent<GameCover>();
    rig.manager = ui.AddComponent<LevelUIManager>();
}

// The same as a new root object in the active scene.
inline LevelCoverRig MakeLevelCover(bool backgroundFadeTool = true)
{
    LevelCoverRig rig;
    AddLevelCoverTo(*GameObject::Create("GameUI"), rig, backgroundFadeTool);
    return rig;
}
