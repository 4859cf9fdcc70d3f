#pragma once

// The one place where a component type or a plain record says what content may set on it: its
// authored fields, its bindable operations and its checks. A type writes
//   static void Describe(FieldTable<LevelData>& t)
//   {
//       t.Base<GameLayerObject>();                       // the base class's fields and operations
//       t.Field("levelNum", &LevelData::levelNum);
//       t.Method("LevelButtonClicked", &LevelData::LevelButtonClicked);
//       t.Validate([](const LevelData& c, ContentReport& report) { ... });
//   }
// A base class may describe itself for every derived class at once with
//   template <class D> static void Describe(FieldTable<D>& t)
// or for itself only (FieldTable<Base>&); Base<B>() takes either. Records are described the same way
// and read from JSON objects. Components register with HUSH_REGISTER_COMPONENT (ComponentRegistry.h),
// which calls Describe once; a record's table is built on first use and kept for the run.

#include "platform/content/FieldCodec.h"
#include "platform/content/FieldRange.h"
#include "platform/content/TypeDescription.h"
#include "platform/log/Console.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// How a bindable operation's argument is read from content and handed to the operation.
template <class A>
struct BindingArgTraits {
    static_assert(kNoContentReader<A>,
                  "a bindable operation takes int, float, bool, std::string, a registered enum, GameObject* or a "
                  "component (or interface) pointer");
};

template <>
struct BindingArgTraits<int> {
    static constexpr BindingArgKind kind = BindingArgKind::Int;
    static std::string Label() { return "int"; }
    static void Read(const nlohmann::json& v, ReadContext& c, BindingArg& out)
    {
        int x = 0;
        ReadValue(v, x, c);
        out = x;
    }
    static int From(const BindingArg& a)
    {
        const int* v = std::get_if<int>(&a);
        return v ? *v : 0;
    }
};

template <>
struct BindingArgTraits<float> {
    static constexpr BindingArgKind kind = BindingArgKind::Float;
    static std::string Label() { return "float"; }
    static void Read(const nlohmann::json& v, ReadContext& c, BindingArg& out)
    {
        float x = 0;
        ReadValue(v, x, c);
        out = x;
    }
    static float From(const BindingArg& a)
    {
        const float* v = std::get_if<float>(&a);
        return v ? *v : 0.0f;
    }
};

template <>
struct BindingArgTraits<bool> {
    static constexpr BindingArgKind kind = BindingArgKind::Bool;
    static std::string Label() { return "bool"; }
    static void Read(const nlohmann::json& v, ReadContext& c, BindingArg& out)
    {
        bool x = false;
        ReadValue(v, x, c);
        out = x;
    }
    static bool From(const BindingArg& a)
    {
        const bool* v = std::get_if<bool>(&a);
        return v && *v;
    }
};

template <>
struct BindingArgTraits<std::string> {
    static constexpr BindingArgKind kind = BindingArgKind::String;
    static std::string Label() { return "string"; }
    static void Read(const nlohmann::json& v, ReadContext& c, BindingArg& out)
    {
        std::string x;
        ReadValue(v, x, c);
        out = std::move(x);
    }
    static std::string From(const BindingArg& a)
    {
        const std::string* v = std::get_if<std::string>(&a);
        return v ? *v : std::string();
    }
};

template <class E>
    requires std::is_enum_v<E>
struct BindingArgTraits<E> {
    static constexpr BindingArgKind kind = BindingArgKind::Enum;
    static std::string Label() { return TypeLabel<E>(); }
    static void Read(const nlohmann::json& v, ReadContext& c, BindingArg& out)
    {
        E x{};
        ReadValue(v, x, c);
        out = static_cast<int>(x);
    }
    static E From(const BindingArg& a)
    {
        const int* v = std::get_if<int>(&a);
        return static_cast<E>(v ? *v : 0);
    }
};

// GameObject* and pointers to components or interfaces: the argument is a reference.
template <class P>
    requires std::is_polymorphic_v<P>
struct BindingArgTraits<P*> {
    static constexpr BindingArgKind kind = std::is_same_v<P, GameObject> ? BindingArgKind::Object : BindingArgKind::Component;
    static std::string Label() { return ReadableTypeName(typeid(P)); }
    static void Read(const nlohmann::json& v, ReadContext& c, BindingArg& out)
    {
        out = Handle<Object>();
        ObjectRef ref;
        bool isNull = false;
        if (!c.ReadRef(v, ref, isNull) || isNull) return;
        BindingArg* slot = &out;
        c.DeferReference(std::move(ref), [slot](GameObject& target, const ObjectRef& r) {
            if constexpr (std::is_same_v<P, GameObject>) {
                *slot = Handle<Object>(&target);
                return std::string();
            } else {
                Component* found = nullptr;
                std::string problem = FindReferencedComponent(
                    target, r, typeid(P), [](Component* comp) { return dynamic_cast<P*>(comp) != nullptr; }, found);
                if (problem.empty()) *slot = Handle<Object>(found);
                return problem;
            }
        });
    }
    static P* From(const BindingArg& a)
    {
        const Handle<Object>* h = std::get_if<Handle<Object>>(&a);
        return h ? dynamic_cast<P*>(h->Get()) : nullptr;
    }
};

