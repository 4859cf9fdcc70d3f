#pragma once

// Lists the fields of a save record that a JSON object does not give: a missing key, or a value the
// tolerant reader would refuse (and so leave the field at its starting value). It walks the
// record's own Visit, so it knows the same keys and kinds as the reader. Only the kind of an array
// or a nested record is asked; what they hold is for their own records to say.

#include "platform/json/JsonRecord.h"

#include <string>
#include <string_view>
#include <vector>

class UnreadFieldList {
public:
    // object may be any JSON value; one that is not an object gives none of the fields.
    explicit UnreadFieldList(const nlohmann::json& object) : object_(object) {}

    // The fields of a record of type R that object does not give, in visit order.
    template <class R>
    static std::vector<std::string> Of(const nlohmann::json& object)
    {
        UnreadFieldList list(object);
        R probe{};
        probe.Visit(list);
        return std::move(list.fields_);
    }

    template <class T>
    void operator()(std::string_view key, const T&)
    {
        if (!Given<T>(key)) fields_.emplace_back(key);
    }

private:
    template <class T>
    bool Given(std::string_view key) const
    {
        if (!object_.is_object()) return false;
        const auto it = object_.find(key);
        if (it == object_.end()) return false;
        if constexpr (JsonRecordTraits::IsVector<T>::value) return it->is_array();
        else if constexpr (JsonRecordType<T> || JsonRecordTraits::IsUniquePtr<T>::value) return it->is_object();
        else {
            JsonRecordReader reader(object_);
            T value{};
            reader.Read(*it, value);
            return reader.warnings().empty();
        }
    }

    const nlohmann::json& object_;
    std::vector<std::string> fields_;
};
