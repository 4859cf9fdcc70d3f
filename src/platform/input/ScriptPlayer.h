#pragma once

// Plays an InputScript into an InputState, frame by frame, against game time. The host (the app)
// owns one player for the length of a scripted run and serves it through ScriptHost.
//
// Each frame the host calls, in this order: InputState::BeginFrame(), the SDL events,
// Step(gameTime, input) (before the game reads input), the game's frame and its rendering, then
// EndOfFrame(). A command at time T runs in the first Step whose game time reaches T (within
// kTimeTolerance, which absorbs the rounding of summed frame steps); commands run in time order,
// file order for equal times. The second halves of gestures run in later frames: a tap's and a
// key's release one frame after the press, a double tap's second press kDoubleTapGap seconds of
// game time after the first press (and never before the frame after the first release).
// Screenshots, dumps and quit that fall due in a Step are held until EndOfFrame(), so they see
// the rendered frame; quit runs after that frame's screenshots and dumps.
//
// A script's later sections (InputScript::sections) start their clocks in the first Step, at or
// after the previous section's start, in which their scene is the host's active scene; their
// commands then run at that Step's game time plus their own. A section whose scene has not come
// kSceneWait seconds after the previous section's last command fell due ends the run with an
// error naming its line: the rest of the script cannot be played.

#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"

#include <string>
#include <vector>

// What the player needs from the running game.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // A world point as screen pixels with the origin at the top left, through the main camera.
    virtual Vector2 WorldToScreen(Vector2 world) = 0;
    virtual void Screenshot(const std::string& file) = 0;
    virtual void Dump(const std::string& file) = 0;
    // Asks the run to end after this frame.
    virtual void Quit() = 0;
    // The screen point (pixels, top-left origin) of the action icon of the scene item named name,
    // where a tap presses it; false when there is no such item or its icon is not shown. The player
    // then logs a warning and goes on; otherwise it taps there.
    virtual bool IconScreenPoint(const std::string& name, Vector2& screen) = 0;
    // Test commands of the level interface: shows the simple text of tag as a dialogue line
    // (words: head picture, button), or the item screen of a pick-up text tag (words: picture).
    // False when there is no level interface, or what the words name is unknown: the player logs
    // a warning and goes on.
    // The screen point (pixels, top-left origin) of the inventory bar's slot n (0 for the first)
    // while it shows an object; false otherwise: the player logs a warning and goes on.
    virtual bool SlotScreenPoint(int /*n*/, Vector2& /*screen*/) { return false; }
    virtual bool ShowLine(const std::string& /*tag*/, const std::vector<std::string>& /*words*/) { return false; }
    virtual bool ShowItemScreen(const std::string& /*tag*/, const std::vector<std::string>& /*words*/) { return false; }
    // Test command: the level's test save, as the cheat menu asks for it (refused, with its
    // messages, during a timeline, an action or a cutscene). False outside a level: the player
    // logs a warning and goes on.
    virtual bool SaveLevel() { return false; }
    // Test command: the platform's low-memory notice, as a phone sends it.
    virtual void LowMemory() {}
    // The name of the active scene ("" for none), which starts the clocks of the script's sections.
    virtual std::string ActiveSceneName() { return ""; }
};

class ScriptPlayer {
public:
    static constexpr float kDoubleTapGap = 0.1f;
    static constexpr float kTimeTolerance = 1e-4f;
    static constexpr float kSceneWait = 60.0f;

    // The host must outlive the player.
    ScriptPlayer(InputScript script, ScriptHost& host);

    // Applies everything due at gameTime: gesture halves begun in earlier frames first, then the
    // script's commands. A host call that throws is logged with the script line and skipped.
    void Step(float gameTime, InputState& input);
    // Runs the screenshots, dumps and quit that fell due in this frame's Step, in script order
    // with quit last. Call once per frame after rendering.
    void EndOfFrame();
    // True when every command and gesture half has run and nothing waits for EndOfFrame().
    bool finished() const;
    // Between Step and EndOfFrame: true when a screenshot fell due in this frame, so the frame
    // must be drawn.
    bool pictureWanted() const;
    // Between Step and EndOfFrame: true when a quit fell due in this frame.
    bool quitDue() const;
    // Between Step and EndOfFrame: true when finished() will read true once this frame ends.
    bool finishesThisFrame() const { return (gaveUp_ || AllRun()) && followUps_.empty(); }
    // Number of Step calls so far.
    int frame() const { return frame_; }

private:
    // The part of a gesture left for a later frame.
    struct FollowUp {
        enum class Kind { ReleaseButton, SecondPress, ReleaseKey } kind = Kind::ReleaseButton;
        int minFrame = 0;       // runs in the first Step numbered >= minFrame ...
        float minTime = 0.0f;   // ... whose game time reaches minTime
        Vector2 point;          // top-left screen pixels
        KeyCode key = KeyCode::None;
        int line = 0;
    };

    // A section of the script: its commands, stable-sorted by time, and its clock.
    struct Section {
        ScriptSection from;
        std::vector<ScriptCommand> commands;
        std::size_t next = 0;
        bool started = false;
        float start = 0.0f; // game time its clock started
    };

    void StartSections(float gameTime);
    void Run(const ScriptCommand& command, float gameTime, InputState& input);
    void Run(const FollowUp& followUp, float gameTime, InputState& input);
    void BeginTap(Vector2 point, int line, float gameTime, bool doubleTap, InputState& input);
    std::string Where(const std::string& file, int line) const;
    std::string Where(const ScriptCommand& command) const { return Where(command.file, command.line); }
    bool AllRun() const;

    std::string fileName_;
    std::vector<Section> sections_;
    bool gaveUp_ = false; // a section's scene never came: the run ends
    std::vector<FollowUp> followUps_;     // in creation order
    std::vector<ScriptCommand> endOfFrame_;
    ScriptHost& host_;
    int frame_ = 0;
};