template <std::size_t I, class... A>
using BindingArgOf = std::remove_cvref_t<std::tuple_element_t<I, std::tuple<A...>>>;

template <class T>
class FieldTable {
public:
    struct FieldEntry {
        std::string name;
        std::string kind;
        std::function<void(T&, const nlohmann::json&, ReadContext&)> read;
    };
    struct MethodEntry {
        std::string name;
        BindingArgKind argKind = BindingArgKind::None;
        std::string argLabel;
        MethodDescription::ArgReader readArg;
        BindingArgKind arg2Kind = BindingArgKind::None;
        std::string arg2Label;
        MethodDescription::ArgReader readArg2;
        std::function<void(T&, const BindingArg&, const BindingArg&)> invoke;
    };
    using Check = std::function<void(const T&, ContentReport&)>;

    // An authored field; member may belong to a base class of T.
    template <class M, class B>
    void Field(std::string name, M B::*member)
    {
        static_assert(std::is_base_of_v<B, T>, "the field must belong to the described type or a base of it");
        static_assert(!std::is_function_v<M>, "Field takes a data member; operations are registered with Method");
        AddField({std::move(name), TypeLabel<M>(), [member](T& target, const nlohmann::json& value, ReadContext& context) {
                      ReadValue(value, static_cast<B&>(target).*member, context);
                  }});
    }

    // An authored field whose numbers must lie in range (FieldRange.h): a value outside it is a
    // content error at the field.
    template <class M, class B>
    void Field(std::string name, M B::*member, const FieldRange& range)
    {
        static_assert(std::is_base_of_v<B, T>, "the field must belong to the described type or a base of it");
        AddField({std::move(name), TypeLabel<M>(),
                  [member, range](T& target, const nlohmann::json& value, ReadContext& context) {
                      M& slot = static_cast<B&>(target).*member;
                      const std::size_t errorsBefore = context.report().count();
                      ReadValue(value, slot, context);
                      if (context.report().count() == errorsBefore) CheckRange(slot, range, context);
                  }});
    }

    // Everything the base class B describes.
    template <class B>
    void Base()
    {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base takes a base class of the described type");
        if constexpr (requires(FieldTable<T>& t) { B::Describe(t); }) {
            B::Describe(*this);
        } else {
            FieldTable<B> base;
            B::Describe(base);
            Adopt(base);
        }
    }

    // A bindable operation taking no argument, one or two (see BindingArgTraits); any result is
    // ignored.
    template <class B, class R, class... A>
    void Method(std::string name, R (B::*fn)(A...))
    {
        AddMethodOf<B, A...>(std::move(name), [fn](B& b, auto&&... args) { (b.*fn)(std::forward<decltype(args)>(args)...); });
    }
    template <class B, class R, class... A>
    void Method(std::string name, R (B::*fn)(A...) const)
    {
        AddMethodOf<B, A...>(std::move(name), [fn](B& b, auto&&... args) { (b.*fn)(std::forward<decltype(args)>(args)...); });
    }

    // A check run after the scene's references are resolved, before any Awake. It reports problems
    // with report.Error(field, what).
    void Validate(Check check) { checks_.push_back(std::move(check)); }

