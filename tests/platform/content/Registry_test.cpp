/*
 * Checks the type information that the content system keeps about components: types are looked up
 * by name in ComponentRegistry, and their field order, operation names, argument kinds and
 * readable kind strings are compared with fixed values. The enum test covers conversion from text
 * and back, including a number outside the enum.
 */
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentTestTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentRegistry, ListsFieldsOperationsAndKindsForToolsAndMessages)
{
    const ComponentTypeInfo* receiver = ComponentRegistry::Find("TestReceiver");
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->FieldNames(), (std::vector<std::string>{"title", "code"})) << "base fields first, in order";
    EXPECT_EQ(receiver->description.MethodNames(),
              (std::vector<std::string>{"Ping", "SetLevel", "SetMood", "Say", "Take", "Slide", "Explode"}));
    EXPECT_EQ(receiver->description.FindMethod("SetMood")->argLabel, "TestMood");
    EXPECT_EQ(receiver->description.FindMethod("Take")->argKind, BindingArgKind::Object);

    const TypeDescription& all = ComponentRegistry::Find("TestEverything")->description;
    auto kind = [&](const char* field) { return all.FindField(field)->kind; };
    EXPECT_EQ(kind("steps"), "list of TestStep");
    EXPECT_EQ(kind("target"), "reference to ITestTarget");
    EXPECT_EQ(kind("crowd"), "list of reference to GameObject");
    EXPECT_EQ(kind("maybe"), "optional int");
    EXPECT_EQ(kind("mood"), "TestMood");
    EXPECT_EQ(kind("notes"), "text asset");
    EXPECT_EQ(RecordFieldNames<TestStep>(), (std::vector<std::string>{"label", "weight", "points"}));
    EXPECT_EQ(ComponentRegistry::Find("TestPlain")->description.methods.size(), 0u);
}

TEST(ContentRegistry, EnumNamesReadAndPrint)
{
    // Starts as Calm so that the Panic seen below must have been written by EnumFromString. Names
    // match by exact case, hence "panic" is refused, and 42, which has no name, prints as its
    // number.
    TestMood m = TestMood::Calm;
    EXPECT_TRUE(EnumFromString("Panic", m));
    EXPECT_EQ(m, TestMood::Panic);
    EXPECT_FALSE(EnumFromString("panic", m));
    EXPECT_EQ(EnumToString(TestMood::Alert), "Alert");
    EXPECT_EQ(EnumToString(static_cast<TestMood>(42)), "42");
}

} // namespace
