/*
 * Checks how a settings preset is picked for a measured device. The lookup walks the hierarchy
 * from a parent object, depth first, and gives the first enabled preset on an active object whose
 * type and aspect ratio fit the data. The tests build small trees in which the order of creation
 * decides between several fitting presets. Where nothing fits, or an argument is null, the result
 * is null and one message is logged.
 */
#include <gtest/gtest.h>

#include "core/device/DeviceManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LifecycleRecorder.h"
#include "ui/settings/IngameUISettings.h"


#include <string>

namespace {

// A settings parent "Presets" with preset objects below it, authored most specific first.
class PresetLookup : public EngineTest {
protected:
    // Every aspect ratio is allowed by default, so that in most cases the type alone decides; a
    // test that wants the ratio to count switches this off afterwards.
    IngameUISettings* AddPreset(GameObject* object, const std::string& name, int type)
    {
        auto* preset = object->AddComponent<IngameUISettings>();
        preset->settingsName = name;
        preset->type = type;
        preset->allAspectRatios = true;
        return preset;
    }
    IngameUISettings* AddPresetObject(GameObject* parent, const std::string& name, int type)
    {
        return AddPreset(GameObject::Create(name, parent), name, type);
    }
    // A phone-shaped measurement of that device kind (valid until the next call).
    const DeviceManager::DeviceData* Data(int type)
    {
        // Reset first, so nothing of an earlier call survives. Each call returns the same address,
        // so two results cannot be held side by side.
        data = {};
        data.type = type;
        data.screenHeight_cm = 6.858f;
        data.screenRatio = 2.2222f;
        return &data;
    }
    // Turns a null result into "none", so a failed lookup shows up as a readable mismatch instead
    // of a crash.
    static std::string Found(IngameUISettings* preset) { return preset ? preset->settingsName : "none"; }

    LogCapture log;
    DeviceManager::DeviceData data;
};

TEST_F(PresetLookup, FirstFittingPresetInHierarchyOrderWinsAndSwitchedOffOnesAreNeverChosen)
{
    GameObject* parent = GameObject::Create("Presets");
    AddPreset(parent, "OnParent", 2);
    // Type 0 would fit any device, and this one comes before the other general presets; only being
    // disabled keeps it from hiding Desktop and Nested.
    AddPreset(parent, "SwitchedOff", 0)->SetEnabled(false);
    GameObject* hiddenGroup = GameObject::Create("Hidden", parent);
    AddPresetObject(hiddenGroup, "HiddenPhone", 1);
    // Here the preset itself stays enabled and its parent is inactive. HiddenPhone is the one
    // exact match for type 1, so the case for device type 1 would give it if inactive branches
    // were searched.
    hiddenGroup->SetActive(false);
    GameObject* group = GameObject::Create("Group", parent);
    AddPresetObject(group, "Desktop", 3);
    AddPresetObject(group, "Nested", 0);
    AddPresetObject(parent, "Any", 0);

    const struct {
        int deviceType;
        const char* expected;
    } cases[] = {
        {2, "OnParent"}, // the parent comes first
        {3, "Desktop"},  // a general preset before a specific one hides it
        {1, "Nested"},   // depth first: the group's children before the parent's later children
        {0, "OnParent"}, // a device of unknown kind fits every preset type
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(DeviceManager::FindSettingsForDevice<IngameUISettings>(Data(c.deviceType), parent)), c.expected)
            << "device type " << c.deviceType;
    // Successful lookups stay silent, so the count of two further down belongs to the two calls
    // with a null argument.
    EXPECT_FALSE(log.Contains("Did not find any settings"));

    EXPECT_EQ(DeviceManager::FindSettingsForDevice<IngameUISettings>(nullptr, parent), nullptr);
    EXPECT_EQ(DeviceManager::FindSettingsForDevice<IngameUISettings>(Data(1), nullptr), nullptr);
    EXPECT_EQ(log.Count("Did not find any settings"), 2);
}

TEST_F(PresetLookup, DesktopPresetFirstThenUnknownKindSplitsDesktopsFromPhones)
{
    GameObject* parent = GameObject::Create("Presets");
    AddPresetObject(parent, "Desktop", 3);
    AddPresetObject(parent, "Unknown", 0);
    EXPECT_EQ(Found(DeviceManager::FindSettingsForDevice<IngameUISettings>(Data(3), parent)), "Desktop");
    // Type 3 does not fit a device of type 1, so the search passes Desktop and ends at the general
    // preset. With the two in reverse order, the general one would also take the desktops.
    EXPECT_EQ(Found(DeviceManager::FindSettingsForDevice<IngameUISettings>(Data(1), parent)), "Unknown");

    GameObject* narrow = GameObject::Create("Narrow");
    IngameUISettings* fourThree = AddPresetObject(narrow, "FourThree", 1);
    fourThree->allAspectRatios = false;
    // The type fits here, so the null result comes from the ratio: with allAspectRatios off the
    // list counts, and its single entry does not cover 2.2222.
    fourThree->aspectRatios = {0};
    EXPECT_EQ(DeviceManager::FindSettingsForDevice<IngameUISettings>(Data(1), narrow), nullptr);
    EXPECT_EQ(log.Count("Did not find any settings"), 1);
}

} // namespace
