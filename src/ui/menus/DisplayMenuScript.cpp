#include "ui/menus/DisplayMenuScript.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(DisplayMenuScript);

void DisplayMenuScript::DeviceDatasHasChanged(const DeviceManager::DeviceData* /*deviceData*/) { ++deviceDataUpdates; }

void DisplayMenuScript::Describe(FieldTable<DisplayMenuScript>& /*t*/) {}
