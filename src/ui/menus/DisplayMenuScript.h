#pragma once

// The display settings menu (menu kind PC_Settings), as far as the menu manager drives it: new
// device data. Its options and layout come with the display menu itself. Lives with its scene.

#include "core/device/DeviceManager.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class DisplayMenuScript : public Behaviour {
public:
    int deviceDataUpdates = 0;

    void DeviceDatasHasChanged(const DeviceManager::DeviceData* deviceData);

    static void Describe(FieldTable<DisplayMenuScript>& t);
};
