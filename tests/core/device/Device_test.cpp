#include "core/game/GameWorld.h"

#include "core/device/DeviceManager.h"
#include "core/device/ResolutionManager.h"

namespace {

class Device : public GameWorld {
protected:
    void UsePhone()
    {
        DeviceProfile phone;
        ASSERT_TRUE(DeviceProfile::Named("phone", phone));
        engine.screen().SetProfile(phone);
    }
    DeviceManager* Devices() const { return Manager()->DeviceManager(); }
};

TEST_F(Device, PhoneIsMeasuredAtTheResolutionManagersStart)
{
    UsePhone();
    Register();
    ASSERT_FALSE(engine.scenes().LoadNow("InitialiseGameScene", LoadSceneMode::Single));
    ASSERT_NE(dynamic_cast<ResolutionManagerForMobile*>(ResolutionManager::Instance()), nullptr);
    EXPECT_FALSE(ResolutionManager::Instance()->IsInitialized());
    EXPECT_FALSE(Devices()->CurrentData.has_value());

    engine.Frame();

    ASSERT_TRUE(ResolutionManager::Instance()->IsInitialized());
    ASSERT_TRUE(Devices()->CurrentData.has_value());
    const DeviceManager::DeviceData& measured = *Devices()->CurrentData;
    EXPECT_NEAR(measured.screenRatio, 2.2222f, 1e-4f);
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

} // namespace
