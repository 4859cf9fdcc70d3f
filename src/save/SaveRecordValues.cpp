/*
 * Guards the numbers that pass between live objects and save records. The writing side replaces a
 * bad number and carries on, so an array gets its full set of components; the reading side returns
 * false and leaves the output untouched, so the caller keeps the value it had. Nothing is stored
 * between calls, and each refusal is logged with the name the caller passed.
 */
#include "save/SaveRecordValues.h"

#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cmath>

namespace {
constexpr const char* kFilter = "Save";
}

float SaveRecordValues::Finite(float value, const std::string& what)
{
    if (std::isfinite(value)) return value;
    Console::LogError(kFilter, what + " is not a finite number; 0 is saved");
    return 0.0f;
}

std::vector<float> SaveRecordValues::Array(Vector3 value, const std::string& what)
{
    // Components are checked one by one, so one bad number does not cost the others: (1, NaN, 3)
    // gives 1, 0, 3 and one error naming ".y".
    return {Finite(value.x, what + ".x"), Finite(value.y, what + ".y"), Finite(value.z, what + ".z")};
}

std::vector<float> SaveRecordValues::Array(Color value, const std::string& what)
{
    return {Finite(value.r, what + ".r"), Finite(value.g, what + ".g"), Finite(value.b, what + ".b"), Finite(value.a, what + ".a")};
}

bool SaveRecordValues::InRange(int number, int count, const std::string& field)
{
    // The upper bound is exclusive: with count 3, 2 passes while 3 and -1 are refused, and count 0
    // refuses every number.
    if (number >= 0 && number < count) return true;
    Console::LogError(kFilter, field + " " + std::to_string(number) + " is out of range; the field is skipped");
    return false;
}

bool SaveRecordValues::ToVector(const std::vector<float>& values, Vector3& out, const std::string& field)
{
    // The length is checked before the indexing below, which has no bounds check of its own.
    if (values.size() != 3) {
        Console::LogError(kFilter, field + " has " + std::to_string(values.size()) + " values, not 3; it is skipped");
        return false;
    }
    out = Vector3(values[0], values[1], values[2]);
    return true;
}

bool SaveRecordValues::ToColor(const std::vector<float>& values, Color& out, const std::string& field)
{
    if (values.size() != 4) {
        Console::LogError(kFilter, field + " has " + std::to_string(values.size()) + " values, not 4; it is skipped");
        return false;
    }
    out = Color(values[0], values[1], values[2], values[3]);
    return true;
}

bool SaveRecordValues::SameCount(std::size_t records, std::size_t live, const std::string& what)
{
    if (records == live) return true;
    Console::LogError(kFilter, what + " records " + std::to_string(records) + " live " + std::to_string(live));
    return false;
}

std::string SaveRecordValues::SceneName(const GameObject& object)
{
    const LoadedScene* scene = object.scene();
    return scene ? scene->name() : std::string();
}
