/*
 * Keeps one entry for each registered component type and finds it by name or by class. Add fills
 * both maps with the same entry, and nothing here removes one, so pointers returned by Find stay
 * valid while the registry exists.
 */
#include "platform/content/ComponentRegistry.h"

#include "platform/log/Console.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentNames.h"

#include <map>

namespace {

// byName owns the entries and byType only points at them; an entry's address does not change as
// the maps grow.
struct RegistryState {
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>> byName;
    std::map<std::type_index, ComponentTypeInfo*> byType;
};

RegistryState& State()
{
    // Created on first use, because registrars in other source files may run before a
    // namespace-scope object here would be constructed.
    static RegistryState state;
    return state;
}

} // namespace

ComponentTypeInfo& ComponentRegistry::Add(const std::string& name, std::type_index type,
                                          std::function<std::unique_ptr<Component>()> factory,
                                          const std::function<TypeDescription()>& describe)
{
    RegistryState& s = State();
    auto it = s.byName.find(name);
    if (it != s.byName.end()) {
        Debug::LogError("Component type registered twice: " + name);
        return *it->second;
    }
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = name;
    info->type = type;
    info->factory = std::move(factory);
    if (describe) info->description = describe();
    ComponentTypeInfo& ref = *info;
    // The pointer must be taken before the next line moves info away and leaves it null.
    s.byType[type] = info.get();
    s.byName[name] = std::move(info);
    ComponentNames::Register(type, name);
    return ref;
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name)
{
    auto& s = State();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type)
{
    auto& s = State();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(const Component& component) { return ComponentNames::Of(typeid(component)); }

std::vector<std::string> ComponentRegistry::Names()
{
    std::vector<std::string> out;
    for (const auto& [name, info] : State().byName) out.push_back(name);
    return out;
}
