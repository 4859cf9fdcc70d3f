#pragma once

// The checks every level record applies to the numbers it writes and reads: nothing that is not a
// finite number is written, a facing is always -1 or 1, an enum number is used only inside its
// range, and a vector or colour is applied only from an array of its full length.

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <string>
#include <vector>

class GameObject;

class SaveRecordValues {
public:
    // The name of the scene that holds object ("" outside a scene), for the context errors.
    static std::string SceneName(const GameObject& object);
    // value, or 0 with an error line on the filter "Save" naming what when it is not finite.
    static float Finite(float value, const std::string& what);
    // The three components, each through Finite.
    static std::vector<float> Array(Vector3 value, const std::string& what);
    static std::vector<float> Array(Color value, const std::string& what);
    // -1 for a facing below 0, else 1.
    static int Facing(int xDir) { return xDir < 0 ? -1 : 1; }
    // Whether number lies in [0, count); otherwise an error line names the field and the number.
    static bool InRange(int number, int count, const std::string& field);
    // The vector or colour of a full-length array (3, or 4 for a colour); false with an error line
    // naming the field for any other length.
    static bool ToVector(const std::vector<float>& values, Vector3& out, const std::string& field);
    static bool ToColor(const std::vector<float>& values, Color& out, const std::string& field);
    // An error line on the filter "Save" and false when the live count differs from the record
    // count: "<what> records <n> live <m>".
    static bool SameCount(std::size_t records, std::size_t live, const std::string& what);
};
