/*
 * Maps component types to the names used in messages, with the demangled compiler name for a type
 * that has no entry.
 */
#include "platform/scene/ComponentNames.h"

#include <cxxabi.h>
#include <cstdlib>
#include <map>

namespace {

std::map<std::type_index, std::string>& Names()
{
    // Built on first use, so registrations during static initialisation work in whatever order the
    // source files run.
    static std::map<std::type_index, std::string> names;
    return names;
}

} // namespace

namespace ComponentNames {

void Register(std::type_index type, const std::string& name) { Names()[type] = name; }

std::string Of(const std::type_info& type)
{
    const auto& names = Names();
    if (auto it = names.find(std::type_index(type)); it != names.end()) return it->second;
    int status = 0;
    char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && out ? out : type.name();
    // The demangler's buffer comes from malloc; freeing null after a failure does nothing.
    std::free(out);
    return text;
}

} // namespace ComponentNames
