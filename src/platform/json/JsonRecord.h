#pragma once

// JSON records: plain data types whose fields are described once, by a Visit routine that both
// the writer and the reader walk, so the two can never drift apart:
//
//     struct LevelRecord {
//         int levelNum = 0;
//         std::vector<SceneRecord> scenes;
//         template <class V> void Visit(V& v) { v("levelNum", levelNum); v("scenes", scenes); }
//     };
//
// Supported field types: bool, integers, enums (as their integer value), float, double,
// std::string, Vector2, Vector3, Vector2Int, Color (as {"x","y"[,"z"]} / {"r","g","b","a"}),
// nested records, std::vector of any of these, and std::unique_ptr<Record> (written as a default
// record when null, always allocated after reading).
//
// Writing keeps the visit order of keys. Reading is tolerant: unknown keys are ignored, a missing
// key leaves the field as it was, a value of the wrong type (or out of the field's range) leaves the
// field as it was and is reported as a warning. A wrong-typed array element stays default so the
// other elements keep their positions. Enum values are not checked against the enumerators.

#include "platform/base/GameError.h"
#include "platform/json/JsonParse.h"
#include "platform/json/JsonWriter.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class JsonRecordWriter;

// A type whose fields are described by Visit.
template <class T>
concept JsonRecordType = std::is_class_v<T> && requires(T& t, JsonRecordWriter& w) { t.Visit(w); };

namespace JsonRecordTraits {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class> inline constexpr bool kUnsupported = false;
} // namespace JsonRecordTraits

// Writes a record's fields through a JsonWriter. Lives for one ToJson call or one enclosing document.
class JsonRecordWriter {
public:
    explicit JsonRecordWriter(JsonWriter& out) : out_(out) {}

    // One field: the key, then the value.
    template <class T>
    void operator()(std::string_view key, const T& value)
    {
        out_.Key(key);
        Write(value);
    }

    // A value without a key (a top-level record, an array element).
    template <class T>
    void Write(const T& value)
    {
        using namespace JsonRecordTraits;
        if constexpr (std::is_same_v<T, bool>) out_.Bool(value);
        else if constexpr (std::is_enum_v<T>) WriteInteger(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_integral_v<T>) WriteInteger(value);
        else if constexpr (std::is_same_v<T, float>) out_.Float(value);
        else if constexpr (std::is_same_v<T, double>) out_.Double(value);
        else if constexpr (std::is_same_v<T, std::string>) out_.String(value);
        else if constexpr (std::is_same_v<T, Vector2>) Object([&] { (*this)("x", value.x); (*this)("y", value.y); });
        else if constexpr (std::is_same_v<T, Vector3>)
            Object([&] { (*this)("x", value.x); (*this)("y", value.y); (*this)("z", value.z); });
        else if constexpr (std::is_same_v<T, Vector2Int>) Object([&] { (*this)("x", value.x); (*this)("y", value.y); });
        else if constexpr (std::is_same_v<T, Color>)
            Object([&] { (*this)("r", value.r); (*this)("g", value.g); (*this)("b", value.b); (*this)("a", value.a); });
        else if constexpr (IsVector<T>::value) {
            out_.BeginArray();
            for (const auto& element : value) Write(static_cast<const typename T::value_type&>(element));
            out_.EndArray();
        } else if constexpr (IsUniquePtr<T>::value) {
            if (value) Write(*value);
            else Write(typename T::element_type{});
        } else if constexpr (JsonRecordType<T>) {
            // Visit is one routine for both directions, so it is not const; the writer only reads.
            Object([&] { const_cast<T&>(value).Visit(*this); });
        } else {
            static_assert(kUnsupported<T>, "field type has no JSON form");
        }
    }

private:
    template <class I>
    void WriteInteger(I value)
    {
        if constexpr (std::is_signed_v<I>) out_.Int(value);
        else out_.UInt(value);
    }
    template <class F>
    void Object(F&& members)
    {
        out_.BeginObject();
        members();
        out_.EndObject();
    }

    JsonWriter& out_;
};

// What a tolerant read passed over: one line per wrong-typed value, with its path ("scenes[2].name").
struct JsonReadReport {
    std::vector<std::string> warnings;
};

struct JsonReadOptions {
    JsonLimits limits;
    // Names the input in errors and warnings, e.g. the file path; may be empty.
    std::string source;
    // Console filter the warnings are logged on.
    std::string logFilter = "Json";
};

// Reads a record's fields from a parsed JSON object. Lives for one FromJson call; the document must
// outlive it.
class JsonRecordReader {
public:
    explicit JsonRecordReader(const nlohmann::json& object) : object_(&object) {}

