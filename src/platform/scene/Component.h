#pragma once

// A piece of behaviour or data on one game object. The engine calls its lifecycle operations in
// a fixed order (docs/engine.md): Awake and OnEnable when its object first becomes active, Start
// before its first Update, Update and LateUpdate once per frame while active and enabled,
// OnDisable and OnDestroy on the way out. Routines started on it belong to it: they stop when its
// object is switched off or destroyed.

#include "platform/base/Object.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineOwner.h"

#include <cstdint>
#include <string>
#include <vector>

class ComponentLists;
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

    // Lifecycle; all optional. The empty Update and LateUpdate mark the component, so the frame
    // stops calling them after the first time.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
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
    friend class ComponentList;
    friend class ComponentLists;

    std::string RoutineOwnerName() const override;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool enableCalled_ = false; // OnEnable ran without a matching OnDisable
    bool startCalled_ = false;
    bool startQueued_ = false;
    long long enabledFrame_ = -1;
    bool noUpdate_ = false;     // its Update is the empty one
    bool noLateUpdate_ = false; // its LateUpdate is the empty one
    // The component lists it is in (bit per list of listedIn_) and the list types it is (bit per
    // list of testedIn_, for the first tested_ lists).
    ComponentLists* listedIn_ = nullptr;
    ComponentLists* testedIn_ = nullptr;
    std::uint64_t listMask_ = 0;
    std::uint64_t typeMask_ = 0;
    std::uint8_t tested_ = 0;
};

// A component whose enabled flag can be switched. Disabling calls OnDisable but leaves its
// routines running.
class Behaviour : public Component {
public:
    void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
};

#include "platform/scene/GameObject.h"
