#include "core/device/DeviceManager.h"

#include "core/device/ResolutionManager.h"
#include "core/game/GameManager.h"
#include "core/game/LogText.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(DeviceManager);

namespace {

bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

std::string DeviceKindName(int type)
{
    if (type >= 0 && type <= 3) return DeviceTypeName(static_cast<DeviceType>(type));
    return std::to_string(type);
}

DeviceManager::DeviceData DeviceManager::DeviceData::Unmeasured()
{
    DeviceData data;
    data.type = static_cast<int>(Screen::deviceType());
    return data;
}

bool DeviceManager::DeviceData::operator==(const DeviceData& o) const
{
    return screenHeight_cm == o.screenHeight_cm && screenRatio == o.screenRatio && type == o.type && SameRect(safeArea, o.safeArea);
}

std::string DeviceManager::DeviceData::ToString() const
{
    return "DeviceData type " + DeviceKindName(type) + " screenRatio " + FloatText(screenRatio) + " screen height cm " +
           FloatText(screenHeight_cm) + " Inches " + FloatText(screenInches);
}

::GameManager* DeviceManager::Manager()
{
    if (!_gm) _gm = gameObject()->GetComponentInParent<::GameManager>(true);
    return _gm.Get();
}

void DeviceManager::LogNoSettingsFound() { Debug::Log("Did not find any settings"); }

void DeviceManager::UpdateDeviceData()
{
    if (CalculateScreenData() && CurrentData) {
        if (::GameManager* gm = Manager()) gm->DeviceDatasHasChanged(*CurrentData);
    }
    deviceState = DeviceState::IsReady;
}

bool DeviceManager::CalculateScreenData()
{
    ResolutionManager* resolution = ResolutionManager::Instance();
    if (!resolution || resolution->nativeToMaxResRatio == 0.0f) return false;

    const float width = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const float shortSide = std::min(width, screenHeight);
    if (shortSide <= 0.0f) return false;
    const float ratio = std::max(width, screenHeight) / shortSide;
    const float factor = std::sin(std::atan(1.0f / ratio));

    const float platformDpi = Screen::dpi() > 0.0f ? Screen::dpi() : 96.0f;
    float dpi = platformDpi;
    float height = screenHeight;
    if (!Application::isMobilePlatform()) {
        const float r = resolution->nativeToMaxResRatio;
        if ((r > 1.2f || r < 0.8f) && Screen::platform() == PlatformFamily::MacOS && !Screen::fullScreen()) {
            dpi *= r;
            Debug::Log("Adjust DPI for MAC nativeToMaxResRatio " + FloatText(r));
        }
        if (Screen::fullScreen() && resolution->nativeResolution.height > 0)
            height = static_cast<float>(resolution->nativeResolution.height);
    }

    DeviceData data;
    data.screenRatio = ratio;
    data.screenInches = height / factor / dpi;
    data.screenHeight_cm = screenHeight / platformDpi * 2.54f;
    data.type = static_cast<int>(Screen::deviceType());
    data.safeArea = Screen::safeArea();

    const bool changed = !CurrentData || !(data == *CurrentData);
    CurrentData = data;
    Console::Log("Screen", TypeName() + " CurrentData " + data.ToString() + " ratio " + FloatText(ratio));
    return changed;
}

void DeviceManager::Update()
{
    if (deviceState == DeviceState::IsReady && CurrentData && !SameRect(Screen::safeArea(), CurrentData->safeArea))
        UpdateDeviceData();
}
