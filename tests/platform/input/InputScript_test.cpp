/*
 * Checks the parser that turns input scripts into timed commands, grouped in sections by scene.
 * Parse takes the text itself plus a file name, which it uses in error messages and as the place
 * from which includes are found; LoadFile reads the text from disk. The first tests compare parsed
 * fields line by line. The later ones expect a GameError whose code and exact message name the
 * file, the line and the fault, and they write small scripts to the temporary folder where real
 * files are needed.
 */
#include "platform/input/InputScript.h"

#include "platform/base/GameError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Parses a single line and returns its command. The count is checked with EXPECT because ASSERT
// cannot be used in a function that returns a value; an empty result gives a default command, so
// commands[0] is not read out of range.
ScriptCommand ParseOne(const std::string& line)
{
    const InputScript script = InputScript::Parse(line, "one.txt");
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? ScriptCommand{} : script.commands[0];
}

} // namespace

TEST(InputScript, ParsesEveryCommand)
{
    // Each row states the fields its command does not use as well, at their defaults, so an
    // argument stored in the wrong field fails too. The rows also cover keywords in capitals,
    // outer spaces, a trailing carriage return, a # kept inside quotes and a comment after them.
    const struct {
        const char* line;
        ScriptAction action;
        float time;
        Vector2 point;
        float amount;
        KeyCode key;
        const char* text;
    } cases[] = {
        {"at 1 tap 10 20", ScriptAction::Tap, 1.0f, {10, 20}, 0, KeyCode::None, ""},
        {"at 0.5 tapworld -1.5 2.25", ScriptAction::TapWorld, 0.5f, {-1.5f, 2.25f}, 0, KeyCode::None, ""},
        {"at 2 doubletap 5 6", ScriptAction::DoubleTap, 2.0f, {5, 6}, 0, KeyCode::None, ""},
        {"at 2 doubletapworld 3 -4", ScriptAction::DoubleTapWorld, 2.0f, {3, -4}, 0, KeyCode::None, ""},
        {"at 3 press 1 2", ScriptAction::Press, 3.0f, {1, 2}, 0, KeyCode::None, ""},
        {"at 3 release 1 2", ScriptAction::Release, 3.0f, {1, 2}, 0, KeyCode::None, ""},
        {"at 3 move 7.5 8", ScriptAction::Move, 3.0f, {7.5f, 8}, 0, KeyCode::None, ""},
        {"at 4 wheel -2", ScriptAction::Wheel, 4.0f, {}, -2.0f, KeyCode::None, ""},
        {"at 5 key escape", ScriptAction::Key, 5.0f, {}, 0, KeyCode::Escape, ""},
        {"at 5 keydown lalt", ScriptAction::KeyDown, 5.0f, {}, 0, KeyCode::LeftAlt, ""},
        {"at 5 keyup Return", ScriptAction::KeyUp, 5.0f, {}, 0, KeyCode::Return, ""},
        {"at 6 screenshot out/a.png", ScriptAction::Screenshot, 6.0f, {}, 0, KeyCode::None, "out/a.png"},
        {"at 6 dump \"my state.json\"", ScriptAction::Dump, 6.0f, {}, 0, KeyCode::None, "my state.json"},
        {"at 7 quit", ScriptAction::Quit, 7.0f, {}, 0, KeyCode::None, ""},
        {"at 8 icon \"Old Lamp # 2\"  # the lamp", ScriptAction::Icon, 8.0f, {}, 0, KeyCode::None, "Old Lamp # 2"},
        {"  AT 0 TAP 1 1   ", ScriptAction::Tap, 0.0f, {1, 1}, 0, KeyCode::None, ""},
        {"at 1.25 key t\r", ScriptAction::Key, 1.25f, {}, 0, KeyCode::T, ""},
        {"at 9 type \"The door # sticks\"", ScriptAction::Type, 9.0f, {}, 0, KeyCode::None, "The door # sticks"},
        {"at 9 type caf\xc3\xa9", ScriptAction::Type, 9.0f, {}, 0, KeyCode::None, "caf\xc3\xa9"},
    };
    // Slot is checked apart from the table because its number goes to index, which has no column
    // there.
    EXPECT_EQ(ParseOne("at 2 slot 2").action, ScriptAction::Slot);
    EXPECT_EQ(ParseOne("at 2 slot 2").index, 2);
    for (const auto& c : cases) {
        const ScriptCommand command = ParseOne(c.line);
        EXPECT_EQ(command.action, c.action) << c.line;
        EXPECT_FLOAT_EQ(command.time, c.time) << c.line;
        EXPECT_EQ(command.point, c.point) << c.line;
        EXPECT_FLOAT_EQ(command.amount, c.amount) << c.line;
        EXPECT_EQ(command.key, c.key) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
        // Line numbers count from 1.
        EXPECT_EQ(command.line, 1) << c.line;
    }
}

