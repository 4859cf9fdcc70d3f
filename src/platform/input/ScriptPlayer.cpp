#include "platform/input/ScriptPlayer.h"

#include "platform/log/Console.h"

#include <algorithm>
#include <exception>

namespace {

constexpr const char* kFilter = "Script";

} // namespace

ScriptPlayer::ScriptPlayer(InputScript script, ScriptHost& host)
    : fileName_(std::move(script.fileName)), commands_(std::move(script.commands)), host_(host)
{
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
}

std::string ScriptPlayer::Where(int line) const
{
    return fileName_ + ":" + std::to_string(line);
}

void ScriptPlayer::Step(float gameTime, InputState& input)
{
    ++frame_;
    const float reached = gameTime + kTimeTolerance;

    // Follow-ups run in creation order; those they create go after the ones still waiting.
    std::vector<FollowUp> pending = std::move(followUps_);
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

    while (next_ < commands_.size() && reached >= commands_[next_].time) {
        Run(commands_[next_], gameTime, input);
        ++next_;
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
            endOfFrame_.push_back(command);
            break;
        case ScriptAction::Icon: {
            Vector2 at;
            if (host_.IconScreenPoint(command.text, at)) BeginTap(at, command.line, gameTime, false, input);
            else Console::LogWarning(kFilter, Where(command.line) + ": icon '" + command.text + "' was not pressed");
            break;
        }
        case ScriptAction::Slot: {
            Vector2 at;
            if (host_.SlotScreenPoint(command.index, at)) BeginTap(at, command.line, gameTime, false, input);
            else Console::LogWarning(kFilter, Where(command.line) + ": slot " + std::to_string(command.index) + " was not clicked");
            break;
        }
        case ScriptAction::Line:
            if (!host_.ShowLine(command.text, command.words))
                Console::LogWarning(kFilter, Where(command.line) + ": line '" + command.text + "' was not shown");
            break;
        case ScriptAction::ItemScreen:
            if (!host_.ShowItemScreen(command.text, command.words))
                Console::LogWarning(kFilter, Where(command.line) + ": item screen '" + command.text + "' was not shown");
            break;
        case ScriptAction::SaveLevel:
            if (!host_.SaveLevel()) Console::LogWarning(kFilter, Where(command.line) + ": no level to save");
            break;
        case ScriptAction::LowMemory:
            host_.LowMemory();
            break;
        }
    } catch (const std::exception& e) {
        Console::LogError(kFilter, Where(command.line) + ": " + std::string(ScriptActionName(command.action)) +
                                       " failed: " + e.what());
    }
}

void ScriptPlayer::Run(const FollowUp& followUp, float gameTime, InputState& input)
{
    switch (followUp.kind) {
    case FollowUp::Kind::ReleaseButton:
        input.PointerMove(followUp.point.x, followUp.point.y);
        input.PointerRelease(0);
        break;
    case FollowUp::Kind::SecondPress:
        BeginTap(followUp.point, followUp.line, gameTime, false, input);
        break;
    case FollowUp::Kind::ReleaseKey:
        input.KeyUp(followUp.key);
        break;
    }
}

void ScriptPlayer::EndOfFrame()
{
    std::vector<ScriptCommand> due = std::move(endOfFrame_);
    endOfFrame_.clear();
    std::stable_partition(due.begin(), due.end(),
                          [](const ScriptCommand& c) { return c.action != ScriptAction::Quit; });
    for (const ScriptCommand& command : due) {
        try {
            if (command.action == ScriptAction::Screenshot)
                host_.Screenshot(command.text);
            else if (command.action == ScriptAction::Dump)
                host_.Dump(command.text);
            else
                host_.Quit();
        } catch (const std::exception& e) {
            Console::LogError(kFilter, Where(command.line) + ": " + std::string(ScriptActionName(command.action)) +
                                           " failed: " + e.what());
        }
    }
}

bool ScriptPlayer::finished() const
{
    return next_ == commands_.size() && followUps_.empty() && endOfFrame_.empty();
}

bool ScriptPlayer::pictureWanted() const
{
    return std::any_of(endOfFrame_.begin(), endOfFrame_.end(),
                       [](const ScriptCommand& c) { return c.action == ScriptAction::Screenshot; });
}

bool ScriptPlayer::quitDue() const
{
    return std::any_of(endOfFrame_.begin(), endOfFrame_.end(),
                       [](const ScriptCommand& c) { return c.action == ScriptAction::Quit; });
}
