/*
 * Checks when and how the device manager measures a phone screen. A test puts a phone profile into
 * the engine's screen and loads the first scene; the mobile resolution manager starts on the next
 * frame, and the measurement and the first game scene both wait for that start. After that a
 * changed safe area or a simulator change brings a new measurement. The results are compared with
 * sizes worked out by hand from pixels and dots per inch.
 */
#include "core/game/GameWorld.h"

#include "core/device/DeviceManager.h"
#include "core/device/ResolutionManager.h"

namespace {

class Device : public GameWorld {
protected:
    // Called before Register() or Boot(), so that the phone profile is already in place when the
    // scene load creates the resolution manager.
    void UsePhone(float dpi = 400.0f)
    {
        DeviceProfile phone;
        // ASSERT_TRUE leaves only this helper on failure; the calling test goes on with the
        // profile it had.
        ASSERT_TRUE(DeviceProfile::Named("phone", phone));
        phone.dpi = dpi;
        engine.screen().SetProfile(phone);
    }
    int ScreenWarnings() const
    {
        int count = 0;
        for (const LogLine& line : log.lines()) count += line.filter == "Screen" && line.level == LogLevel::Warning ? 1 : 0;
        return count;
    }
    DeviceManager* Devices() const { return Manager()->DeviceManager(); }
};

TEST_F(Device, PhoneIsMeasuredAtTheResolutionManagersStart)
{
    UsePhone();
    Register();
    // LoadNow gives back an error value that converts to true, so false means the load worked. The
    // manager exists from here on but has not started.
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    ASSERT_NE(dynamic_cast<ResolutionManagerForMobile*>(ResolutionManager::Instance()), nullptr);
    EXPECT_FALSE(ResolutionManager::Instance()->IsInitialized());
    EXPECT_FALSE(Devices()->CurrentData.has_value());

    engine.Frame();

    ASSERT_TRUE(ResolutionManager::Instance()->IsInitialized());
    ASSERT_TRUE(Devices()->CurrentData.has_value());
    const DeviceManager::DeviceData& measured = *Devices()->CurrentData;
    EXPECT_NEAR(measured.screenRatio, 2.2222f, 1e-4f);
    // 2400 x 1080 pixels have a diagonal of about 2632; at 400 dpi that is 6.58 inches. The height
    // is 1080 / 400 * 2.54 = 6.858 cm.
    EXPECT_NEAR(measured.screenInches, 6.58f, 5e-3f);
    EXPECT_NEAR(measured.screenHeight_cm, 6.858f, 1e-3f);
    EXPECT_EQ(measured.type, 1);
    EXPECT_EQ(Devices()->deviceState, DeviceManager::DeviceState::IsReady);
}

TEST_F(Device, FirstSceneWaitsForTheResolutionManager)
{
    UsePhone();
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    // The loading screen is done before the phone's manager has started.
    Manager()->GetComponent<LoadManager>()->GoToNextAfterPCLoadScene();
    // The request came before the manager's start, so it has to be kept rather than carried out or
    // lost; the next frame fulfils it, exactly once by the log.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "InitialiseGameScene");

    engine.Frame();

    EXPECT_EQ(SceneManager::GetActiveScene().name(), "0_a_TamarinPresents");
    EXPECT_EQ(log.Count(" LoadFirstScene 0_a_TamarinPresents"), 1);
}

TEST_F(Device, SafeAreaChangeAloneMeasuresAgain)
{
    UsePhone();
    Boot();
    const DeviceManager::DeviceData before = *Devices()->CurrentData;
    DeviceProfile rotated = engine.screen().profile();
    // The inset moves to the other side while pixels and dpi stay, so the safe area alone makes
    // the new data differ.
    rotated.insetLeft = 0.0f;
    rotated.insetRight = 90.0f;
    engine.screen().SetProfile(rotated);
    engine.Frame();
    ASSERT_TRUE(Devices()->CurrentData.has_value());
    EXPECT_FALSE(*Devices()->CurrentData == before);
    EXPECT_EQ(Devices()->CurrentData->safeArea.x, Screen::safeArea().x);

    // Data that differ only in the diagonal count as the same.
    DeviceManager::DeviceData other = *Devices()->CurrentData;
    other.screenInches += 1.0f;
    EXPECT_TRUE(other == *Devices()->CurrentData);
}

TEST_F(Device, ScreenWithoutDpiIsMeasuredAt96WithAWarning)
{
    UsePhone(0.0f);
    Boot();
    ASSERT_TRUE(Devices()->CurrentData.has_value());
    const DeviceManager::DeviceData& measured = *Devices()->CurrentData;
    EXPECT_NEAR(measured.screenHeight_cm, 1080.0f / 96.0f * 2.54f, 1e-3f);
    // The same diagonal in pixels read at 96 dpi instead of 400 grows by 400 / 96, to about 27.4
    // inches. The ratio does not depend on dpi and stays.
    EXPECT_NEAR(measured.screenInches, 6.58f * 400.0f / 96.0f, 0.02f);
    EXPECT_NEAR(measured.screenRatio, 2.2222f, 1e-4f);
    EXPECT_GE(ScreenWarnings(), 1);
}

TEST_F(Device, SimulatorChangeMeasuresAgainHalfASecondLater)
{
    UsePhone();
    Boot();
    EXPECT_EQ(ScreenWarnings(), 0) << "a screen that reports its DPI measures without a warning";
    const float before = Devices()->CurrentData->screenHeight_cm;
    DeviceProfile denser = engine.screen().profile();
    denser.dpi = 500.0f;
    engine.screen().SetProfile(denser);

    Devices()->SimulatorDeviceHasChanged();
    EXPECT_EQ(Devices()->deviceState, DeviceManager::DeviceState::WaitingForSimulator);
    engine.RunFrames(24); // 0.4 s
    EXPECT_EQ(Devices()->deviceState, DeviceManager::DeviceState::WaitingForSimulator);
    EXPECT_EQ(Devices()->CurrentData->screenHeight_cm, before);
    // 24 + 12 frames make 0.6 s, past the half second of waiting. Until then the old height
    // stands, although the denser profile is already set.
    engine.RunFrames(12);
    EXPECT_EQ(Devices()->deviceState, DeviceManager::DeviceState::IsReady);
    EXPECT_NEAR(Devices()->CurrentData->screenHeight_cm, 1080.0f / 500.0f * 2.54f, 1e-4f);
    EXPECT_TRUE(log.Contains("DeviceManager OnSimulatorDeviceChange "));
}

} // namespace
