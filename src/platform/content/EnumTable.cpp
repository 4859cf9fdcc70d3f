/*
 * Looks enum members up by scanning the registration list in order, so the first match wins.
 */
#include "platform/content/EnumTable.h"

bool EnumNames::Find(std::string_view name, long long& value) const
{
    for (const auto& [n, v] : members)
        if (n == name) {
            value = v;
            return true;
        }
    return false;
}

// The pointer refers into members and stays valid only while that list is unchanged.
const std::string* EnumNames::NameOf(long long value) const
{
    for (const auto& [n, v] : members)
        if (v == value) return &n;
    return nullptr;
}

std::string EnumNames::List() const
{
    std::string text;
    for (const auto& [n, v] : members) text += (text.empty() ? "" : ", ") + n;
    return text;
}
