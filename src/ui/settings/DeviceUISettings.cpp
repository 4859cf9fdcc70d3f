#include "ui/settings/DeviceUISettings.h"
