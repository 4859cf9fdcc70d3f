/*
 * Holds the process-wide table of track types, the typed reader for clip params and the
 * index-checked look-ups that mixers use. Each Read passes Find a test for its kind of value; Find
 * notes the key and returns the value only if the test passes, so otherwise the caller's variable
 * stays untouched. Problems gather in the reader, and Finish adds the keys that were not asked
 * for, so it belongs after the last Read.
 */
#include "platform/timeline/TimelineTrackRegistry.h"

#include "platform/log/Console.h"

#include <cmath>
#include <limits>
#include <map>

namespace {

std::map<std::string, TimelineTrackType, std::less<>>& Types()
{
    // Created on the first call, so registrars in other source files can add types during static
    // initialisation whatever order those files are initialised in.
    static std::map<std::string, TimelineTrackType, std::less<>> types;
    return types;
}

std::string Describe(const nlohmann::json& v)
{
    if (v.is_string()) return "the text \"" + v.get<std::string>() + "\"";
    return std::string("a ") + v.type_name() + " " + v.dump();
}

} // namespace

// Only a reference is kept, so the JSON must outlive the reader.
TimelineParams::TimelineParams(const nlohmann::json& params) : params_(params) {}

const nlohmann::json* TimelineParams::Find(std::string_view key, const char* expected, bool (*fits)(const nlohmann::json&))
{
    // Noted before any check, so a key with a value of the wrong kind is reported once and not
    // again as unknown.
    seen_.emplace(key);
    // Params that are not an object, such as null, read as if every key were missing.
    if (!params_.is_object()) return nullptr;
    const auto it = params_.find(key);
    if (it == params_.end()) return nullptr;
    if (!fits(*it)) {
        Problem(key, std::string("expected ") + expected + ", got " + Describe(*it));
        return nullptr;
    }
    return &*it;
}

void TimelineParams::Read(std::string_view key, float& out)
{
    // 1e39 is finite as a double but above the float maximum, so it is reported rather than
    // converted.
    const auto fits = [](const nlohmann::json& j) {
        return j.is_number() && std::isfinite(j.get<double>()) &&
               std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
    };
    if (const auto* v = Find(key, "a number in the float range", fits)) out = v->get<float>();
}

void TimelineParams::Read(std::string_view key, int& out)
{
    // JSON keeps 3.0 as a floating-point number, so it is refused, as is 3000000000, which does
    // not fit an int.
    const auto whole = [](const nlohmann::json& j) {
        return j.is_number_integer() && j.get<long long>() >= std::numeric_limits<int>::min() &&
               j.get<long long>() <= std::numeric_limits<int>::max();
    };
    if (const auto* v = Find(key, "a whole number", whole)) out = v->get<int>();
}

void TimelineParams::Read(std::string_view key, bool& out)
{
    if (const auto* v = Find(key, "true or false", [](const nlohmann::json& j) { return j.is_boolean(); }))
        out = v->get<bool>();
}

void TimelineParams::Read(std::string_view key, std::string& out)
{
    if (const auto* v = Find(key, "a text", [](const nlohmann::json& j) { return j.is_string(); }))
        out = v->get<std::string>();
}

namespace {

// A list of count numbers, count within min..max, each finite and in the float range.
bool NumberList(const nlohmann::json& j, std::size_t min, std::size_t max)
{
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    // The kind is tested first because get<double> throws on an element that is not a number.
    for (const auto& v : j)
        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > std::numeric_limits<float>::max())
            return false;
    return true;
}

} // namespace

void TimelineParams::Read(std::string_view key, Vector3& out)
{
    const auto fits = [](const nlohmann::json& j) { return NumberList(j, 2, 3); };
    if (const auto* v = Find(key, "a list [x, y] or [x, y, z] of numbers", fits))
        out = Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), v->size() > 2 ? (*v)[2].get<float>() : 0.0f);
}

void TimelineParams::Read(std::string_view key, Color& out)
{
    const auto fits = [](const nlohmann::json& j) {
        // Has to come first: it proves that every element is a number before the loop reads them.
        if (!NumberList(j, 3, 4)) return false;
        for (const auto& c : j)
            if (c.get<double>() < 0.0 || c.get<double>() > 1.0) return false;
        return true;
    };
    if (const auto* v = Find(key, "a colour [r, g, b] or [r, g, b, a] of numbers 0..1", fits))
        out = Color((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() > 3 ? (*v)[3].get<float>() : 1.0f);
}

void TimelineParams::Problem(std::string_view key, std::string_view what)
{
    problems_.push_back("params." + std::string(key) + ": " + std::string(what));
}

std::vector<std::string> TimelineParams::Finish() const
{
    // Works on a copy, so calling it twice does not double the unknown keys. With {"speed": 2,
    // "sped": 3} and only speed read, it adds "params.sped: unknown parameter".
    std::vector<std::string> out = problems_;
    if (params_.is_object())
        for (auto it = params_.begin(); it != params_.end(); ++it)
            if (!seen_.contains(it.key())) out.push_back("params." + it.key() + ": unknown parameter");
    return out;
}

float TrackPlayable::GetInputWeight(int index) const
{
    return index >= 0 && index < inputCount() ? inputs[index].weight : 0.0f;
}

bool TrackPlayable::IsInputActive(int index) const
{
    return index >= 0 && index < inputCount() && inputs[index].active;
}

TimelineBehaviour* TrackPlayable::GetInputBehaviour(int index) const
{
    // Null means either an index out of range or a track type without a behaviour, so a mixer has
    // to check before use.
    return index >= 0 && index < inputCount() ? inputs[index].behaviour : nullptr;
}

const TimelineClip* TrackPlayable::GetInputClip(int index) const
{
    return index >= 0 && index < inputCount() ? inputs[index].clip : nullptr;
}

void TimelineTrackRegistry::Register(TimelineTrackType type)
{
    auto& types = Types();
    if (types.contains(type.name)) {
        Console::LogError("Timeline", "timeline track type '" + type.name + "' is registered twice");
        return;
    }
    // The key needs its own copy, since moving type into the entry takes type.name along.
    std::string name = type.name;
    types.emplace(std::move(name), std::move(type));
}

const TimelineTrackType* TimelineTrackRegistry::Find(std::string_view name)
{
    const auto& types = Types();
    const auto it = types.find(name);
    // Map entries do not move when others are added, so the pointer stays valid while later types
    // register.
    return it == types.end() ? nullptr : &it->second;
}

std::vector<std::string> TimelineTrackRegistry::Names()
{
    std::vector<std::string> out;
    for (const auto& [name, type] : Types()) out.push_back(name);
    return out;
}
