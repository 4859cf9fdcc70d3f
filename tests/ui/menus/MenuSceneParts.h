#pragma once

// Small pieces for building menu scenes in tests: a component attached without its start-up
// callbacks, and a root object added to a loaded scene.

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>

template <class T>
T* Attach(GameObject* object)
{
    return static_cast<T*>(object->AttachComponent(std::make_unique<T>(), false));
}

inline GameObject* AddRoot(LoadedScene& scene, const std::string& name)
{
    auto root = std::make_unique<GameObject>(name);
    GameObject* raw = root.get();
    scene.AddRoot(std::move(root));
    return raw;
}
