/*
 * Covers the demands content makes on a type: many kinds of field, callable operations, inherited
 * descriptions, number ranges, load checks and lifecycle calls. A type lists its fields and
 * operations in a static Describe that fills a FieldTable; content sets fields by those names, and
 * bindings find operations by theirs. A check added with Validate reports problems under a field's
 * name. Members are public so that tests can read what a load or a call left behind. The journal's
 * call list is the only state shared between objects.
 */
#pragma once

// Small component types and records that the content tests author scenes with. They are registered
// once, in ContentTestTypes.cpp, under their class names.

#include "platform/content/AssetRef.h"
#include "platform/content/Binding.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/GameObject.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The values leave a gap on purpose of testing: Alert is second in the list but has the value 5,
// so using the position in place of the value would show.
enum class TestMood { Calm = 0, Alert = 5, Panic = 6 };

// A plain record rather than a component: it is authored inside the steps list of TestEverything
// and needs no registration of its own.
struct TestStep {
    std::string label;
    int weight = 0;
    std::vector<Vector2> points;

    static void Describe(FieldTable<TestStep>& t)
    {
        t.Field("label", &TestStep::label);
        t.Field("weight", &TestStep::weight);
        t.Field("points", &TestStep::points);
        t.Validate([](const TestStep& s, ContentReport& report) {
            if (s.weight < 0) report.Error("weight", "must not be negative");
        });
    }
};

// Not a component type itself. A Handle to it has to be filled with a component that implements
// it, such as TestReceiver.
class ITestTarget {
public:
    virtual ~ITestTarget() = default;
    virtual int Code() const = 0;
};

// Describes itself for every derived type at once.
class TestLayerBase : public Behaviour {
public:
    int layer = 0;
    void Shift(int by) { layer += by; }

    // D is the type being described, so the base's members go straight into a table such as
    // FieldTable<TestEverything>. TestNamedBase shows the other form, with a table of its own
    // type.
    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("layer", &TestLayerBase::layer);
        t.Method("Shift", &TestLayerBase::Shift);
    }
};

// Describes itself only; derived types pull it in with Base.
class TestNamedBase : public Behaviour {
public:
    std::string title;
    static void Describe(FieldTable<TestNamedBase>& t) { t.Field("title", &TestNamedBase::title); }
};

// With two bases, the ITestTarget part may lie at another address than the component itself, so a
// handle to the interface depends on a real cast.
class TestReceiver : public TestNamedBase, public ITestTarget {
public:
    int code = 0;
    // This member and those below are left out of Describe, so content cannot set them; they
    // record what the operations and Awake did.
    int level = 0;
    TestMood mood = TestMood::Calm;
    // Starts at -1 so that a call which passes the default 0 can be told from no call at all.
    float slid = -1.0f;
    std::string said;
    GameObject* taken = nullptr;
    int pings = 0;
    int awakes = 0;

    int Code() const override { return code; }
    void Awake() override { ++awakes; }
    void Ping() { ++pings; }
    void SetLevel(int l) { level = l; }
    void SetMood(TestMood m) { mood = m; }
    void Say(const std::string& text) { said = text; }
    // Keeps a bare pointer without owning or tracking the object, so it may be read only while
    // that object lives.
    void Take(GameObject* object) { taken = object; }
    void Slide(float value) { slid = value; }
    // The text ends up in the logged line that the binding test compares in full.
    void Explode() { throw std::runtime_error("boom"); }

    static void Describe(FieldTable<TestReceiver>& t)
    {
        t.Base<TestNamedBase>();
        t.Field("code", &TestReceiver::code);
        t.Method("Ping", &TestReceiver::Ping);
        t.Method("SetLevel", &TestReceiver::SetLevel);
        t.Method("SetMood", &TestReceiver::SetMood);
        t.Method("Say", &TestReceiver::Say);
        t.Method("Take", &TestReceiver::Take);
        t.Method("Slide", &TestReceiver::Slide);
        t.Method("Explode", &TestReceiver::Explode);
    }
};

class TestEverything : public TestLayerBase {
public:
    bool flag = false;
    int count = 0;
    // Holds 0..255 only, so most whole numbers that fit count do not fit here.
    unsigned char small = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    TestMood mood = TestMood::Calm;
    std::vector<TestMood> moods;
    Vector2 offset;
    Vector3 place;
    Vector2Int cell;
    Color tint;
    Rect area;
    Bounds box;
    std::vector<TestStep> steps;
    // Empty until authored, which keeps "not given" apart from an authored 0.
    std::optional<int> maybe;
    // vector<bool> packs its elements as bits and hands out proxies, so code that fills lists
    // through a reference to the element type cannot treat it like the other vectors.
    std::vector<bool> switches;
    Handle<GameObject> other;
    Handle<TestReceiver> receiver;
    Handle<TestReceiver> second;
    Handle<ITestTarget> target;
    std::vector<Handle<GameObject>> crowd;
    SpriteAsset sprite;
    TextAsset notes;
    PrefabRef spawn;
    std::vector<Binding> onClick;
    // A single binding beside the list in onClick; a caller may hand it a value at run time, as in
    // Invoke(0.25f).
    Binding onSlide;