    // One field: looked up by key in the current object. A missing nested record or unique_ptr is
    // still visited (as an empty object) so that every owner below it is allocated.
    template <class T>
    void operator()(std::string_view key, T& value)
    {
        const auto it = object_->find(key);
        if (it == object_->end()) {
            if constexpr (JsonRecordType<T> || JsonRecordTraits::IsUniquePtr<T>::value) Read(EmptyObject(), value);
            return;
        }
        path_.push_back({key, 0, false});
        Read(*it, value);
        path_.pop_back();
    }

    // A value without a key.
    template <class T>
    void Read(const nlohmann::json& j, T& value)
    {
        using namespace JsonRecordTraits;
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) value = j.get<bool>();
            else Warn("a bool", j);
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (ReadInteger(j, raw)) value = static_cast<T>(raw);
            else Warn("an integer", j);
        } else if constexpr (std::is_integral_v<T>) {
            if (!ReadInteger(j, value)) Warn("an integer in range", j);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!JsonNumberToFloat(j, value)) Warn("a float", j);
        } else if constexpr (std::is_same_v<T, double>) {
            if (j.is_number()) value = j.get<double>();
            else Warn("a number", j);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) value = j.get_ref<const std::string&>();
            else Warn("a string", j);
        } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector2Int>) {
            Object(j, [&] { (*this)("x", value.x); (*this)("y", value.y); });
        } else if constexpr (std::is_same_v<T, Vector3>) {
            Object(j, [&] { (*this)("x", value.x); (*this)("y", value.y); (*this)("z", value.z); });
        } else if constexpr (std::is_same_v<T, Color>) {
            Object(j, [&] { (*this)("r", value.r); (*this)("g", value.g); (*this)("b", value.b); (*this)("a", value.a); });
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) {
                Warn("an array", j);
                return;
            }
            T elements;
            elements.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                path_.push_back({{}, i, true});
                typename T::value_type element{};
                Read(j[i], element);
                elements.push_back(std::move(element));
                path_.pop_back();
            }
            value = std::move(elements);
        } else if constexpr (IsUniquePtr<T>::value) {
            if (!value) value = std::make_unique<typename T::element_type>();
            Read(j, *value);
        } else if constexpr (JsonRecordType<T>) {
            Object(j, [&] { value.Visit(*this); });
        } else {
            static_assert(kUnsupported<T>, "field type has no JSON form");
        }
    }

    const std::vector<std::string>& warnings() const { return warnings_; }

    // Parses text for a record: the limits apply, and the top level must be an object.
    static GameError ParseDocument(std::string_view text, nlohmann::json& out, const JsonReadOptions& options);
    // Logs the warnings on the options' filter and hands them to report (when given).
    void Report(const JsonReadOptions& options, JsonReadReport* report) const;

private:
    struct Step {
        std::string_view key;
        std::size_t index = 0;
        bool isIndex = false;
    };

    template <class I>
    static bool ReadInteger(const nlohmann::json& j, I& out)
    {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (!std::in_range<I>(v)) return false;
            out = static_cast<I>(v);
            return true;
        }
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (!std::in_range<I>(v)) return false;
            out = static_cast<I>(v);
            return true;
        }
        return false;
    }
    template <class F>
    void Object(const nlohmann::json& j, F&& members)
    {
        if (!j.is_object()) {
            Warn("an object", j);
            return;
        }
        const nlohmann::json* outer = object_;
        object_ = &j;
        members();
        object_ = outer;
    }
    static const nlohmann::json& EmptyObject();
    void Warn(const char* expected, const nlohmann::json& found);

    const nlohmann::json* object_;
    std::vector<Step> path_;
    std::vector<std::string> warnings_;
};

// The record as JSON text, compact or indented by four spaces.
template <JsonRecordType R>
std::string ToJson(const R& record, bool pretty = false)
{
    JsonWriter out(pretty);
    JsonRecordWriter(out).Write(record);
    return out.Take();
}

// Reads text into record tolerantly (see above). TooLarge past the limits, Malformed for text that
// is not JSON or not an object at the top; record is untouched on error. Warnings are logged and,
// when report is given, listed there.
template <JsonRecordType R>
GameError FromJson(std::string_view text, R& record, JsonReadReport* report = nullptr, const JsonReadOptions& options = {})
{
    nlohmann::json document;
    if (GameError error = JsonRecordReader::ParseDocument(text, document, options)) return error;
    JsonRecordReader reader(document);
    reader.Read(document, record);
    reader.Report(options, report);
    return {};
}
