// The engine's services store: one instance per type made on first use, ended newest first, and
// a fresh engine starts without any.

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_journal;

struct Clock {
    ~Clock() { g_journal.push_back("~Clock"); }
    int ticks = 0;
};
// Asks for the clock while it is made, so the clock is made first and ends after it.
struct Scheduler {
    Scheduler() : clock(Engine::Current()->services().Get<Clock>()) {}
    ~Scheduler()
    {
        g_journal.push_back(std::string("~Scheduler, clock ") +
                            (Engine::Current()->services().Find<Clock>() ? "still there" : "gone"));
    }
    Clock& clock;
};
struct Counter {
    ~Counter() { g_journal.push_back("~Counter"); }
    int value = 0;
};

// Reaches a service on its way out, as a manager does from OnDestroy.
class Leaver : public Behaviour {
public:
    void OnDestroy() override
    {
        Counter* counter = Engine::Current()->services().Find<Counter>();
        g_journal.push_back(counter ? "OnDestroy sees counter " + std::to_string(counter->value) : "OnDestroy sees nothing");
    }
};

class ServiceStoreTest : public ::testing::Test {
protected:
    ServiceStoreTest() { g_journal.clear(); }
};

TEST_F(ServiceStoreTest, GetMakesOneInstancePerTypeAndFindNeverMakes)
{
    Engine engine;
    ServiceStore& services = engine.services();
    EXPECT_EQ(services.size(), 0u);
    EXPECT_EQ(services.Find<Counter>(), nullptr);
    EXPECT_EQ(services.size(), 0u);

    services.Get<Counter>().value = 3;
    EXPECT_EQ(services.Get<Counter>().value, 3);
    EXPECT_EQ(services.Find<Counter>(), &services.Get<Counter>());
    EXPECT_EQ(services.Find<Clock>(), nullptr);
    EXPECT_EQ(services.size(), 1u);
}

TEST_F(ServiceStoreTest, TheEngineEndsServicesNewestFirstAfterItsScenes)
{
    {
        Engine engine;
        engine.services().Get<Counter>().value = 7;
        engine.services().Get<Scheduler>();
        EXPECT_EQ(engine.services().size(), 3u) << "the scheduler's clock came with it";
        GameObject::Create("Manager")->AddComponent<Leaver>();
    }
    const std::vector<std::string> expected{"OnDestroy sees counter 7", "~Scheduler, clock still there", "~Clock", "~Counter"};
    EXPECT_EQ(g_journal, expected);

    Engine fresh;
    EXPECT_EQ(fresh.services().Find<Counter>(), nullptr) << "a new engine starts with an empty store";
}

} // namespace
