/*
 * Turns the platform's screen readings into one DeviceData record and reports changes to the game
 * manager. UpdateDeviceData is the entry point: it measures through CalculateScreenData, passes on
 * a changed record and sets the state to IsReady. From then on Update watches the safe area alone
 * and starts a new measurement when it moves. Measuring depends on the registered
 * ResolutionManager, whose nativeToMaxResRatio must not be 0.
 */
#include "core/device/DeviceManager.h"

#include "core/audio/AudioManager.h"
#include "core/device/ResolutionManager.h"
#include "core/game/GameManager.h"
#include "core/game/LogText.h"
#include "core/shared/RatioClasses.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(DeviceManager);

namespace {

constexpr float kFallbackDpi = 96.0f;
constexpr float kCmPerInch = 2.54f;

bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Long side over short side; 0 when either side is 0 or less.
float LongOverShort(float a, float b)
{
    // Sorting the sides makes the result independent of orientation: 1920 x 1080 and 1080 x 1920
    // both give about 1.78.
    const float shortSide = std::min(a, b);
    return shortSide > 0.0f ? std::max(a, b) / shortSide : 0.0f;
}

std::string RectText(const Rect& r)
{
    return "(x:" + FloatText(r.x) + ", y:" + FloatText(r.y) + ", width:" + FloatText(r.width) + ", height:" +
           FloatText(r.height) + ")";
}

} // namespace

std::string DeviceKindName(int type)
{
    // Only numbers inside the known range are cast to the enum; 7 comes back as "7".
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

float DeviceManager::PlatformDpi()
{
    const float dpi = Screen::dpi();
    // Callers divide by this value, so 0, a negative number and NaN all take the fallback.
    if (dpi > 0.0f) return dpi;
    Console::LogWarning("Screen", "DeviceManager screen DPI " + FloatText(dpi) + " is not usable; counted as " +
                                      FloatText(kFallbackDpi));
    return kFallbackDpi;
}

void DeviceManager::UpdateDeviceData()
{
    // The measurement has to come first because it fills CurrentData.
    if (CalculateScreenData() && CurrentData) {
        if (::GameManager* gm = Manager()) gm->DeviceDatasHasChanged(*CurrentData);
    }
    // Set even when nothing could be measured, which is why Update also checks that CurrentData
    // holds a record.
    deviceState = DeviceState::IsReady;
}

bool DeviceManager::CalculateScreenData()
{
    ResolutionManager* resolution = ResolutionManager::Instance();
    if (!resolution || resolution->nativeToMaxResRatio == 0.0f) return false;

    const float width = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const Rect safeArea = Screen::safeArea();
    // The editor's game view can be shaped unlike the device it simulates; its safe area is the device's.
    const float ratio = Application::isEditor() ? LongOverShort(safeArea.width, safeArea.height)
                                                : LongOverShort(width, screenHeight);
    // A screen without a size (a minimised window) has nothing to measure.
    if (ratio <= 0.0f) return false;
    // The short side as a share of the diagonal. For 16:9 it is about 0.49, so a height of 1080
    // pixels gives a diagonal of about 2203 pixels, or 22.9 inches at 96 DPI.
    const float factor = std::sin(std::atan(1.0f / ratio));

    const float platformDpi = PlatformDpi();
    float dpi = platformDpi;
    float height = screenHeight;
    if (!Application::isMobilePlatform() && !Application::isEditor()) {
        const float r = resolution->nativeToMaxResRatio;
        // Only a macOS window with a ratio outside 0.8 to 1.2 has its DPI scaled: 100 DPI at a
        // ratio of 1.5 counts as 150.
        if ((r > 1.2f || r < 0.8f) && Screen::platform() == PlatformFamily::MacOS && !Screen::fullScreen()) {
            dpi *= r;
            Debug::Log("Adjust DPI for MAC nativeToMaxResRatio " + FloatText(r));
        }
        // In full screen the diagonal is taken from the native height, not from the size being
        // rendered.
        if (Screen::fullScreen() && resolution->nativeResolution.height > 0)
            height = static_cast<float>(resolution->nativeResolution.height);
    }

    DeviceData data;
    data.screenRatio = ratio;
    data.screenInches = height / factor / dpi;
    // Uses the unadjusted height and DPI, so the corrections above affect screenInches alone. 1080
    // pixels at 96 DPI give 28.575 cm.
    data.screenHeight_cm = screenHeight / platformDpi * kCmPerInch;
    data.type = static_cast<int>(Screen::deviceType());
    data.safeArea = safeArea;

    // Compared before CurrentData is overwritten, otherwise no change would ever show.
    const bool changed = !CurrentData || !(data == *CurrentData);
    CurrentData = data;
    Console::Log("Screen", TypeName() + " CurrentData " + data.ToString() + " ratio " + FloatText(ratio));
    return changed;
}

void DeviceManager::Update()
{
    // The state test keeps this check quiet during the simulator wait and before the first
    // measurement.
    if (deviceState == DeviceState::IsReady && CurrentData && !SameRect(Screen::safeArea(), CurrentData->safeArea))
        UpdateDeviceData();
}

void DeviceManager::SimulatorDeviceHasChanged()
{
    Debug::Log(TypeName() + " OnSimulatorDeviceChange " + std::to_string(GetInstanceID()));
    // Set before the routine starts, so Update does not measure during the wait; UpdateDeviceData
    // sets IsReady again.
    deviceState = DeviceState::WaitingForSimulator;
    StartRoutine(WaitForSimulator());
}

Routine DeviceManager::WaitForSimulator()
{
    co_await Wait::Seconds{0.5f};
    UpdateDeviceData();
    AudioManager::SetUpAudioConfiguration();
}

void DeviceManager::PrintInfo() const
{
    // Everything here is read afresh from the platform, so the report works without a measurement
    // and leaves CurrentData alone.
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float dpi = PlatformDpi();
    const float widthCm = width / dpi * kCmPerInch;
    const float heightCm = height / dpi * kCmPerInch;
    const float diagonalInches = std::sqrt(width * width + height * height) / dpi;
    const float ratio = LongOverShort(width, height);
    const Resolution current = Screen::currentResolution();
    std::string info = TypeName() + " PrintInfo platform " + PlatformFamilyName(Screen::platform()) + " device " +
                       DeviceKindName(static_cast<int>(Screen::deviceType())) + " model " + Screen::deviceModel() +
                       " isEditor " + BoolText(Application::isEditor()) + " dpi " + FloatText(dpi);
    info += " width cm " + FloatText(widthCm) + " height cm " + FloatText(heightCm) + " diagonal inches " +
            FloatText(diagonalInches) + " diagonal cm " + FloatText(diagonalInches * kCmPerInch);
    info += " ratio " + FloatText(ratio);
    // Writes the ratio over three bases, rounded to whole numbers: 1.778 gives 5:3, 11:6 and 16:9.
    for (int base : {3, 6, 9}) info += " " + FloatText(std::round(ratio * static_cast<float>(base))) + ":" + std::to_string(base);
    info += " closest aspect class " + std::to_string(FindClosestAspectRatio(ratio));
    info += " resolution " + std::to_string(current.width) + "x" + std::to_string(current.height) + " @" +
            std::to_string(current.refreshRate) + "Hz safeArea " + RectText(Screen::safeArea());
    Debug::Log(info);
}
