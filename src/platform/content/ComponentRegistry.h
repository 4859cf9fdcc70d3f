#pragma once

// Every component type that scene files may name registers here, once, next to its class: its
// name, its factory, its authored fields and its bindable operations (its Describe, see
// FieldTable.h). Registration happens during static initialisation through
//   HUSH_REGISTER_COMPONENT(LevelData);            // in LevelData.cpp, registers "LevelData"
// and the entries live for the whole run. Types not registered can still be added from code; their
// TypeName() is then the compiler's name for them.

#include "platform/content/FieldTable.h"
#include "platform/content/TypeDescription.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class Component;

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    // Fields, bindable operations and checks; empty for a type without Describe.
    TypeDescription description;

    std::vector<std::string> FieldNames() const { return description.FieldNames(); }
};

class ComponentRegistry {
public:
    // Registers T under name and, when T has a static Describe(FieldTable<T>&), its fields and
    // operations. A second registration of the same name is a programming error and is reported on
    // the log (the first one stays).
    template <class T>
    static ComponentTypeInfo& Register(const std::string& name)
    {
        std::function<TypeDescription()> describe;
        if constexpr (DescribedRecord<T>) {
            describe = [name] {
                FieldTable<T> table;
                T::Describe(table);
                return table.Erase(name);
            };
        }
        return Add(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); }, describe);
    }
    static const ComponentTypeInfo* Find(const std::string& name);
    static const ComponentTypeInfo* Find(std::type_index type);
    // The registered name of the component's exact class, or its demangled compiler name.
    static std::string NameOf(const Component& component);
    static std::vector<std::string> Names();

private:
    static ComponentTypeInfo& Add(const std::string& name, std::type_index type,
                                  std::function<std::unique_ptr<Component>()> factory,
                                  const std::function<TypeDescription()>& describe);
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) { ComponentRegistry::Register<T>(name); }
};

// Registers a component type under its class name; write it once in the class's .cpp file.
#define HUSH_REGISTER_COMPONENT(T) \
    static const ::ComponentRegistrar<T> HUSH_CONTENT_CONCAT(hushComponentRegistrar_, __LINE__)(#T)
// The same under another name (a class inside a namespace, a name kept from older content).
#define HUSH_REGISTER_COMPONENT_AS(T, name) \
    static const ::ComponentRegistrar<T> HUSH_CONTENT_CONCAT(hushComponentRegistrar_, __LINE__)(name)
