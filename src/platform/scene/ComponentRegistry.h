#pragma once

// Every component type that scene files may name registers here, once, next to its class: its
// name, its factory, its authored fields and its bindable operations. Types not registered can
// still be added from code; their TypeName() is then the compiler's name for them.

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
};

class ComponentRegistry {
public:
    // Registers T under name; a second registration of the same name is a programming error and
    // is reported on the log (the first one stays).
    template <class T>
    static ComponentTypeInfo& Register(const std::string& name)
    {
        return Add(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    static const ComponentTypeInfo* Find(const std::string& name);
    static const ComponentTypeInfo* Find(std::type_index type);
    // The registered name of the component's exact class, or its demangled compiler name.
    static std::string NameOf(const Component& component);
    static std::vector<std::string> Names();

private:
    static ComponentTypeInfo& Add(const std::string& name, std::type_index type,
                                  std::function<std::unique_ptr<Component>()> factory);
};
