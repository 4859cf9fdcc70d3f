#pragma once

// Reading authored field values from JSON into C++ values, one generic entry point for every kind
// a field may have: bool, whole numbers, float, double, string, registered enums (by name or
// number), Vector2 / Vector3 / Vector2Int, Color, Rect, Bounds, asset references, bindings, handles
// to objects and to components (or interfaces), std::optional and std::vector of any of these, and
// records that describe their fields with a static Describe. A value of the wrong kind is reported
// through the ReadContext and leaves the field as it was; nothing here throws on bad content.
//
// Other types may teach the loader their form by specialising ContentCodec<V> with
//   static void Read(const nlohmann::json&, V&, ReadContext&);  static std::string Label();

#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/Binding.h"
#include "platform/content/EnumTable.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeDescription.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

template <class T>
class FieldTable;

// The extension point for types the loader does not know (see the header comment).
template <class V>
struct ContentCodec {};

// A record (or component) type that lists its authored fields.
template <class V>
concept DescribedRecord = requires(FieldTable<V>& table) { V::Describe(table); };

template <class V>
struct IsStdVector : std::false_type {};
template <class V, class A>
struct IsStdVector<std::vector<V, A>> : std::true_type {};
template <class V>
struct IsStdOptional : std::false_type {};
template <class V>
struct IsStdOptional<std::optional<V>> : std::true_type {};
template <class V>
struct IsHandle : std::false_type {};
template <class V>
struct IsHandle<Handle<V>> : std::true_type {
    using Target = V;
};
template <class>
inline constexpr bool kNoContentReader = false;

// The longest list a field may hold; a file cannot make the game reserve more than this.
inline constexpr std::size_t kMaxContentListItems = 100000;

// The readers for the fixed kinds. Each reports its own errors and leaves out untouched on error.
void ReadBool(const nlohmann::json& value, bool& out, ReadContext& context);
bool ReadInteger(const nlohmann::json& value, long long min, long long max, long long& out, ReadContext& context);
void ReadFloat(const nlohmann::json& value, float& out, ReadContext& context);
void ReadDouble(const nlohmann::json& value, double& out, ReadContext& context);
void ReadString(const nlohmann::json& value, std::string& out, ReadContext& context);
bool ReadEnumValue(const nlohmann::json& value, const EnumNames& names, long long min, long long max, long long& out,
                   ReadContext& context);
void ReadVector2(const nlohmann::json& value, Vector2& out, ReadContext& context);
// [x, y] or [x, y, z]; z is 0 when left out.
void ReadVector3(const nlohmann::json& value, Vector3& out, ReadContext& context);
void ReadVector2Int(const nlohmann::json& value, Vector2Int& out, ReadContext& context);
// [r, g, b], [r, g, b, a] in 0..1, "#RRGGBB" or "#RRGGBBAA".
void ReadColor(const nlohmann::json& value, Color& out, ReadContext& context);
// [x, y, width, height].
void ReadRect(const nlohmann::json& value, Rect& out, ReadContext& context);
// {"center": [x, y, z], "size": [x, y, z]}.
void ReadBounds(const nlohmann::json& value, Bounds& out, ReadContext& context);
// A content-relative path, or null for none.
void ReadAssetRef(const nlohmann::json& value, AssetRef& out, ReadContext& context);

template <class V>
void ReadValue(const nlohmann::json& value, V& out, ReadContext& context);
// Defined with FieldTable.
template <class R>
void ReadRecord(const nlohmann::json& value, R& out, ReadContext& context);

// The kind of a field for messages and tools: "int", "list of Vector3", "reference to Door".
template <class V>
std::string TypeLabel()
{
    if constexpr (requires { ContentCodec<V>::Label(); }) return ContentCodec<V>::Label();
    else if constexpr (std::is_same_v<V, bool>) return "bool";
    else if constexpr (std::is_same_v<V, int>) return "int";
    else if constexpr (std::is_integral_v<V>) return "whole number";
    else if constexpr (std::is_same_v<V, float>) return "float";
    else if constexpr (std::is_same_v<V, double>) return "double";
    else if constexpr (std::is_same_v<V, std::string>) return "string";
    else if constexpr (std::is_enum_v<V>) {
        const EnumNames& names = EnumNamesOf<V>();
        return names.registered ? names.typeName : ReadableTypeName(typeid(V));
    } else if constexpr (std::is_base_of_v<AssetRef, V>) return V().kindName();
    else if constexpr (std::is_same_v<V, Binding>) return "binding";
    else if constexpr (IsHandle<V>::value) return "reference to " + ReadableTypeName(typeid(typename IsHandle<V>::Target));
    else if constexpr (IsStdOptional<V>::value) return "optional " + TypeLabel<typename V::value_type>();
    else if constexpr (IsStdVector<V>::value) return "list of " + TypeLabel<typename V::value_type>();
    else return ReadableTypeName(typeid(V));
}

