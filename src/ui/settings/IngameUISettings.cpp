#include "ui/settings/IngameUISettings.h"
