#pragma once

// Checks that content authors may leave in place: every one of them does nothing and reports
// nothing, in every build. The programmer checks that stop a run are HUSH_ASSERT's.

#include <string>

class GameObject;

class Assert {
public:
    static void That(bool /*test*/, const std::string& /*errorDescription*/, const void* /*obj*/) {}
    static void That(bool /*test*/) {}
    static void That(const GameObject* /*obj*/) {}
    static void That(const void* /*value*/) {}
    static void Fail(const std::string& /*message*/) {}
    static void ShowAssertPopup(const std::string& /*errorString*/, const void* /*obj*/) {}
};
