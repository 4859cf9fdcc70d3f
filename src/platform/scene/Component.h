#pragma once

// A piece of behaviour or data on one game object. The engine calls its lifecycle operations in
// a fixed order (docs/engine.md): Awake and OnEnable when its object first becomes active, Start
// before its first Update, Update and LateUpdate once per frame while active and enabled,
// OnDisable and OnDestroy on the way out. Routines started on it belong to it: they stop when its
// object is switched off or destroyed.

#include "platform/base/Object.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineOwner.h"

#include <string>
#include <vector>

class GameObject;
class Transform;

class Component : public Object, public RoutineOwner {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    // The object's name.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // Plain components are always enabled; Behaviour makes the flag switchable.
    bool enabled() const { return enabled_; }
    // Enabled and on an object that is active in hierarchy.
    bool isActiveAndEnabled() const;
    // The registered type name (the class name), for messages.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Runs body at once up to its first wait and returns a handle to it. A routine started on a
    // component whose object is inactive is refused (empty handle, warning), as nothing could resume it.
    RoutineHandle StartRoutine(Routine body);
    // Stops a routine without completing it; no-op for an empty, finished or stale handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle; all optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    void SetEnabledInternal(bool enabled);

private:
    friend class GameObject;
    friend class SceneRuntime;

    std::string RoutineOwnerName() const override;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool enableCalled_ = false; // OnEnable ran without a matching OnDisable
    bool startCalled_ = false;
    bool startQueued_ = false;
    long long enabledFrame_ = -1;
};

// A component whose enabled flag can be switched. Disabling calls OnDisable but leaves its
// routines running.
class Behaviour : public Component {
public:
    void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
};

#include "platform/scene/GameObject.h"
