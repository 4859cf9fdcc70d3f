#pragma once

// Builds an action icon as content lays it out: the icon object with a world-space canvas, its
// 1 x 1 rectangle and the SceneItemIcon; below it the picture "Image" (image, fade target, fade
// tool, button) and the pointer "Arrow" (image, fade target, fade tool). live: the components
// come to life at once (a running scene); else they are attached while a scene is built.

#include "core/fade/FadeTool.h"
#include "items/scene/SceneItemIcon.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/level/InterfaceFadeTargets.h"

#include <memory>

struct IconParts {
    SceneItemIcon* icon = nullptr;
    Image* picture = nullptr;
    Image* arrow = nullptr;
    Button* button = nullptr;
};

inline IconParts MakeIconParts(GameObject* iconObject, bool live, bool pictureStartsHidden)
{
    auto add = [live]<class T>(GameObject* o, T*) -> T* {
        if (live) return o->AddComponent<T>();
        return static_cast<T*>(o->AttachComponent(std::make_unique<T>(), false));
    };
    auto rect = [&](GameObject* o, Vector2 size) { add(o, static_cast<RectTransform*>(nullptr))->sizeDelta = size; };
    IconParts parts;
    rect(iconObject, {1.0f, 1.0f});
    add(iconObject, static_cast<Canvas*>(nullptr))->renderMode = RenderMode::WorldSpace;

    GameObject* picture = GameObject::Create("Image", iconObject);
    rect(picture, {1.0f, 1.0f});
    parts.picture = add(picture, static_cast<Image*>(nullptr));
    add(picture, static_cast<ImageFadeTarget*>(nullptr));
    add(picture, static_cast<FadeTool*>(nullptr));
    parts.button = add(picture, static_cast<Button*>(nullptr));

    GameObject* arrow = GameObject::Create("Arrow", iconObject);
    rect(arrow, {0.4f, 0.4f});
    parts.arrow = add(arrow, static_cast<Image*>(nullptr));
    add(arrow, static_cast<ImageFadeTarget*>(nullptr));
    add(arrow, static_cast<FadeTool*>(nullptr));

    if (pictureStartsHidden) {
        picture->SetActive(false);
        arrow->SetActive(false);
    }
    parts.icon = add(iconObject, static_cast<SceneItemIcon*>(nullptr));
    return parts;
}
