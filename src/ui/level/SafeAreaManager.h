#pragma once

// Applies the screen's safe area to every SafeArea panel below its object. It sits on the level
// interface's object and lives with it; the level UI manager calls UpdateSafeAreas when it lays the
// interface out again. The list of panels is made on first use and not refreshed: a panel added
// later is not updated, one destroyed later is skipped.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <vector>

class SafeArea;

class SafeAreaManager : public Behaviour {
public:
    // ApplySafeArea on every listed panel that still exists, in list order.
    void UpdateSafeAreas();
    // Takes the panel out of the list when it is listed.
    void RemoveSafeArea(SafeArea* safeArea);

    static void Describe(FieldTable<SafeAreaManager>& t);

private:
    // Every SafeArea below this object, inactive ones included; logs the count to "Screen".
    void MakeListOnce();

    bool listed_ = false;
    std::vector<Handle<SafeArea>> safeAreas;
};