    static void Describe(FieldTable<TestEverything>& t)
    {
        t.Base<TestLayerBase>();
        t.Field("flag", &TestEverything::flag);
        t.Field("count", &TestEverything::count);
        t.Field("small", &TestEverything::small);
        t.Field("speed", &TestEverything::speed);
        t.Field("precise", &TestEverything::precise);
        t.Field("label", &TestEverything::label);
        t.Field("mood", &TestEverything::mood);
        t.Field("moods", &TestEverything::moods);
        t.Field("offset", &TestEverything::offset);
        t.Field("place", &TestEverything::place);
        t.Field("cell", &TestEverything::cell);
        t.Field("tint", &TestEverything::tint);
        t.Field("area", &TestEverything::area);
        t.Field("box", &TestEverything::box);
        t.Field("steps", &TestEverything::steps);
        t.Field("maybe", &TestEverything::maybe);
        t.Field("switches", &TestEverything::switches);
        t.Field("other", &TestEverything::other);
        t.Field("receiver", &TestEverything::receiver);
        t.Field("second", &TestEverything::second);
        t.Field("target", &TestEverything::target);
        t.Field("crowd", &TestEverything::crowd);
        t.Field("sprite", &TestEverything::sprite);
        t.Field("notes", &TestEverything::notes);
        t.Field("spawn", &TestEverything::spawn);
        t.Field("onClick", &TestEverything::onClick);
        t.Field("onSlide", &TestEverything::onSlide);
    }
};

// Operations of two arguments: numbers, and a number with a reference.
class TestAimer : public Behaviour {
public:
    float angle = 0.0f;
    int times = 0;
    GameObject* at = nullptr;

    // Writes both members on every call, so an argument that was not supplied shows up as 0
    // instead of an old value.
    void Aim(float a, int n)
    {
        angle = a;
        times = n;
    }
    // Leaves times alone: after Aim(1.5, 3) and AimAt(spot, 2), angle is 2 and times is still 3.
    void AimAt(GameObject* target, float a)
    {
        at = target;
        angle = a;
    }

    static void Describe(FieldTable<TestAimer>& t)
    {
        t.Method("Aim", &TestAimer::Aim);
        t.Method("AimAt", &TestAimer::AimAt);
    }
};

// Checks itself on load: a level that is not negative and a handle object that is set.
class TestGuarded : public Behaviour {
public:
    int level = 0;
    Handle<GameObject> handle;
    // Has no check below, so it may stay empty without an error.
    Handle<TestReceiver> knob;

    static void Describe(FieldTable<TestGuarded>& t)
    {
        t.Field("level", &TestGuarded::level);
        t.Field("handle", &TestGuarded::handle);
        t.Field("knob", &TestGuarded::knob);
        // The two checks are independent, so one object can give two errors: level -2 without a
        // handle reports both. A component with no fields authored fails too, because level 0
        // passes but the handle is empty.
        t.Validate([](const TestGuarded& g, ContentReport& report) {
            if (g.level < 0) report.Error("level", "must not be negative");
            if (!g.handle) report.Error("handle", "must be set");
        });
    }
};

// Fields whose numbers must lie in a range: a number, a whole number, a vector, a list and an
// optional.
class TestRanged : public Behaviour {
public:
    float wait = 0.0f;
    int fontSize = 12;
    Vector2 size{1.0f, 1.0f};
    std::vector<float> waits;
    std::optional<float> zoom;

    static void Describe(FieldTable<TestRanged>& t)
    {
        // The third argument is the allowed range. For a field of several numbers, such as size,
        // it applies to each part.
        t.Field("wait", &TestRanged::wait, ContentRanges::kSeconds);
        t.Field("fontSize", &TestRanged::fontSize, ContentRanges::kFontSize);
        t.Field("size", &TestRanged::size, ContentRanges::kWorldSize);
        t.Field("waits", &TestRanged::waits, ContentRanges::kSecondsOrNone);
        t.Field("zoom", &TestRanged::zoom, ContentRanges::kWorldSizeAboveZero);
    }
};

// Not a Behaviour: it cannot be disabled.
class TestPlain : public Component {
public:
    int value = 0;
    static void Describe(FieldTable<TestPlain>& t) { t.Field("value", &TestPlain::value); }
};

// Notes its lifecycle calls in a journal shared by the test.
class TestJournal : public Behaviour {
public:
    // A function-local static is built on first use and lives until the process ends, so entries
    // carry over from test to test unless a test clears them first.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    std::string label;
    // The label has to be filled in from content before Awake runs, or the entry would read just
    // ".Awake".
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }

    static void Describe(FieldTable<TestJournal>& t) { t.Field("label", &TestJournal::label); }
};
