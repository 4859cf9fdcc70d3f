// The state dump: the engine's keys first, then each provider's in the order it was first added;
// providers belong to the engine that was current when they were set.

#include "platform/engine/StateDump.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Lists the top-level keys as they stand in the dump. ordered_json keeps insertion order, so the
// result can be compared as a sequence.
std::vector<std::string> Keys(const nlohmann::ordered_json& dump)
{
    std::vector<std::string> out;
    for (const auto& [key, value] : dump.items()) out.push_back(key);
    return out;
}

} // namespace

TEST(StateDump, EngineKeysComeFirstThenProvidersInTheOrderTheyWereFirstAdded)
{
    Engine engine;
    // Two frames are run so that the frame key has a known value other than its start.
    engine.RunFrames(2);
    StateDump::SetProvider("b", [] { return nlohmann::ordered_json(1); });
    StateDump::SetProvider("a", [] { return nlohmann::ordered_json(2); });
    // A provider that throws must not spoil the dump: its key stays in place with a null value,
    // and Build returns normally.
    StateDump::SetProvider("broken", []() -> nlohmann::ordered_json { throw std::runtime_error("no"); });
    StateDump::SetProvider("b", [] { return nlohmann::ordered_json("again"); });
    StateDump::SetProvider("gone", [] { return nlohmann::ordered_json(3); });
    StateDump::RemoveProvider("gone");
    // Removing a name that was not added is harmless.
    StateDump::RemoveProvider("never there");

    const nlohmann::ordered_json dump = StateDump::Build();
    EXPECT_EQ(Keys(dump), (std::vector<std::string>{"time", "frame", "scenes", "activeScene", "timeScale", "b", "a", "broken"}));
    EXPECT_EQ(dump["frame"], 2);
    EXPECT_EQ(dump["b"], "again") << "a replaced provider keeps its place";
    EXPECT_EQ(dump["a"], 2);
    EXPECT_TRUE(dump["broken"].is_null());
}

TEST(StateDump, ProvidersEndWithTheirEngine)
{
    EXPECT_TRUE(StateDump::Build().empty()) << "no engine, no dump";
    // With no engine to belong to, this provider is dropped. The last check shows that it did not
    // pass to outer, the next engine made.
    StateDump::SetProvider("orphan", [] { return nlohmann::ordered_json(0); });

    Engine outer;
    StateDump::SetProvider("outer", [] { return nlohmann::ordered_json(1); });
    {
        Engine inner;
        StateDump::SetProvider("inner", [] { return nlohmann::ordered_json(2); });
        const nlohmann::ordered_json dump = StateDump::Build();
        EXPECT_FALSE(dump.contains("outer")) << "a fresh engine dumps only its own keys";
        EXPECT_EQ(dump["inner"], 2);
    }
    // inner has ended, so outer is current again and its provider, hidden meanwhile, is back.
    const nlohmann::ordered_json dump = StateDump::Build();
    EXPECT_TRUE(dump.contains("outer"));
    EXPECT_FALSE(dump.contains("inner"));
    EXPECT_FALSE(dump.contains("orphan"));
}