TEST(InputScript, InterfaceTestCommandsTakeATagAndOptionalWords)
{
    const struct {
        const char* line;
        ScriptAction action;
        const char* text;
        // What follows the first argument, in the order written. It is empty when the optional
        // words are left out, and a quoted first argument counts as one word.
        std::vector<std::string> words;
    } cases[] = {
        {"at 1 line Hello", ScriptAction::Line, "Hello", {}},
        {"at 1 line Hello images/heads/A.png", ScriptAction::Line, "Hello", {"images/heads/A.png"}},
        {"at 1 line \"Hello there\" none Cancel", ScriptAction::Line, "Hello there", {"none", "Cancel"}},
        {"at 2 itemscreen Letter", ScriptAction::ItemScreen, "Letter", {}},
        {"at 2 ItemScreen Letter images/items/Letter.png", ScriptAction::ItemScreen, "Letter", {"images/items/Letter.png"}},
    };
    for (const auto& c : cases) {
        const ScriptCommand command = ParseOne(c.line);
        EXPECT_EQ(command.action, c.action) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
        EXPECT_EQ(command.words, c.words) << c.line;
    }
}

TEST(InputScript, KeepsFileOrderAndLineNumbersAcrossCommentsAndBlanks)
{
    const InputScript script = InputScript::Parse("# intro\n\nat 2 quit\n   # note\nat 1 tap 1 2 # early\n", "s.txt");
    EXPECT_EQ(script.fileName, "s.txt");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].action, ScriptAction::Quit);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].action, ScriptAction::Tap);
    EXPECT_EQ(script.commands[1].line, 5);
}

TEST(InputScript, BadLinesNameFileLineAndFault)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"tap 1 2", "bad.txt:1: expected 'at T COMMAND', found 'tap'"},
        {"at", "bad.txt:1: missing time after 'at'"},
        {"at 1", "bad.txt:1: missing command after the time"},
        {"at 1 jump 1 2", "bad.txt:1: unknown command 'jump'"},
        {"\nat 1 tap 1", "bad.txt:2: tap: missing argument (expected X Y)"},
        {"at 1 tap 1 2 3", "bad.txt:1: tap: unexpected argument '3'"},
        {"at 1 quit now", "bad.txt:1: quit: unexpected argument 'now'"},
        {"at 1 wheel", "bad.txt:1: wheel: missing argument (expected D)"},
        {"at x tap 1 2", "bad.txt:1: bad number 'x'"},
        {"at 1 tap 1 2px", "bad.txt:1: bad number '2px'"},
        {"at 1 tap nan 2", "bad.txt:1: bad number 'nan'"},
        {"at 1 wheel inf", "bad.txt:1: bad number 'inf'"},
        {"at 1 tap \"1\" 2", "bad.txt:1: bad number '1'"},
        {"at 1e999 quit", "bad.txt:1: bad number '1e999'"},
        {"at -0.5 quit", "bad.txt:1: negative time -0.5"},
        {"at 1 quit\n\n\nat 1 key hyper", "bad.txt:4: unknown key name 'hyper'"},
        {"at 1 key none", "bad.txt:1: unknown key name 'none'"},
        {"at 1 screenshot \"a.png", "bad.txt:1: unterminated quote"},
        {"at 1 dump \"a\"b", "bad.txt:1: expected a space after the closing quote"},
        {"at 1 dump a\"b\"", "bad.txt:1: stray quote in 'a\"'"},
        {"at 1 screenshot \"\"", "bad.txt:1: screenshot: empty FILE"},
        {"at 1 icon \"\"", "bad.txt:1: icon: empty NAME"},
        {"at 1 dump", "bad.txt:1: dump: missing argument (expected FILE)"},
        {"at 1 line", "bad.txt:1: line: missing argument (expected TAG [HEAD] [BUTTON])"},
        {"at 1 line A h.png Cancel extra", "bad.txt:1: line: unexpected argument 'extra'"},
        {"at 1 itemscreen A p.png more", "bad.txt:1: itemscreen: unexpected argument 'more'"},
        {"at 1 slot -1", "bad.txt:1: slot: expected a whole number from 0, found '-1'"},
        {"at 1 slot 1.5", "bad.txt:1: slot: expected a whole number from 0, found '1.5'"},
        {"at 1 slot", "bad.txt:1: slot: missing argument (expected N)"},
        {"at 1 type", "bad.txt:1: type: missing argument (expected TEXT)"},
        {"at 1 type \"\"", "bad.txt:1: type: empty TEXT"},
        {"at 1 type two words", "bad.txt:1: type: unexpected argument 'words'"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Parse(c.text, "bad.txt");
            // Reached when Parse did not throw. Without it, a bad line that was accepted would
            // pass unnoticed.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const GameError& e) {
            EXPECT_EQ(e.code(), ErrorCode::Malformed) << c.text;
            EXPECT_EQ(e.message(), c.message) << c.text;
        }
    }
}

