/*
 * Keeps one list of the safe-area panels below its object and passes each update on to those still
 * alive.
 */
#include "ui/level/SafeAreaManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "ui/level/SafeArea.h"

#include <algorithm>
#include <string>

HUSH_REGISTER_COMPONENT(SafeAreaManager);

void SafeAreaManager::MakeListOnce()
{
    if (listed_) return;
    // A flag, not an emptiness test, so a search that found no panels is not repeated.
    listed_ = true;
    for (SafeArea* panel : gameObject()->GetComponentsInChildren<SafeArea>(true)) safeAreas.emplace_back(panel);
    Console::Log("Screen", TypeName() + " Number SafeAreas " + std::to_string(safeAreas.size()));
}

void SafeAreaManager::UpdateSafeAreas()
{
    MakeListOnce();
    for (const Handle<SafeArea>& panel : safeAreas)
        if (SafeArea* live = panel.Get()) live->ApplySafeArea();
}

void SafeAreaManager::RemoveSafeArea(SafeArea* safeArea)
{
    // Listing first makes a removal hold even before the first update.
    MakeListOnce();
    // The null check keeps a null argument from matching the empty handle of a destroyed panel.
    const auto listed = std::find_if(safeAreas.begin(), safeAreas.end(),
                                     [safeArea](const Handle<SafeArea>& h) { return safeArea && h.Get() == safeArea; });
    if (listed != safeAreas.end()) safeAreas.erase(listed);
}

void SafeAreaManager::Describe(FieldTable<SafeAreaManager>&) {}
