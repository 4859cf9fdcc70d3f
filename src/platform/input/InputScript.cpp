/*
 * Turns script text into a list of timed commands and the sections they belong to. ParseInto cuts
 * the text into lines and tries each one first as a directive, then as a command; an include line
 * recurses into the same InputScript, so the included commands land in the place of that line. The
 * line parsers throw a LineError without a position, and ParseInto rethrows it as a GameError with
 * file and line. The kCommands table drives the parsing of commands and also the way back from an
 * action to its word.
 */
#include "platform/input/InputScript.h"

#include "platform/base/TextCompare.h"

#include "platform/base/GameError.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

namespace {

// What follows the command word.
// TextAndWords: one text, then up to CommandForm::extraWords optional words.
enum class Arguments { None, Point, Number, Index, Key, Text, TextAndWords };

// The argument kind sets the least number of arguments, through ArgumentCount, and extraWords is
// added to it for the most. "line" has 1 and 2, so it takes one to three.
struct CommandForm {
    std::string_view word;
    ScriptAction action;
    Arguments arguments;
    std::string_view usage; // shown when arguments are missing
    std::size_t extraWords = 0;
};

// Each action stands in one row, which lets ScriptActionName search the table backwards. A row
// with a new kind of argument also needs a case in ArgumentCount and in ParseLine.
constexpr CommandForm kCommands[] = {
    {"tap", ScriptAction::Tap, Arguments::Point, "X Y"},
    {"tapworld", ScriptAction::TapWorld, Arguments::Point, "X Y"},
    {"doubletap", ScriptAction::DoubleTap, Arguments::Point, "X Y"},
    {"doubletapworld", ScriptAction::DoubleTapWorld, Arguments::Point, "X Y"},
    {"press", ScriptAction::Press, Arguments::Point, "X Y"},
    {"release", ScriptAction::Release, Arguments::Point, "X Y"},
    {"move", ScriptAction::Move, Arguments::Point, "X Y"},
    {"wheel", ScriptAction::Wheel, Arguments::Number, "D"},
    {"key", ScriptAction::Key, Arguments::Key, "NAME"},
    {"keydown", ScriptAction::KeyDown, Arguments::Key, "NAME"},
    {"keyup", ScriptAction::KeyUp, Arguments::Key, "NAME"},
    {"screenshot", ScriptAction::Screenshot, Arguments::Text, "FILE"},
    {"dump", ScriptAction::Dump, Arguments::Text, "FILE"},
    {"quit", ScriptAction::Quit, Arguments::None, ""},
    {"icon", ScriptAction::Icon, Arguments::Text, "NAME"},
    {"line", ScriptAction::Line, Arguments::TextAndWords, "TAG [HEAD] [BUTTON]", 2},
    {"itemscreen", ScriptAction::ItemScreen, Arguments::TextAndWords, "TAG [PICTURE]", 1},
    {"slot", ScriptAction::Slot, Arguments::Index, "N"},
    {"savelevel", ScriptAction::SaveLevel, Arguments::None, ""},
    {"lowmemory", ScriptAction::LowMemory, Arguments::None, ""},
    {"type", ScriptAction::Type, Arguments::Text, "TEXT"},
};

struct Token {
    std::string text;
    // Remembered because a quoted word is refused as "at", as a time or number, and as a command
    // or directive word.
    bool quoted = false;
};

// A failure on the current line; Parse adds the file and line.
struct LineError {
    std::string what;
};

// Counting '\r' as a space lets files with CRLF line ends parse, since ParseInto cuts at '\n'
// alone.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits a line into words; "#" outside quotes ends the line, double quotes group a word.
std::vector<Token> Tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#')
            break;
        Token token;
        if (line[i] == '"') {
            // There is no escape for a quote: the next one closes the word. For "a b" at the start
            // of a line, i is 0 and close is 4, so the text is the 3 characters from 1 and reading
            // goes on at 5.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                throw LineError{"unterminated quote"};
            token.text = std::string(line.substr(i + 1, close - i - 1));
            token.quoted = true;
            i = close + 1;
            if (i < line.size() && !IsSpace(line[i]) && line[i] != '#')
                throw LineError{"expected a space after the closing quote"};
        } else {
            const std::size_t start = i;
            // A '#' ends a bare word even without a space before it: 10#note gives the word 10,
            // and the outer loop then stops at the '#'.
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
                if (line[i] == '"')
                    throw LineError{"stray quote in '" + std::string(line.substr(start, i - start + 1)) + "'"};
                ++i;
            }
            token.text = std::string(line.substr(start, i - start));
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

float ParseNumber(const Token& token)
{
    const std::string& s = token.text;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole word has to be used up, so 1.5x is refused. from_chars accepts inf and nan, which
    // is why the finite check is needed as well.
    if (token.quoted || s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        throw LineError{"bad number '" + s + "'"};
    return value;
}

// Ignores case. The result points into the static table, so it stays valid; null means no such
// command.
const CommandForm* FindCommand(std::string_view word)
{
    for (const CommandForm& setup : kCommands) {
        if (EqualsIgnoreCase(word, setup.word))
            return &setup;
    }
    return nullptr;
}

// The required arguments only; optional words are counted by CommandForm::extraWords.
std::size_t ArgumentCount(Arguments arguments)
{
    switch (arguments) {
    case Arguments::None: return 0;
    case Arguments::Point: return 2;
    case Arguments::Number:
    case Arguments::Index:
    case Arguments::Key:
    case Arguments::Text:
    case Arguments::TextAndWords: return 1;
    }
    return 0;
}

// Parses one line; empty when it holds no command.
std::optional<ScriptCommand> ParseLine(std::string_view line)
{
    const std::vector<Token> tokens = Tokenize(line);
    if (tokens.empty())
        return std::nullopt;
    if (tokens[0].quoted || !EqualsIgnoreCase(tokens[0].text, "at"))
        throw LineError{"expected 'at T COMMAND', found '" + tokens[0].text + "'"};
    if (tokens.size() < 2)
        throw LineError{"missing time after 'at'"};

    ScriptCommand command;
    command.time = ParseNumber(tokens[1]);
    if (command.time < 0.0f)
        throw LineError{"negative time " + tokens[1].text};
    if (tokens.size() < 3)
        throw LineError{"missing command after the time"};

    // A quoted command word takes the same path as an unknown one.
    const CommandForm* setup = tokens[2].quoted ? nullptr : FindCommand(tokens[2].text);
    if (setup == nullptr)
        throw LineError{"unknown command '" + tokens[2].text + "'"};
    command.action = setup->action;

    const std::size_t expected = ArgumentCount(setup->arguments);
    // Cannot wrap below zero, as fewer than 3 words were refused above. "at 2 tap 10 20" has 5
    // words, so 2 are given.
    const std::size_t given = tokens.size() - 3;
    if (given < expected)
        throw LineError{std::string(setup->word) + ": missing argument (expected " + std::string(setup->usage) + ")"};
    // Names the first surplus word. In "at 0 tap 1 2 3" its index is 3 + 2 + 0 = 5, the word 3.
    if (given > expected + setup->extraWords)
        throw LineError{std::string(setup->word) + ": unexpected argument '" + tokens[3 + expected + setup->extraWords].text + "'"};

    // Points into tokens, which lives until the return. For a command without arguments it may
    // point past the last word, so the None case must not read it.
    const Token* args = tokens.data() + 3;
    switch (setup->arguments) {
    case Arguments::None:
        break;
    case Arguments::Point:
        command.point = Vector2(ParseNumber(args[0]), ParseNumber(args[1]));
        break;
    case Arguments::Number:
        command.amount = ParseNumber(args[0]);
        break;
    case Arguments::Index: {
        const float n = ParseNumber(args[0]);
        // Runs before the cast, so the conversion to int gets a whole number from 0 to 1000.
        if (n < 0.0f || n != std::floor(n) || n > 1000.0f)
            throw LineError{std::string(setup->word) + ": expected a whole number from 0, found '" + args[0].text + "'"};
        command.index = static_cast<int>(n);
        break;
    }
    case Arguments::Key: {
        const std::optional<KeyCode> key = KeyCodeFromName(args[0].text);
        if (!key)
            throw LineError{"unknown key name '" + args[0].text + "'"};
        command.key = *key;
        break;
    }
    case Arguments::Text:
    case Arguments::TextAndWords:
        if (args[0].text.empty())
            throw LineError{std::string(setup->word) + ": empty " + std::string(setup->usage)};
        command.text = args[0].text;
        // Adds nothing for Text, where given is 1. An optional word written as "" is kept as an
        // empty string, so the words after it keep their positions.
        for (std::size_t i = 1; i < given; ++i) command.words.push_back(args[i].text);
        break;
    }
    return command;
}

} // namespace

std::string_view ScriptActionName(ScriptAction action)
{
    for (const CommandForm& setup : kCommands) {
        if (setup.action == action)
            return setup.word;
    }
    // Reached just for a value outside the enum, since the table has a row for every action.
    return "?";
}

namespace {

// A "scene NAME" or "include FILE" line: its word and its one argument; empty for another line.
std::optional<std::pair<std::string, std::string>> DirectiveLine(const std::vector<Token>& tokens)
{
    // A quoted first word is passed on as no directive, and ParseLine then refuses it.
    if (tokens.empty() || tokens[0].quoted) return std::nullopt;
    for (const char* word : {"scene", "include"}) {
        if (!EqualsIgnoreCase(tokens[0].text, word)) continue;
        const std::string usage = std::string(word) == "scene" ? "NAME" : "FILE";
        if (tokens.size() < 2) throw LineError{std::string(word) + ": missing argument (expected " + usage + ")"};
        if (tokens.size() > 2) throw LineError{std::string(word) + ": unexpected argument '" + tokens[2].text + "'"};
        if (tokens[1].text.empty()) throw LineError{std::string(word) + ": empty " + usage};
        // Returns the lower-case word from the list instead of the one in the script, so ParseInto
        // can compare it exactly even when the line says SCENE.
        return std::make_pair(std::string(word), tokens[1].text);
    }
    return std::nullopt;
}

// The text of a script file; throws GameError (NotFound, ReadFailed) naming it.
std::string ReadScriptFile(const std::string& path)
{
    std::error_code ec;
    // If the existence check itself fails, the file is not reported as missing; the steps below go
    // on to try it.
    if (!std::filesystem::exists(path, ec) && !ec)
        throw GameError("script file not found: " + path, ErrorCode::NotFound);
    if (std::filesystem::is_directory(path, ec))
        throw GameError("cannot read script file " + path + ": it is a directory", ErrorCode::ReadFailed);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw GameError("cannot read script file " + path, ErrorCode::ReadFailed);
    std::ostringstream content;
    // With an empty file this sets the fail bit on content, not on in, so an empty script is read
    // as empty text and not as an error.
    content << in.rdbuf();
    if (in.bad())
        throw GameError("cannot read script file " + path, ErrorCode::ReadFailed);
    return content.str();
}

// Parses the lines of one file into script; include lines read their files from the folder of
// fileName. chain holds the files being read, outermost first (cycles are refused).
void ParseInto(InputScript& script, std::string_view text, const std::string& fileName, bool included,
               std::vector<std::string>& chain)
{
    int lineNumber = 0;
    std::size_t start = 0;
    // The <= gives empty text one pass and also visits the empty line after a final '\n'. At the
    // end of the text start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        std::optional<std::pair<std::string, std::string>> directive;
        std::optional<ScriptCommand> command;
        try {
            const std::string_view line = text.substr(start, end - start);
            directive = DirectiveLine(Tokenize(line));
            // The directive test comes first because ParseLine refuses any line that does not
            // begin with "at".
            if (!directive) command = ParseLine(line);
        } catch (const LineError& error) {
            throw GameError(where + error.what, ErrorCode::Malformed);
        }
        // A quit in an included script is dropped, or it would end the run before the rest of the
        // including script. It matches neither branch below, as its directive is empty.
        if (command && !(included && command->action == ScriptAction::Quit)) {
            command->line = lineNumber;
            command->file = included ? fileName : "";
            // The section opened last. Parse adds one before the first line, so the index is at
            // least 0. A scene line inside an include stays in force for the lines after that
            // include.
            command->section = static_cast<int>(script.sections.size()) - 1;
            script.commands.push_back(std::move(*command));
        } else if (directive && directive->first == "scene") {
            script.sections.push_back({directive->second, included ? fileName : "", lineNumber});
        } else if (directive) {
            // Relative to the script holding the line, not to the working directory: "../a.txt" in
            // levels/all.txt gives a.txt. An absolute path replaces the folder.
            const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
            const std::string path = (folder / directive->second).lexically_normal().string();
            std::error_code ec;
            // Resolves links and dots, so that two spellings of one file compare equal in the
            // cycle check. If that fails, the plain path serves as the key.
            const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
            const std::string key = ec ? path : canonical.string();
            if (std::find(chain.begin(), chain.end(), key) != chain.end())
                throw GameError(where + "include: " + directive->second + " is already being read (an include cycle)",
                                ErrorCode::Malformed);
            // The chain also holds the outermost script. With a limit of 8, the eighth nested
            // include sees a size of 8 and passes; the ninth sees 9 and is refused.
            if (static_cast<int>(chain.size()) > InputScript::kMaxIncludeDepth)
                throw GameError(where + "include: more than " + std::to_string(InputScript::kMaxIncludeDepth) +
                                    " includes deep",
                                ErrorCode::Malformed);
            // An included file is a plain file of a script's size: a device or a pipe named by a
            // script would be read without end.
            const bool plain = std::filesystem::is_regular_file(path, ec);
            // A missing path or a directory goes through here, so that ReadScriptFile can report
            // it in its own words.
            if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec) && !plain)
                throw GameError(where + "include: " + path + " is not a plain file", ErrorCode::Malformed);
            // On failure file_size returns the largest value of its type, which would pass for a
            // huge file; testing ec after the call prevents that. A file of exactly the limit is
            // accepted.
            if (plain && std::filesystem::file_size(path, ec) > InputScript::kMaxIncludeBytes && !ec)
                throw GameError(where + "include: " + path + " is larger than " +
                                    std::to_string(InputScript::kMaxIncludeBytes / (1024 * 1024)) + " MiB",
                                ErrorCode::Malformed);
            std::string body;
            try {
                body = ReadScriptFile(path);
            } catch (const GameError& e) {
                // Whatever went wrong with the included file, the fault is reported as Malformed
                // at the include line. NotFound and ReadFailed are thus left to the script
                // LoadFile was asked for.
                throw GameError(where + "include: " + e.message(), ErrorCode::Malformed);
            }
            chain.push_back(key);
            ParseInto(script, body, path, true, chain);
            // Taking the file off again allows the same script to be included several times in a
            // row; just nesting it in itself is a cycle.
            chain.pop_back();
        }
        start = end + 1;
    }
}

} // namespace

InputScript InputScript::Parse(std::string_view text, std::string fileName)
{
    InputScript script;
    script.fileName = std::move(fileName);
    // The section without a scene, which starts with the run. It has to be there before ParseInto
    // runs, because commands ahead of any scene line take index 0.
    script.sections.push_back({});
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(script.fileName, ec);
    // Starts the chain with the script itself, so that a script including itself is caught at the
    // first step.
    std::vector<std::string> chain{ec ? script.fileName : canonical.string()};
    ParseInto(script, text, script.fileName, false, chain);
    return script;
}

InputScript InputScript::LoadFile(const std::string& path)
{
    return Parse(ReadScriptFile(path), path);
}
