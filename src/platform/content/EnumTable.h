#pragma once

// Names for the members of an enum, so scene files can write "Locked" where the code has
// PlayState::Locked and log texts can print member names. Each enum registers once, next to its
// definition's .cpp file:
//   HUSH_REGISTER_ENUM(PlayState, {{"Locked", PlayState::Locked}, {"Open", PlayState::Open}});
// The table lives for the whole run; it is filled during static initialisation.

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

struct EnumNames {
    std::string typeName;
    std::vector<std::pair<std::string, long long>> members; // in registration order
    bool registered = false;

    // The member with that name; false when there is none.
    bool Find(std::string_view name, long long& value) const;
    // The first name of that value, or null.
    const std::string* NameOf(long long value) const;
    bool HasValue(long long value) const { return NameOf(value) != nullptr; }
    // "Locked, Open, Done", for messages.
    std::string List() const;
};

template <class E>
EnumNames& EnumNamesOf()
{
    static_assert(std::is_enum_v<E>);
    static EnumNames names;
    return names;
}

template <class E>
struct EnumRegistrar {
    EnumRegistrar(const char* typeName, std::initializer_list<std::pair<const char*, E>> members)
    {
        EnumNames& names = EnumNamesOf<E>();
        names.typeName = typeName;
        names.registered = true;
        for (const auto& [name, value] : members) names.members.emplace_back(name, static_cast<long long>(value));
    }
};

// The member's registered name, or its number when it has none.
template <class E>
std::string EnumToString(E value)
{
    const long long v = static_cast<long long>(value);
    const std::string* name = EnumNamesOf<E>().NameOf(v);
    return name ? *name : std::to_string(v);
}

// The member with that name; false (out untouched) when there is none.
template <class E>
bool EnumFromString(std::string_view name, E& out)
{
    long long v = 0;
    if (!EnumNamesOf<E>().Find(name, v)) return false;
    out = static_cast<E>(v);
    return true;
}

#define HUSH_CONTENT_CONCAT_INNER(a, b) a##b
#define HUSH_CONTENT_CONCAT(a, b) HUSH_CONTENT_CONCAT_INNER(a, b)

#define HUSH_REGISTER_ENUM(E, ...) \
    static const ::EnumRegistrar<E> HUSH_CONTENT_CONCAT(hushEnumRegistrar_, __LINE__)(#E, __VA_ARGS__)
