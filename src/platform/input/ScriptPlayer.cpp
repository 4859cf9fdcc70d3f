/*
 * Turns a timed script into pointer, key and text input and into calls on the host. The
 * constructor sorts the commands into sections, each with its own clock and a cursor to its next
 * command. Step first runs the gesture halves left by earlier frames, then starts sections whose
 * scene is active, then runs the commands that are due. Work that needs the rendered frame waits
 * in a queue that EndOfFrame empties, so the two must alternate, and the query methods read that
 * queue between them.
 */
#include "platform/input/ScriptPlayer.h"

#include "platform/log/Console.h"

#include <algorithm>
#include <exception>

namespace {

constexpr const char* kFilter = "Script";

} // namespace

// Distributes the commands over the sections. There is at least one section afterwards, and the
// first is started with its clock at game time 0, whatever scene it names.
ScriptPlayer::ScriptPlayer(InputScript script, ScriptHost& host) : fileName_(std::move(script.fileName)), host_(host)
{
    if (script.sections.empty()) script.sections.push_back({});
    for (ScriptSection& from : script.sections) sections_.push_back({std::move(from), {}, 0, false, 0.0f});
    sections_.front().started = true;
    for (ScriptCommand& command : script.commands) {
        // Clamps the section number into range: with two sections, -1 goes to section 0 and 5 to
        // section 1.
        const std::size_t section = std::min<std::size_t>(std::max(command.section, 0), sections_.size() - 1);
        sections_[section].commands.push_back(std::move(command));
    }
    // Step walks each list with a cursor and StartSections takes the last element as the latest
    // time, so both need this order. The stable sort keeps script order for equal times.
    for (Section& section : sections_)
        std::stable_sort(section.commands.begin(), section.commands.end(),
                         [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
}

// Gives "file:line" for log messages; an empty file name stands for the main script.
std::string ScriptPlayer::Where(const std::string& file, int line) const
{
    return (file.empty() ? fileName_ : file) + ":" + std::to_string(line);
}

// A section that has not started counts as unfinished even when it has no commands, so the player
// still waits for its scene.
bool ScriptPlayer::AllRun() const
{
    return std::all_of(sections_.begin(), sections_.end(),
                       [](const Section& s) { return s.started && s.next == s.commands.size(); });
}

// Starts waiting sections strictly in order and stops at the first whose scene is not active.
// Several can start in one Step when consecutive sections name the same scene.
void ScriptPlayer::StartSections(float gameTime)
{
    if (gaveUp_) return;
    for (std::size_t i = 1; i < sections_.size(); ++i) {
        Section& section = sections_[i];
        if (section.started) continue;
        const Section& previous = sections_[i - 1];
        if (!previous.started) return;
        if (host_.ActiveSceneName() == section.from.scene) {
            section.started = true;
            section.start = gameTime;
            Console::Log(kFilter, Where(section.from.file, section.from.line) + ": scene " + section.from.scene +
                                      " is active, its lines start");
            continue;
        }
        // The wait counts from the time the previous section's last command fell due. If that
        // section started at 10 s and its last command is at 5 s, the run is given up once game
        // time passes 75 s.
        const float last = previous.commands.empty() ? 0.0f : previous.commands.back().time;
        if (gameTime > previous.start + last + kSceneWait) {
            Console::LogError(kFilter, Where(section.from.file, section.from.line) + ": scene " + section.from.scene +
                                           " did not become active within " + std::to_string(static_cast<int>(kSceneWait)) +
                                           " s; the run ends");
            gaveUp_ = true;
            // The quit goes through the normal end-of-frame queue, so screenshots already waiting
            // there are still taken before it.
            ScriptCommand quit;
            quit.action = ScriptAction::Quit;
            quit.file = section.from.file;
            quit.line = section.from.line;
            endOfFrame_.push_back(quit);
        }
        return;
    }
}

void ScriptPlayer::Step(float gameTime, InputState& input)
{
    // Counted before anything runs, so a follow-up created in this Step with frame_ + 1 is due in
    // the next one.
    ++frame_;
    const float reached = gameTime + kTimeTolerance;

    // Follow-ups run in creation order; those they create go after the ones still waiting.
    std::vector<FollowUp> pending = std::move(followUps_);
    // The list is emptied before the loop because running a second press appends its own release
    // to it. Iterating over the separate copy keeps that append from disturbing the loop.
    followUps_.clear();
    std::vector<FollowUp> waiting;
    for (const FollowUp& followUp : pending) {
        if (frame_ >= followUp.minFrame && reached >= followUp.minTime)
            Run(followUp, gameTime, input);
        else
            waiting.push_back(followUp);
    }
    waiting.insert(waiting.end(), followUps_.begin(), followUps_.end());
    followUps_ = std::move(waiting);

    // Comes before the command loop, so a section that starts now can run its commands at time 0
    // in this same Step.
    StartSections(gameTime);
    for (Section& section : sections_) {
        // After giving up no more script commands run, but the follow-ups above still do, so a
        // button or key already pressed by a tap is released.
        if (!section.started || gaveUp_) continue;
        // Command times are relative to the section's start: with a start of 12 s, a command at
        // 1.5 s is due at 13.5 s. After a long frame the loop catches up on everything overdue in
        // one Step.
        while (section.next < section.commands.size() && reached >= section.start + section.commands[section.next].time) {
            Run(section.commands[section.next], gameTime, input);
            ++section.next;
        }
    }
}

void ScriptPlayer::BeginTap(Vector2 point, int line, float gameTime, bool doubleTap, InputState& input)
{
    input.PointerMove(point.x, point.y);
    input.PointerPress(0);
    followUps_.push_back({FollowUp::Kind::ReleaseButton, frame_ + 1, 0.0f, point, KeyCode::None, line});
    if (doubleTap) {
        followUps_.push_back(
            {FollowUp::Kind::SecondPress, frame_ + 2, gameTime + kDoubleTapGap, point, KeyCode::None, line});
    }
}

void ScriptPlayer::Run(const ScriptCommand& command, float gameTime, InputState& input)
{
    // A failing command is logged and the caller still advances its cursor, so it is not retried
    // in the next Step.
    try {
        switch (command.action) {
        case ScriptAction::Tap:
        case ScriptAction::DoubleTap:
            BeginTap(command.point, command.line, gameTime, command.action == ScriptAction::DoubleTap, input);
            break;
        case ScriptAction::TapWorld:
        case ScriptAction::DoubleTapWorld:
            // Converted once, so both taps of a double tap land on the same pixel.
            BeginTap(host_.WorldToScreen(command.point), command.line, gameTime,
                     command.action == ScriptAction::DoubleTapWorld, input);
            break;
        case ScriptAction::Press:
            input.PointerMove(command.point.x, command.point.y);
            input.PointerPress(0);
            break;
        case ScriptAction::Release:
            input.PointerMove(command.point.x, command.point.y);
            input.PointerRelease(0);
            break;
        case ScriptAction::Move:
            input.PointerMove(command.point.x, command.point.y);
            break;
        case ScriptAction::Wheel:
            input.Wheel(command.amount);
            break;
        case ScriptAction::Key:
            input.KeyDown(command.key);
            // Unlike KeyDown, which leaves the key held until a KeyUp command, this schedules its
            // own release.
            followUps_.push_back({FollowUp::Kind::ReleaseKey, frame_ + 1, 0.0f, {}, command.key, command.line});
            break;
        case ScriptAction::KeyDown:
            input.KeyDown(command.key);
            break;
        case ScriptAction::KeyUp:
            input.KeyUp(command.key);
            break;
        case ScriptAction::Screenshot:
        case ScriptAction::Dump:
        case ScriptAction::Quit:
            // Only queued here; the frame has not been drawn yet.
            endOfFrame_.push_back(command);
            break;
        case ScriptAction::Icon: {
            Vector2 at;
            if (host_.IconScreenPoint(command.text, at)) BeginTap(at, command.line, gameTime, false, input);
            else Console::LogWarning(kFilter, Where(command) + ": icon '" + command.text + "' was not pressed");
            break;
        }
        case ScriptAction::Slot: {
            Vector2 at;
            if (host_.SlotScreenPoint(command.index, at)) BeginTap(at, command.line, gameTime, false, input);
            else Console::LogWarning(kFilter, Where(command) + ": slot " + std::to_string(command.index) + " was not clicked");
            break;
        }
        case ScriptAction::Line:
            if (!host_.ShowLine(command.text, command.words))
                Console::LogWarning(kFilter, Where(command) + ": line '" + command.text + "' was not shown");
            break;
        case ScriptAction::ItemScreen:
            if (!host_.ShowItemScreen(command.text, command.words))
                Console::LogWarning(kFilter, Where(command) + ": item screen '" + command.text + "' was not shown");
            break;
        case ScriptAction::SaveLevel:
            if (!host_.SaveLevel()) Console::LogWarning(kFilter, Where(command) + ": no level to save");
            break;
        case ScriptAction::LowMemory:
            host_.LowMemory();
            break;
        case ScriptAction::Type:
            // The words arrive as the window's text events bring them: only to a field that has
            // the keyboard.
            if (input.textInputActive()) input.TextInput(command.text);
            else Console::LogWarning(kFilter, Where(command) + ": no text field has the keyboard; '" + command.text + "' was not typed");
            break;
        }
    } catch (const std::exception& e) {
        Console::LogError(kFilter, Where(command) + ": " + std::string(ScriptActionName(command.action)) +
                                       " failed: " + e.what());
    }
}

void ScriptPlayer::Run(const FollowUp& followUp, float gameTime, InputState& input)
{
    switch (followUp.kind) {
    case FollowUp::Kind::ReleaseButton:
        // Returns to the tapped point first, so the release lands where the press did even if the
        // pointer has moved since.
        input.PointerMove(followUp.point.x, followUp.point.y);
        input.PointerRelease(0);
        break;
    case FollowUp::Kind::SecondPress:
        // Passing false for the double tap ends the chain: this press schedules only its own
        // release.
        BeginTap(followUp.point, followUp.line, gameTime, false, input);
        break;
    case FollowUp::Kind::ReleaseKey:
        input.KeyUp(followUp.key);
        break;
    }
}

void ScriptPlayer::EndOfFrame()
{
    // Takes the queue over before calling the host, so finished() no longer counts these commands
    // as waiting.
    std::vector<ScriptCommand> due = std::move(endOfFrame_);
    endOfFrame_.clear();
    // Moves quits behind the rest without reordering either group: quit, screenshot, dump becomes
    // screenshot, dump, quit.
    std::stable_partition(due.begin(), due.end(),
                          [](const ScriptCommand& c) { return c.action != ScriptAction::Quit; });
    for (const ScriptCommand& command : due) {
        // Each command has its own guard, so a failed screenshot does not keep a later quit from
        // running.
        try {
            if (command.action == ScriptAction::Screenshot)
                host_.Screenshot(command.text);
            else if (command.action == ScriptAction::Dump)
                host_.Dump(command.text);
            else
                host_.Quit();
        } catch (const std::exception& e) {
            Console::LogError(kFilter, Where(command) + ": " + std::string(ScriptActionName(command.action)) +
                                           " failed: " + e.what());
        }
    }
}

// After giving up, the unplayed commands no longer count, but the queued quit keeps this false
// until EndOfFrame has taken it.
bool ScriptPlayer::finished() const
{
    return (gaveUp_ || AllRun()) && followUps_.empty() && endOfFrame_.empty();
}

// Looks for screenshots only; a waiting dump does not ask for a picture.
bool ScriptPlayer::pictureWanted() const
{
    return std::any_of(endOfFrame_.begin(), endOfFrame_.end(),
                       [](const ScriptCommand& c) { return c.action == ScriptAction::Screenshot; });
}

// Also true for the quit queued when a section's scene failed to come, not just for one written in
// the script.
bool ScriptPlayer::quitDue() const
{
    return std::any_of(endOfFrame_.begin(), endOfFrame_.end(),
                       [](const ScriptCommand& c) { return c.action == ScriptAction::Quit; });
}