TEST(InputScript, LoadFileReadsAndReportsMissingFiles)
{
    // The folder name is fixed, and one left over from a broken-off run does no harm:
    // create_directories accepts it, and the scripts inside are overwritten.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hush_input_script_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "run.txt").string();
    {
        // The inner block closes the stream, so the text is on disk before LoadFile opens the
        // file.
        std::ofstream out(path);
        out << "at 1 quit\nat 0 bogus\n";
    }
    try {
        InputScript::LoadFile(path);
        ADD_FAILURE() << "bad script accepted";
    } catch (const GameError& e) {
        EXPECT_EQ(e.code(), ErrorCode::Malformed);
        EXPECT_EQ(e.message(), path + ":2: unknown command 'bogus'");
    }
    {
        // Opening the file again empties it first, so the bad line is gone and one command is
        // left.
        std::ofstream out(path);
        out << "at 1 quit\n";
    }
    EXPECT_EQ(InputScript::LoadFile(path).commands.size(), 1u);

    try {
        InputScript::LoadFile((dir / "missing.txt").string());
        ADD_FAILURE() << "missing file accepted";
    } catch (const GameError& e) {
        EXPECT_EQ(e.code(), ErrorCode::NotFound);
    }
    try {
        // A folder exists but cannot be read as a script, so the code differs from that of a
        // missing file.
        InputScript::LoadFile(dir.string());
        ADD_FAILURE() << "directory accepted";
    } catch (const GameError& e) {
        EXPECT_EQ(e.code(), ErrorCode::ReadFailed);
    }
    // The checks above are EXPECTs, which let the test run on after a failure, so the folder is
    // still removed then.
    std::filesystem::remove_all(dir);
}