template <class T>
void ReadHandle(const nlohmann::json& value, Handle<T>& out, ReadContext& context)
{
    out.Reset();
    ObjectRef ref;
    bool isNull = false;
    if (!context.ReadRef(value, ref, isNull) || isNull) return;
    Handle<T>* slot = &out;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (!ref.type.empty()) {
            context.Error("a reference to an object takes no \"type\"");
            return;
        }
        context.DeferReference(std::move(ref), [slot](GameObject& target, const ObjectRef&) {
            *slot = &target;
            return std::string();
        });
    } else {
        context.DeferReference(std::move(ref), [slot](GameObject& target, const ObjectRef& r) {
            Component* found = nullptr;
            std::string problem = FindReferencedComponent(
                target, r, typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, found);
            if (problem.empty()) *slot = dynamic_cast<T*>(found);
            return problem;
        });
    }
}

template <class V>
void ReadList(const nlohmann::json& value, std::vector<V>& out, ReadContext& context)
{
    if (!value.is_array()) {
        context.Error("expected a list, got " + DescribeJson(value));
        return;
    }
    if (value.size() > kMaxContentListItems) {
        context.Error("a list of " + std::to_string(value.size()) + " items is over the limit of " +
                      std::to_string(kMaxContentListItems));
        return;
    }
    out.clear();
    // Elements are read in place and the list is not touched again: references and checks that
    // wait for the end of the load keep pointing at the right element.
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = context.Index(i);
        if constexpr (std::is_same_v<V, bool>) {
            bool flag = false;
            ReadBool(value[i], flag, context);
            out[i] = flag;
        } else {
            ReadValue(value[i], out[i], context);
        }
    }
}

template <class V>
void ReadValue(const nlohmann::json& value, V& out, ReadContext& context)
{
    if constexpr (requires { ContentCodec<V>::Read(value, out, context); }) {
        ContentCodec<V>::Read(value, out, context);
    } else if constexpr (std::is_same_v<V, bool>) {
        ReadBool(value, out, context);
    } else if constexpr (std::is_integral_v<V>) {
        constexpr long long kMax = std::numeric_limits<V>::max() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                       ? std::numeric_limits<long long>::max()
                                       : static_cast<long long>(std::numeric_limits<V>::max());
        long long v = 0;
        if (ReadInteger(value, static_cast<long long>(std::numeric_limits<V>::min()), kMax, v, context))
            out = static_cast<V>(v);
    } else if constexpr (std::is_same_v<V, float>) {
        ReadFloat(value, out, context);
    } else if constexpr (std::is_same_v<V, double>) {
        ReadDouble(value, out, context);
    } else if constexpr (std::is_same_v<V, std::string>) {
        ReadString(value, out, context);
    } else if constexpr (std::is_enum_v<V>) {
        using U = std::underlying_type_t<V>;
        constexpr long long kMax = std::numeric_limits<U>::max() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                       ? std::numeric_limits<long long>::max()
                                       : static_cast<long long>(std::numeric_limits<U>::max());
        long long v = 0;
        if (ReadEnumValue(value, EnumNamesOf<V>(), static_cast<long long>(std::numeric_limits<U>::min()), kMax, v, context))
            out = static_cast<V>(v);
    } else if constexpr (std::is_same_v<V, Vector2>) {
        ReadVector2(value, out, context);
    } else if constexpr (std::is_same_v<V, Vector3>) {
        ReadVector3(value, out, context);
    } else if constexpr (std::is_same_v<V, Vector2Int>) {
        ReadVector2Int(value, out, context);
    } else if constexpr (std::is_same_v<V, Color>) {
        ReadColor(value, out, context);
    } else if constexpr (std::is_same_v<V, Rect>) {
        ReadRect(value, out, context);
    } else if constexpr (std::is_same_v<V, Bounds>) {
        ReadBounds(value, out, context);
    } else if constexpr (std::is_base_of_v<AssetRef, V>) {
        ReadAssetRef(value, out, context);
    } else if constexpr (std::is_same_v<V, Binding>) {
        ReadBinding(value, out, context);
    } else if constexpr (IsHandle<V>::value) {
        ReadHandle(value, out, context);
    } else if constexpr (IsStdOptional<V>::value) {
        if (value.is_null()) {
            out.reset();
        } else {
            out.emplace();
            ReadValue(value, *out, context);
        }
    } else if constexpr (IsStdVector<V>::value) {
        ReadList(value, out, context);
    } else if constexpr (DescribedRecord<V>) {
        ReadRecord(value, out, context);
    } else {
        static_assert(kNoContentReader<V>,
                      "this field type has no content reader: give it a static Describe or a ContentCodec");
    }
}
