#pragma once

// A weak reference to a game object or component: a slot and generation in the object registry
// plus the typed pointer. It reads as empty once the target is destroyed, so persistent managers
// can keep handles into scenes that unload. T may be an interface implemented by a component.
// Get() and the bool test are the safe asks; -> and * promise a live target, and in debug builds
// a dereference of an empty or stale handle fails a HUSH_ASSERT.

#include "platform/base/Assert.h"
#include "platform/base/Object.h"

#include <cstdint>
#include <type_traits>
#include <vector>

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // From a live object (null gives an empty handle). T need not derive from Object, but the
    // pointee must be an Object: interfaces are cast across to find it.
    Handle(T* target) { Assign(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other)
    {
        Assign(static_cast<T*>(other.Get()));
    }

    Handle& operator=(T* target)
    {
        Assign(target);
        return *this;
    }

    // The target, or null when empty or destroyed.
    T* Get() const { return ObjectRegistry::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset()
    {
        slot_ = 0;
        generation_ = 0;
        ptr_ = nullptr;
    }

private:
    T* Checked() const
    {
        T* target = Get();
#ifndef NDEBUG
        HUSH_ASSERT(target != nullptr, "dereference of an empty or destroyed handle");
#endif
        return target;
    }

    void Assign(T* target)
    {
        ptr_ = target;
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else if (target) {
            object = dynamic_cast<const Object*>(target);
        }
        slot_ = object ? object->slotIndex() : 0;
        generation_ = object ? object->slotGeneration() : 0;
        if (!object) ptr_ = nullptr;
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    T* ptr_ = nullptr;
};

// The targets of the handles that are still alive, in their order.
template <class T>
std::vector<T*> LiveTargets(const std::vector<Handle<T>>& handles)
{
    std::vector<T*> out;
    for (const Handle<T>& handle : handles)
        if (T* target = handle.Get()) out.push_back(target);
    return out;
}
