/*
 * Pins the wording and location of the errors that faulty content files produce. Each entry of one
 * table is turned into a scene file, loaded through the fixture, and must yield exactly one line
 * that starts with the expected text. Small builders write the JSON around the faulty part, and
 * the suite's setup supplies the prefabs and the text file that some entries refer to. Separate
 * tests cover a file with several faults, values on the very edge of their ranges, and a scene
 * file that does not exist.
 */
#include "platform/content/ContentFixture.h"
#include "platform/content/ContentTestTypes.h"

#include <gtest/gtest.h>

namespace {

// One faulty input with the error it must give. An entry needs to hold a single fault, since the
// test refuses a second line of output.
struct BadCase {
    const char* label;
    std::string button; // the keys of the Canvas/Button entry, or a whole file when it starts with '!'
    // Compared as a prefix, so a long list of keys may be cut short, as in the 'actve' entry,
    // which stops after "keys: id, name". Keep the part that locates the fault in full, because a
    // shorter prefix accepts more wrong messages.
    const char* expected; // the start of the one error line
};

// A scene with Canvas/Button (id "btn"), whose entry each case fills in, and an object "plain"
// holding a TestPlain, to refer to.
std::string SceneWith(const std::string& button)
{
    // The marker is cut off and the rest is the complete file: "![1, 2]" becomes "[1, 2]". That is
    // how a case can break the top level, which the frame below writes correctly.
    if (!button.empty() && button[0] == '!') return button.substr(1);
    // The entry already ends in a comma after its name, so button must bring at least one more key
    // and no comma at its end. Children given here sit below Canvas/Button, which is why their
    // errors name paths like Canvas/Button/Inner.
    return R"({"objects": [ {"name": "Canvas", "children": [ {"id": "btn", "name": "Button", )" + button +
           R"(} ]}, {"id": "plain", "name": "Plain", "components": [ {"type": "TestPlain"} ]} ]})";
}

// Builds the components key for a single component, to be used as the button text of a case. Both
// texts are pasted in without escaping, so fields must be valid JSON members or empty. Cases that
// need two components, or other keys beside type and fields, write their JSON by hand.
std::string Component(const std::string& type, const std::string& fields)
{
    return R"("components": [ {"type": ")" + type + R"(", "fields": {)" + fields + "}} ]";
}

// Builds a whole scene file, marked with '!', in which objects are nested depth times through
// children. Each round opens one list and one object, so together with the outer object, the
// objects list and the first object there are 2 * depth + 3 levels of brackets: 283 for the depth
// of 140 used below, well past the 128 named in the expected error. Counted this way, a depth of
// 62 gives 127 levels and 63 gives 129.
std::string Nested(int depth)
{
    std::string text = R"({"name": "N")";
    // Starts with the brace of the innermost object; each round then adds the end of a list and of
    // the object around it. Since the rounds all add the same pair, appending gives the right
    // closing order.
    std::string close = "}";
    for (int i = 0; i < depth; ++i) {
        text += R"(, "children": [{"name": "N")";
        close += "]}";
    }
    return "!{\"objects\": [" + text + close + "]}";
}

// The ids "btn" and "plain" used by the references come from SceneWith, and the prefabs from
// SetUp. In the syntax cases, columns count from 1 in the text after the '!': column 28 is the
// second of the two commas after "A", and column 42 is the first letter of NaN. List positions in
// the messages count from 0 instead, so steps[1] is the second step. Cases about arguments often
// put a TestAimer or TestReceiver beside TestEverything, so that the binding can target its own
// object and find the operation there.
const BadCase kCases[] = {
    {"malformed JSON names line and column", "!{\"objects\": [ {\"name\": \"A\",, } ]}",
     "scenes/Bad.json: malformed JSON: parse error at line 1, column 28"},
    {"NaN is not JSON", "!{\"objects\": [ {\"name\": \"A\", \"position\": [NaN, 0]} ]}",
     "scenes/Bad.json: malformed JSON: parse error at line 1, column 42"},
    {"number beyond double", "!{\"objects\": [ {\"name\": \"A\", \"position\": [1e400, 0]} ]}",
     "scenes/Bad.json: malformed JSON: number overflow parsing '1e400'"},
    {"too deep", Nested(140), "scenes/Bad.json: JSON nesting is deeper than 128 levels"},
    {"top level is not an object", "![1, 2]", "scenes/Bad.json: a scene file holds an object"},
    {"unknown top-level key", "!{\"objets\": []}", "scenes/Bad.json: unknown key 'objets' (keys: objects)"},
    {"missing name", "!{\"objects\": [ {\"name\": \"Canvas\", \"children\": [ {\"tag\": \"x\"} ]} ]}",
     "scenes/Bad.json: Canvas/[0]: missing \"name\""},
    {"object entry of the wrong type", "!{\"objects\": [ 3 ]}", "scenes/Bad.json: [0]: expected an object entry, got 3"},
    {"unknown object key", R"("actve": false)", "scenes/Bad.json: Canvas/Button: unknown key 'actve' (keys: id, name"},
    {"wrong transform type", R"("position": "here")",
     "scenes/Bad.json: Canvas/Button: position: expected [x, y, z], got the text \"here\""},
    {"active must be a bool", R"("active": 1)", "scenes/Bad.json: Canvas/Button: active: expected true or false, got 1"},
    {"unknown render layer", R"("layer": "Background")", "scenes/Bad.json: Canvas/Button: layer: unknown layer 'Background'"},
    {"a render layer is named", R"("layer": 8)", "scenes/Bad.json: Canvas/Button: layer: expected"},
    {"duplicate id", R"("children": [ {"id": "btn", "name": "Inner"} ])",
     "scenes/Bad.json: Canvas/Button/Inner: duplicate id 'btn' (also on Canvas/Button)"},
    {"id with a slash", R"("children": [ {"id": "a/b", "name": "Inner"} ])",
     "scenes/Bad.json: Canvas/Button/Inner: id 'a/b' must not contain '/' or '#'"},
    {"unknown component type", Component("TestPlan", ""),
     "scenes/Bad.json: Canvas/Button: unknown component type 'TestPlan'"},
    {"component without type", R"("components": [ {"fields": {}} ])",
     "scenes/Bad.json: Canvas/Button: component 0: missing \"type\""},
    {"unknown component key", R"("components": [ {"type": "TestPlain", "feilds": {}} ])",
     "scenes/Bad.json: Canvas/Button: TestPlain: unknown key 'feilds' (keys: type, enabled, fields)"},
    {"unknown field", Component("TestPlain", R"("valu": 1)"),
     "scenes/Bad.json: Canvas/Button: TestPlain.valu: unknown field (fields: value)"},
    {"wrong value type", Component("TestPlain", R"("value": "3")"),
     "scenes/Bad.json: Canvas/Button: TestPlain.value: expected a whole number, got the text \"3\""},
    {"fraction for an int", Component("TestPlain", R"("value": 2.5)"),
     "scenes/Bad.json: Canvas/Button: TestPlain.value: expected a whole number, got 2.5"},
    {"int out of range", Component("TestPlain", R"("value": 3000000000)"),
     "scenes/Bad.json: Canvas/Button: TestPlain.value: number 3000000000 is out of range (-2147483648..2147483647)"},
    {"huge integer", Component("TestPlain", R"("value": 99999999999999999999999)"),
     "scenes/Bad.json: Canvas/Button: TestPlain.value: number 9.999999999999999e+22 is out of range"},
    {"byte out of range", Component("TestEverything", R"("small": 256)"),
     "scenes/Bad.json: Canvas/Button: TestEverything.small: number 256 is out of range (0..255)"},
    {"float out of range", Component("TestEverything", R"("speed": 1e300)"),
     "scenes/Bad.json: Canvas/Button: TestEverything.speed: number 1e+300 is out of the float range"},
    {"bad enum name", Component("TestEverything", R"("mood": "Angry")"),
     "scenes/Bad.json: Canvas/Button: TestEverything.mood: unknown TestMood 'Angry' (names: Calm, Alert, Panic)"},
    {"enum number that is no member", Component("TestEverything", R"("moods": ["Calm", 3])"),
     "scenes/Bad.json: Canvas/Button: TestEverything.moods[1]: 3 is not a TestMood (names: Calm, Alert, Panic)"},
    {"colour channel past 1", Component("TestEverything", R"("tint": [255, 0, 0])"),
     "scenes/Bad.json: Canvas/Button: TestEverything.tint: colour channels go from 0 to 1"},
    {"bad hex colour", Component("TestEverything", R"("tint": "#12345")"),
     "scenes/Bad.json: Canvas/Button: TestEverything.tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"vector of the wrong size", Component("TestEverything", R"("offset": [1, 2, 3])"),
     "scenes/Bad.json: Canvas/Button: TestEverything.offset: expected [x, y], got a list of 3 items"},
    {"unknown record field", Component("TestEverything", R"("steps": [{"label": "a"}, {"wieght": 1}])"),
     "scenes/Bad.json: Canvas/Button: TestEverything.steps[1].wieght: unknown field (TestStep fields: label, weight, points)"},
    {"record check", Component("TestEverything", R"("steps": [{"label": "a"}, {"weight": -1}])"),
     "scenes/Bad.json: Canvas/Button: TestEverything.steps[1].weight: must not be negative"},
    {"list expected", Component("TestEverything", R"("steps": {"label": "a"})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.steps: expected a list, got an object"},
    {"dangling reference", Component("TestEverything", R"("other": {"ref": "nobody"})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.other: reference to unknown id 'nobody'"},
    {"reference to the wrong type", Component("TestEverything", R"("receiver": {"ref": "plain"})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.receiver: 'plain' (Plain) has no TestReceiver component"},
    {"reference naming a type that does not fit", Component("TestEverything", R"("receiver": {"ref": "plain", "type": "TestPlain"})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.receiver: component type TestPlain is not a TestReceiver"},
    {"reference index out of range", Component("TestEverything", R"("second": {"ref": "btn", "index": 1})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.second: 'btn' (Canvas/Button) has no TestReceiver component"},
    {"reference written as a plain id", Component("TestEverything", R"("other": "plain")"),
     "scenes/Bad.json: Canvas/Button: TestEverything.other: expected a reference {\"ref\": \"id\"} or null, got the text \"plain\""},
    {"unknown key in a reference", Component("TestEverything", R"("other": {"ref": "plain", "kind": 1})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.other: unknown key 'kind' in a reference"},
    {"missing asset", Component("TestEverything", R"("sprite": "sprites/none.png")"),
     "scenes/Bad.json: Canvas/Button: TestEverything.sprite: sprite file 'sprites/none.png' not found"},
    {"asset outside the content folder", Component("TestEverything", R"("notes": "../secret.txt")"),
     "scenes/Bad.json: Canvas/Button: TestEverything.notes: text asset path '../secret.txt' must stay inside the content folder"},
    {"absolute asset path", Component("TestEverything", R"("notes": "/etc/passwd")"),
     "scenes/Bad.json: Canvas/Button: TestEverything.notes: text asset path '/etc/passwd' must be relative to the content folder"},
    {"asset of the wrong kind", Component("TestEverything", R"("sprite": "texts/notes.txt")"),
     "scenes/Bad.json: Canvas/Button: TestEverything.sprite: sprite 'texts/notes.txt' must be a .png, .jpg, .jpeg, .bmp file"},
    {"binding to an unknown method", Component("TestEverything", R"("onSlide": {"target": {"ref": "plain"}, "method": "Slide"})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide: 'plain' (Plain) has no component with a bindable operation 'Slide'"},
    {"binding to an unknown method of a named type",
     Component("TestEverything", R"("onSlide": {"target": {"ref": "btn", "type": "TestEverything"}, "method": "Slid"})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide: TestEverything has no bindable operation 'Slid' (operations: Shift)"},
    {"binding argument of the wrong type",
     Component("TestEverything", R"("onClick": [{"target": {"ref": "btn"}, "method": "Shift", "arg": "three"}])"),
     "scenes/Bad.json: Canvas/Button: TestEverything.onClick[0].arg: expected a whole number, got the text \"three\""},
    {"binding argument that must be a bool",
     Component("TestEverything", R"("onClick": [{"target": {"ref": "btn"}, "method": "SetActive", "arg": 1}])"),
     "scenes/Bad.json: Canvas/Button: TestEverything.onClick[0].arg: expected true or false, got 1"},
    {"binding argument for an operation that takes none",
     R"("components": [ {"type": "TestReceiver"}, {"type": "TestEverything", "fields": {"onSlide": {"target": {"ref": "btn"}, "method": "Ping", "arg": 1}}} ])",
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide: TestReceiver.Ping takes no argument"},
    {"two arguments given as one",
     R"("components": [ {"type": "TestAimer"}, {"type": "TestEverything", "fields": {"onSlide": {"target": {"ref": "btn"}, "method": "Aim", "arg": 1}}} ])",
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide: TestAimer.Aim takes two arguments; give them as \"args\": [a, b]"},
    {"too few arguments in the list",
     R"("components": [ {"type": "TestAimer"}, {"type": "TestEverything", "fields": {"onSlide": {"target": {"ref": "btn"}, "method": "Aim", "args": [1]}}} ])",
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide: TestAimer.Aim takes 2 arguments, got a list of 1"},
    {"a list for an operation of one argument",
     Component("TestEverything", R"("onClick": [{"target": {"ref": "btn"}, "method": "Shift", "args": [1, 2]}])"),
     "scenes/Bad.json: Canvas/Button: TestEverything.onClick[0]: TestEverything.Shift takes one argument, got a list of 2"},
    {"a second argument of the wrong type",
     R"("components": [ {"type": "TestAimer"}, {"type": "TestEverything", "fields": {"onSlide": {"target": {"ref": "btn"}, "method": "Aim", "args": [0.5, "twice"]}}} ])",
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide.args[1]: expected a whole number, got the text \"twice\""},
    {"a dangling reference among the arguments",
     R"("components": [ {"type": "TestAimer"}, {"type": "TestEverything", "fields": {"onSlide": {"target": {"ref": "btn"}, "method": "AimAt", "args": [{"ref": "nobody"}, 1]}}} ])",
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide.args[0]: reference to unknown id 'nobody'"},
    {"arguments that are no list", Component("TestEverything", R"("onSlide": {"target": {"ref": "btn"}, "method": "Shift", "args": 3})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide.args: expected a list of arguments [a, b], got 3"},
    {"arg and args together", Component("TestEverything", R"("onSlide": {"target": {"ref": "btn"}, "method": "Shift", "arg": 1, "args": [1]})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide: a binding gives its argument as \"arg\" or its arguments as \"args\", not both"},
    {"binding without a method", Component("TestEverything", R"("onSlide": {"target": {"ref": "btn"}})"),
     "scenes/Bad.json: Canvas/Button: TestEverything.onSlide: a binding needs a \"method\""},
    {"failed check", Component("TestGuarded", R"("level": -1, "handle": {"ref": "plain"})"),
     "scenes/Bad.json: Canvas/Button: TestGuarded.level: must not be negative"},
    {"a wait of a week", Component("TestRanged", R"("wait": 604800)"),
     "scenes/Bad.json: Canvas/Button: TestRanged.wait: must lie within 0..600 seconds, got 604800"},
    {"a negative wait", Component("TestRanged", R"("wait": -0.5)"),
     "scenes/Bad.json: Canvas/Button: TestRanged.wait: must lie within 0..600 seconds, got -0.5"},
    {"a font size past the largest drawn", Component("TestRanged", R"("fontSize": 2000000000)"),
     "scenes/Bad.json: Canvas/Button: TestRanged.fontSize: must lie within 1..512, got 2e+09"},
    {"a vector with one part out of range", Component("TestRanged", R"("size": [2, 3.4e38])"),
     "scenes/Bad.json: Canvas/Button: TestRanged.size: each part must lie within 0..10000 units, got [2, 3.4e+38]"},
    {"a list item out of range", Component("TestRanged", R"("waits": [-1, 2, 1e9])"),
     "scenes/Bad.json: Canvas/Button: TestRanged.waits[2]: must lie within -1..600 seconds, got 1e+09"},
    {"an optional out of range", Component("TestRanged", R"("zoom": 0)"),
     "scenes/Bad.json: Canvas/Button: TestRanged.zoom: must be above 0 and at most 10000 units, got 0"},
    {"a number of the wrong kind is reported once", Component("TestRanged", R"("wait": "long")"),
     "scenes/Bad.json: Canvas/Button: TestRanged.wait: expected a number, got the text \"long\""},
    {"disabling a plain component", R"("components": [ {"type": "TestPlain", "enabled": false} ])",
     "scenes/Bad.json: Canvas/Button: TestPlain.enabled: is always enabled (not a Behaviour)"},
    {"missing prefab", R"("children": [ {"prefab": "prefabs/None.json", "name": "Ghost"} ])",
     "scenes/Bad.json: Canvas/Button/Ghost: file 'prefabs/None.json' not found"},
    {"prefab cycle", R"("children": [ {"prefab": "prefabs/Ping.json"} ])",
     "prefabs/Pong.json: Pong/Ping: prefab cycle: prefabs/Ping.json -> prefabs/Pong.json -> prefabs/Ping.json"},
    {"error inside a prefab names the prefab file", R"("children": [ {"prefab": "prefabs/Faulty.json"} ])",
     "prefabs/Faulty.json: Faulty/Part: TestPlain.value: expected a whole number, got true"},
    {"override path not in the prefab", R"("children": [ {"prefab": "prefabs/Box.json", "overrides": [ {"path": "Lid"} ]} ])",
     "scenes/Bad.json: Canvas/Button/Box: override path 'Lid' is not in prefab prefabs/Box.json"},
    {"override of a component the object lacks",
     R"("children": [ {"prefab": "prefabs/Box.json", "overrides": [ {"path": "", "component": "TestGuarded", "fields": {"level": 1}} ]} ])",
     "scenes/Bad.json: Canvas/Button/Box: no TestGuarded component to override"},
    {"bad override value names the scene file",
     R"("children": [ {"prefab": "prefabs/Box.json", "name": "Crate", "overrides": [ {"path": "", "component": "TestPlain", "fields": {"value": "x"}} ]} ])",
     "scenes/Bad.json: Canvas/Button/Crate: TestPlain.value: expected a whole number, got the text \"x\""},
    {"unknown key in an override", R"("children": [ {"prefab": "prefabs/Box.json", "overrides": [ {"path": "", "colour": 1} ]} ])",
     "scenes/Bad.json: Canvas/Button/Box: unknown key 'colour' in an override"},
};

class SceneErrorsTest : public ContentTest, public ::testing::WithParamInterface<BadCase> {
protected:
    // Runs again before each entry, which keeps the entries independent of their order. What is
    // not written matters too: the cases for a missing asset and a missing prefab need
    // sprites/none.png and prefabs/None.json to stay absent.
    void SetUp() override
    {
        // Exists so that the entry giving this path to a sprite field is refused for its file
        // ending and not as a missing file.
        Write("texts/notes.txt", "notes");
        // Ping and Pong hold each other, so following them from the scene goes Ping, Pong, Ping.
        // The cycle is reported where it closes, at the child entry inside Pong, hence the
        // expected line begins with prefabs/Pong.json and the path Pong/Ping.
        Write("prefabs/Ping.json", R"({"name": "Ping", "children": [ {"prefab": "prefabs/Pong.json"} ]})");
        Write("prefabs/Pong.json", R"({"name": "Pong", "children": [ {"prefab": "prefabs/Ping.json"} ]})");
        // The wrong value stands in the prefab itself, so the expected error names the prefab file
        // and its path starts at Faulty. In the Crate case the wrong value stands in the scene's
        // override, and there the scene file is named.
        Write("prefabs/Faulty.json", R"({"name": "Faulty", "children": [ {"name": "Part", "components": [ {"type": "TestPlain", "fields": {"value": true}} ]} ]})");
        // Has neither a child called Lid nor a TestGuarded, because two override cases rely on
        // their absence. An instance without a name of its own appears in the errors under this
        // one, as Canvas/Button/Box.
        Write("prefabs/Box.json", R"({"name": "Box", "components": [ {"type": "TestPlain"} ]})");
    }
};

TEST_P(SceneErrorsTest, ReportsOneLocatedLine)
{
    const BadCase& c = GetParam();
    Write("scenes/Bad.json", SceneWith(c.button));
    const std::vector<std::string> errors = SceneErrors("scenes/Bad.json");
    // Fatal, because the next check reads errors[0]. Demanding exactly one line also catches
    // follow-up errors, such as a range complaint on top of "expected a number" when wait is
    // "long". The failure text handles an empty list first and shows at most two lines.
    ASSERT_EQ(errors.size(), 1u) << c.label << ":\n" << (errors.empty() ? "(none)" : errors[0] + (errors.size() > 1 ? "\n" + errors[1] : ""));
    // With a start of 0, rfind can match at index 0 only, so this tests for a prefix: the result
    // is 0 when the line starts with the expected text and npos otherwise, even if that text
    // occurs further on.
    EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << c.label << "\n got: " << errors[0] << "\nwant: " << c.expected;
}

// Makes one test for each entry, numbered by its position, so a new row in kCases needs no further
// code. A row inserted in the middle shifts the numbers of the tests after it.
INSTANTIATE_TEST_SUITE_P(EveryFault, SceneErrorsTest, ::testing::ValuesIn(kCases));

// Four faults in two objects must come out of a single load, so an error in one component or
// object may not stop the reading of the rest.
TEST_F(ContentTest, CollectsEveryErrorOfAFile)
{
    Write("scenes/Many.json", R"({"objects": [
        {"name": "A", "components": [ {"type": "Nope"}, {"type": "TestPlain", "fields": {"value": "x", "extra": 1}} ]},
        {"name": "B", "colour": 1}
    ]})");
    // Whole lines and their order are compared here, unlike in the table. B's key error comes
    // first although B is written after A, so unknown object keys are reported ahead of component
    // errors. Within TestPlain the unknown field comes ahead of the wrong value, although the file
    // has them the other way round.
    EXPECT_EQ(SceneErrors("scenes/Many.json"),
              (std::vector<std::string>{"scenes/Many.json: B: unknown key 'colour' (keys: id, name, tag, layer, active, position, "
                                        "rotation, scale, components, children)",
                                        "scenes/Many.json: A: unknown component type 'Nope'",
                                        "scenes/Many.json: A: TestPlain.extra: unknown field (fields: value)",
                                        "scenes/Many.json: A: TestPlain.value: expected a whole number, got the text \"x\""}));
}

TEST_F(ContentTest, RangedFieldsTakeTheirLimitsAndLeaveDefaultsAlone)
{
    // Low and High sit on the two ends of each range, so a comparison that leaves out an end fails
    // the test. zoom differs at the low end: it must be above 0, so Low takes 0.001, while the
    // table expects 0 to be refused. Unset writes null into the optional zoom and leaves the other
    // fields out, which must not raise a range error either.
    Write("scenes/Ranged.json", R"({"objects": [
        {"name": "Low", "components": [ {"type": "TestRanged", "fields": {
            "wait": 0, "fontSize": 1, "size": [0, 0], "waits": [-1], "zoom": 0.001}} ]},
        {"name": "High", "components": [ {"type": "TestRanged", "fields": {
            "wait": 600, "fontSize": 512, "size": [10000, 10000], "waits": [600], "zoom": 10000}} ]},
        {"name": "Unset", "components": [ {"type": "TestRanged", "fields": {"zoom": null}} ]}
    ]})");
    EXPECT_TRUE(SceneErrors("scenes/Ranged.json").empty());
}

TEST_F(ContentTest, MissingSceneFileIsAnErrorNotACrash)
{
    // The path appears twice because the line starts with the file being loaded, while the reason
    // names the file that was looked for. For a missing prefab the two differ: scenes/Bad.json at
    // the start, prefabs/None.json in the reason.
    EXPECT_EQ(SceneErrors("scenes/Nothing.json"), (std::vector<std::string>{"scenes/Nothing.json: file 'scenes/Nothing.json' not found"}));
}

} // namespace
