#pragma once

// Scene searches shared by the heroine's components: the first active object with a tag or a
// name in the loaded scenes, and the first component of a type on such an object. Stateless.

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

#include <string_view>

namespace HeroineLookup {

// The first active object (in hierarchy) whose tag is tag, or whose name is name when byName.
inline GameObject* FindObject(std::string_view key, bool byName = false)
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    GameObject* found = nullptr;
    engine->ForEachObject(false, [&](GameObject& object) {
        if (found || !object.activeInHierarchy()) return;
        if (byName ? object.name() == key : object.CompareTag(key)) found = &object;
    });
    return found;
}

// The first component T on an active object with that tag (or name).
template <class T>
T* FindComponent(std::string_view key, bool byName = false)
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    T* found = nullptr;
    engine->ForEachObject(false, [&](GameObject& object) {
        if (found || !object.activeInHierarchy()) return;
        if (!(byName ? object.name() == key : object.CompareTag(key))) return;
        found = object.GetComponent<T>();
    });
    return found;
}

} // namespace HeroineLookup
