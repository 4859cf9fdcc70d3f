#pragma once

// The names component types go by in messages (Component::TypeName). The content registry
// (platform/content/ComponentRegistry.h) enters every type it registers; a type that never
// registered goes by its compiler name. Entries are made during static initialisation and last for
// the whole run.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace ComponentNames {

// Enters (or replaces) the name of a type.
void Register(std::type_index type, const std::string& name);
// The entered name of the type, else its demangled compiler name.
std::string Of(const std::type_info& type);

} // namespace ComponentNames
