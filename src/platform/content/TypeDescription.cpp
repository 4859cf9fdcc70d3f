/*
 * Looks up a type's authored fields and operations by name, and turns types and name lists into
 * text for messages. The lookups scan in order, so of two equal names the first is found, and the
 * pointers they return stay valid only while the description's vectors are unchanged.
 */
#include "platform/content/TypeDescription.h"

#include "platform/content/ComponentRegistry.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeindex>

const FieldDescription* TypeDescription::FindField(std::string_view name) const
{
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodDescription* TypeDescription::FindMethod(std::string_view name) const
{
    for (const auto& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

std::vector<std::string> TypeDescription::FieldNames() const
{
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.name);
    return out;
}

std::vector<std::string> TypeDescription::MethodNames() const
{
    std::vector<std::string> out;
    for (const auto& m : methods) out.push_back(m.name);
    return out;
}

std::string ReadableTypeName(const std::type_info& type)
{
    if (const ComponentTypeInfo* info = ComponentRegistry::Find(std::type_index(type))) return info->name;
    int status = 0;
    // The demangled text comes from malloc, so it is copied and then freed; on failure the raw
    // name is used and free gets null.
    char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && out ? out : type.name();
    std::free(out);
    for (const std::string noise : {"(anonymous namespace)::", "std::__cxx11::"}) {
        for (auto at = text.find(noise); at != std::string::npos; at = text.find(noise)) text.erase(at, noise.size());
    }
    return text;
}

std::string JoinNames(const std::vector<std::string>& names)
{
    // Thirteen names give the first twelve, then ", ..."; an empty list gives an empty text.
    constexpr std::size_t kShown = 12;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > kShown) text += ", ...";
    return text;
}
