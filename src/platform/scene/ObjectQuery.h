#pragma once

// What an engine lookup (SceneRuntime::FindFirst and FindAll) matches: objects with a tag, with a
// name, or both, by default only those active in hierarchy. Written in place, as in
//   engine->FindFirst<LevelData>({.tag = "LevelManager"})
// The texts are views: they must outlive the lookup (literals and the caller's strings do).

#include "platform/scene/GameObject.h"

#include <string_view>

struct ObjectQuery {
    // Only objects with this tag; empty: any tag.
    std::string_view tag{};
    // Only objects with this name; empty: any name.
    std::string_view name{};
    // Also inactive objects (and everything below them).
    bool includeInactive = false;

    bool Matches(const GameObject& object) const
    {
        return (tag.empty() || object.CompareTag(tag)) && (name.empty() || object.name() == name);
    }
};
