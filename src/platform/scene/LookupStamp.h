#pragma once

// Stamps the answer of a lookup with the world's structure version, so code that asks every frame
// does not search again until the structure changes (SceneRuntime::structureVersion: an object or
// component added, removed, moved, switched on or off, renamed or retagged, a scene loaded or
// unloaded), which is when the answer could change. A stamped answer is still alive: destroying
// it is a change.
//
//   if (!found_ && !missed_.Holds()) {
//       found_ = runtime->FindFirst<T>(query);
//       if (!found_) missed_.Take();
//   }

#include <cstdint>

class SceneRuntime;

class LookupStamp {
public:
    // Taken in the current runtime, and nothing has changed since.
    bool Holds() const;
    void Take();

private:
    const SceneRuntime* runtime_ = nullptr;
    std::uint64_t version_ = 0;
};
