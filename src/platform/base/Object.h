#pragma once

// The root of everything a scene holds: game objects and their components. Each object gets a
// slot in the process-wide object registry when it is created; the slot's generation changes when
// it is destroyed, so every Handle to it reads as empty from then on.

#include <cstdint>
#include <string>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A number unique among the objects alive in this run; never reused while the process runs.
    int GetInstanceID() const { return instanceId_; }
    std::uint32_t slotIndex() const { return slot_; }
    std::uint32_t slotGeneration() const { return generation_; }

    // Whether a destroy has been asked for; the object stays usable until the end of the frame.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class ObjectRegistry;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    int instanceId_ = 0;
    bool destroyPending_ = false;
};

// The slot table behind handles. Slot 0 is never used, so a zero handle is null.
class ObjectRegistry {
public:
    static void Register(Object* object);
    static void Unregister(Object* object);
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation);
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
    static std::size_t LiveCount();
    // Marks the object as going at the end of the frame (the deferred destroy); it stays usable until then.
    static void MarkDestroyPending(Object* object);
};
