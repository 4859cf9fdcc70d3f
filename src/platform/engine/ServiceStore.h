#pragma once

// The engine's table of process-wide instances. Game code keeps its managers here (and the engine
// its own, such as the settings store and the state dump's providers) instead of in statics, so a
// fresh engine starts with none and every test starts clean. Get makes an instance of a type,
// default-constructed, on first use; the store owns it and destroys every instance, the newest
// first, when it is cleared or ends (the engine clears it after its last scene has unloaded).
// One instance per type.

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

class ServiceStore {
public:
    ServiceStore() = default;
    ~ServiceStore() { Clear(); }
    ServiceStore(const ServiceStore&) = delete;
    ServiceStore& operator=(const ServiceStore&) = delete;

    // The instance of T, made on first use. T's constructor may Get other services (those are made
    // first, so they end after T); it must not ask for T itself.
    template <class T>
    T& Get()
    {
        if (T* found = Find<T>()) return *found;
        // Made before it is entered: a constructor that asks for other services enters them first.
        Instance made(new T(), &Delete<T>);
        T* raw = static_cast<T*>(made.get());
        entries_.reserve(entries_.size() + 1);
        entries_.push_back({typeid(T), std::move(made)});
        return *raw;
    }

    // The instance of T, or null when none was made (or it has already ended).
    template <class T>
    T* Find() const
    {
        for (const Entry& e : entries_)
            if (e.type == typeid(T)) return static_cast<T*>(e.instance.get());
        return nullptr;
    }

    // Destroys every instance, the newest first. An instance that ends may still Find those made
    // before it.
    void Clear()
    {
        while (!entries_.empty()) {
            Instance last = std::move(entries_.back().instance);
            entries_.pop_back();
            last.reset();
        }
    }

    std::size_t size() const { return entries_.size(); }

private:
    using Instance = std::unique_ptr<void, void (*)(void*)>;
    template <class T>
    static void Delete(void* p)
    {
        delete static_cast<T*>(p);
    }
    struct Entry {
        std::type_index type;
        Instance instance;
    };
    std::vector<Entry> entries_; // in order of creation
};