// A script that includes per-level scripts under scene lines: the included lines take their
// places (less their quits) with their own files and lines, in the section they fall into.
TEST(InputScript, SceneLinesStartSectionsAndIncludesStandForTheirFilesLines)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hush_input_script_include";
    std::filesystem::create_directories(dir / "levels");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / "levels" / "one.txt") << "at 1 tap 1 2\nscene Two\nat 2 dump two.json\nat 3 quit\n";
    std::ofstream(dir / "run.txt") << "at 0 key escape\nscene One\ninclude levels/one.txt\nat 4 dump end.json\nat 5 quit\n";
    const InputScript script = InputScript::LoadFile((dir / "run.txt").string());
    // The key command comes before the first scene line, so it goes into an opening section
    // without a scene name; One and Two follow it.
    ASSERT_EQ(script.sections.size(), 3u);
    EXPECT_EQ(script.sections[0].scene, "");
    EXPECT_EQ(script.sections[1].scene, "One");
    EXPECT_EQ(script.sections[1].line, 2);
    EXPECT_EQ(script.sections[2].scene, "Two");
    // Two is opened by a line of the included file, so its section records that file. The path
    // also shows that levels/one.txt was looked up from the folder of the including script.
    EXPECT_EQ(script.sections[2].file, (dir / "levels" / "one.txt").string());
    struct Expected {
        ScriptAction action;
        int section, line;
        // Whether the command comes from the included file. Such a command carries its file name,
        // while one from the main script leaves file empty.
        bool included;
    };
    const Expected expected[] = {{ScriptAction::Key, 0, 1, false}, {ScriptAction::Tap, 1, 1, true},
                                 {ScriptAction::Dump, 2, 3, true}, {ScriptAction::Dump, 2, 4, false},
                                 {ScriptAction::Quit, 2, 5, false}};
    // This has to be an ASSERT, because the loop below indexes commands by the length of expected.
    ASSERT_EQ(script.commands.size(), std::size(expected)) << "the included quit is left out";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(script.commands[i].action, expected[i].action);
        EXPECT_EQ(script.commands[i].section, expected[i].section);
        EXPECT_EQ(script.commands[i].line, expected[i].line);
        EXPECT_EQ(script.commands[i].file.empty(), !expected[i].included);
    }

    // Faults in scene and include lines, and in an included file, name the file and line.
    std::ofstream(dir / "bad.txt") << "at 1 quit\nat 2 jump\n";
    std::ofstream(dir / "self.txt") << "include self.txt\n";
    std::ofstream(dir / "a.txt") << "include b.txt\n";
    std::ofstream(dir / "b.txt") << "\ninclude a.txt\n";
    std::ofstream(dir / "big.txt").close();
    // Growing the empty file to one byte past the limit avoids writing out the contents.
    std::filesystem::resize_file(dir / "big.txt", InputScript::kMaxIncludeBytes + 1);
    // main.txt is not created. Its text is passed to Parse directly, and the name serves the
    // messages and the search for included files.
    const std::string base = (dir / "main.txt").string();
    // A fault in the include line itself, such as a missing, oversized or non-plain file, is
    // reported at that line. A fault inside the included file is reported at that file's own line,
    // as for bad.txt:2. There, the quit on the line before the include does not stop the parsing.
    const struct {
        const char* text;
        std::string message;
    } cases[] = {
        {"scene", base + ":1: scene: missing argument (expected NAME)"},
        {"scene A B", base + ":1: scene: unexpected argument 'B'"},
        {"scene \"\"", base + ":1: scene: empty NAME"},
        {"\ninclude", base + ":2: include: missing argument (expected FILE)"},
        {"include missing.txt", base + ":1: include: script file not found: " + (dir / "missing.txt").string()},
        {"include levels", base + ":1: include: cannot read script file " + (dir / "levels").string() + ": it is a directory"},
        {"at 0 quit\ninclude bad.txt", (dir / "bad.txt").string() + ":2: unknown command 'jump'"},
        {"include self.txt", (dir / "self.txt").string() + ":1: include: self.txt is already being read (an include cycle)"},
        {"include a.txt", (dir / "b.txt").string() + ":2: include: a.txt is already being read (an include cycle)"},
        {"include /dev/zero", base + ":1: include: /dev/zero is not a plain file"},
        {"include big.txt", base + ":1: include: " + (dir / "big.txt").string() + " is larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Parse(c.text, base);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const GameError& e) {
            // Even an include that is missing or is a folder counts as a malformed script, unlike
            // the same path given to LoadFile, which reports NotFound or ReadFailed.
            EXPECT_EQ(e.code(), ErrorCode::Malformed) << c.text;
            EXPECT_EQ(e.message(), c.message) << c.text;
        }
    }
    std::filesystem::remove_all(dir);
}