    const std::vector<FieldEntry>& fields() const { return fields_; }
    const std::vector<MethodEntry>& methods() const { return methods_; }
    const std::vector<Check>& checks() const { return checks_; }
    const FieldEntry* FindField(std::string_view name) const
    {
        for (const auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    std::vector<std::string> FieldNames() const
    {
        std::vector<std::string> out;
        for (const auto& f : fields_) out.push_back(f.name);
        return out;
    }

    // Queues the checks for one read value of T (the value must stay where it is until the load ends).
    void QueueChecks(const T& target, ReadContext& context) const
    {
        for (const Check& check : checks_)
            context.DeferCheck([&target, check](ContentReport& report) { check(target, report); });
    }

    // The same table with T erased, for the component registry. owner names the type in messages.
    TypeDescription Erase(const std::string& owner) const
    {
        TypeDescription d;
        for (const auto& f : fields_)
            d.fields.push_back({f.name, f.kind, [read = f.read](Object& o, const nlohmann::json& v, ReadContext& c) {
                                    read(static_cast<T&>(o), v, c);
                                }});
        for (const auto& m : methods_)
            d.methods.push_back({owner, m.name, m.argKind, m.argLabel, m.readArg, m.arg2Kind, m.arg2Label, m.readArg2,
                                 [invoke = m.invoke](Object& o, const BindingArg& a, const BindingArg& b) {
                                     invoke(static_cast<T&>(o), a, b);
                                 }});
        for (const auto& check : checks_)
            d.checks.push_back([check](const Object& o, ContentReport& report) { check(static_cast<const T&>(o), report); });
        return d;
    }

private:
    template <class>
    friend class FieldTable;

    void AddField(FieldEntry entry)
    {
        if (FindField(entry.name)) {
            Debug::LogError("Field described twice: " + ReadableTypeName(typeid(T)) + "." + entry.name);
            return;
        }
        fields_.push_back(std::move(entry));
    }
    void AddMethod(MethodEntry entry)
    {
        for (const auto& m : methods_)
            if (m.name == entry.name) {
                Debug::LogError("Bindable operation described twice: " + ReadableTypeName(typeid(T)) + "." + entry.name);
                return;
            }
        methods_.push_back(std::move(entry));
    }

    template <class B, class... A, class F>
    void AddMethodOf(std::string name, F call)
    {
        static_assert(std::is_base_of_v<B, T>, "the operation must belong to the described type or a base of it");
        static_assert(sizeof...(A) <= 2, "a bindable operation takes at most two arguments");
        MethodEntry m;
        m.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            m.invoke = [call](T& t, const BindingArg&, const BindingArg&) { call(static_cast<B&>(t)); };
        } else {
            using First = BindingArgTraits<BindingArgOf<0, A...>>;
            m.argKind = First::kind;
            m.argLabel = First::Label();
            m.readArg = &First::Read;
            if constexpr (sizeof...(A) == 1) {
                m.invoke = [call](T& t, const BindingArg& a, const BindingArg&) { call(static_cast<B&>(t), First::From(a)); };
            } else {
                using Second = BindingArgTraits<BindingArgOf<1, A...>>;
                m.arg2Kind = Second::kind;
                m.arg2Label = Second::Label();
                m.readArg2 = &Second::Read;
                m.invoke = [call](T& t, const BindingArg& a, const BindingArg& b) {
                    call(static_cast<B&>(t), First::From(a), Second::From(b));
                };
            }
        }
        AddMethod(std::move(m));
    }

    template <class B>
    void Adopt(const FieldTable<B>& base)
    {
        for (const auto& f : base.fields_)
            AddField({f.name, f.kind, [read = f.read](T& t, const nlohmann::json& v, ReadContext& c) { read(static_cast<B&>(t), v, c); }});
        for (const auto& m : base.methods_)
            AddMethod({m.name, m.argKind, m.argLabel, m.readArg, m.arg2Kind, m.arg2Label, m.readArg2,
                       [invoke = m.invoke](T& t, const BindingArg& a, const BindingArg& b) { invoke(static_cast<B&>(t), a, b); }});
        for (const auto& check : base.checks_)
            checks_.push_back([check](const T& t, ContentReport& report) { check(static_cast<const B&>(t), report); });
    }

    std::vector<FieldEntry> fields_;
    std::vector<MethodEntry> methods_;
    std::vector<Check> checks_;
};

// The table of a record type, built on first use.
template <class R>
const FieldTable<R>& RecordTable()
{
    static const FieldTable<R> table = [] {
        FieldTable<R> t;
        R::Describe(t);
        return t;
    }();
    return table;
}

template <class R>
void ReadRecord(const nlohmann::json& value, R& out, ReadContext& context)
{
    const FieldTable<R>& table = RecordTable<R>();
    if (!value.is_object()) {
        context.Error("expected " + TypeLabel<R>() + " as an object of fields, got " + DescribeJson(value));
        return;
    }
    for (const auto& [key, item] : value.items()) {
        auto scope = context.Field(key);
        const auto* field = table.FindField(key);
        if (!field) {
            context.Error("unknown field (" + TypeLabel<R>() + " fields: " + JoinNames(table.FieldNames()) + ")");
            continue;
        }
        field->read(out, item, context);
    }
    table.QueueChecks(out, context);
}

// The authored field names of a record type, for messages and tools.
template <class R>
std::vector<std::string> RecordFieldNames()
{
    return RecordTable<R>().FieldNames();
}
