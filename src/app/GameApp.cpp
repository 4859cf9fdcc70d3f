#include "app/GameApp.h"

#include "app/InterfaceScriptCommands.h"
#include "app/Options.h"
#include "app/SaveMarkerPass.h"
#include "core/game/GameManager.h"
#include "core/services/AchievementManager.h"
#include "flow/game/DirectSceneStart.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/BuildList.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StateDump.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/ContactSystem.h"
#include "platform/io/SettingsStore.h"
#include "platform/log/Console.h"
#include "platform/render/RecordingBackend.h"
#include "platform/timeline/TimelineSystem.h"
#include "platform/ui/HeldFrameBackend.h"
#include "platform/ui/UiRenderSystem.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

namespace {

// Headless runs without a limit or a script stop after this much game time.
constexpr float kDefaultHeadlessSeconds = 10.0f;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "hush: %s\n", message.c_str());
    return 2;
}

// Creates the folder a run's output file goes into; false (logged) when it cannot.
bool EnsureParentFolder(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Debug::LogError("Could not create the folder of " + path + ": " + ec.message());
    return !ec;
}

// Builds the start scene once, quietly and without running anything, so a bad scene file is
// refused before the run writes anything.
GameError PrecheckScene(const BuildScene& entry)
{
    const bool toStderr = Console::stderrEnabled();
    Console::SetStderr(false);
    GameError error;
    {
        Engine scratch;
        LoadedScene scene(0, entry.name, entry.path, 0, false);
        error = LoadSceneFile(ContentRoot::Get(), entry, scene);
    }
    Console::SetStderr(toStderr);
    return error;
}

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

class AppScriptHost : public ScriptHost {
public:
    explicit AppScriptHost(RenderBackend& backend) : backend_(backend) {}

    Vector2 WorldToScreen(Vector2 world) override
    {
        Camera* camera = Camera::main();
        if (!camera) return world;
        const Vector3 s = camera->WorldToScreenPoint(Vector3(world.x, world.y, 0.0f));
        return {s.x, static_cast<float>(Screen::height()) - s.y};
    }
    void Screenshot(const std::string& path) override
    {
        if (!EnsureParentFolder(path)) return;
        if (GameError e = backend_.SaveScreenshot(path)) Debug::LogError(e.FullText());
        else Debug::Log("Screenshot written to " + path);
    }
    void Dump(const std::string& path) override
    {
        if (GameError e = StateDump::Write(path)) Debug::LogError(e.FullText());
    }
    void Quit() override { Application::Quit(); }
    bool IconScreenPoint(const std::string& name, Vector2& screen) override
    {
        Vector2 world;
        if (!ScriptIconWorldPoint(name, world)) return false;
        screen = WorldToScreen(world);
        return true;
    }
    bool SlotScreenPoint(int n, Vector2& screen) override { return ScriptSlotScreenPoint(n, screen); }
    bool ShowLine(const std::string& tag, const std::vector<std::string>& words) override { return ShowScriptLine(tag, words); }
    bool ShowItemScreen(const std::string& tag, const std::vector<std::string>& words) override
    {
        return ShowScriptItemScreen(tag, words);
    }
    bool SaveLevel() override { return SaveScriptLevel(); }
    void LowMemory() override { Engine::Current()->lowMemory.Raise(); }
    std::string ActiveSceneName() override
    {
        const Scene active = SceneManager::GetActiveScene();
        return active.IsValid() ? active.name() : "";
    }

private:
    RenderBackend& backend_;
};

} // namespace

namespace {

// The stop signal that came during the run (0 for none). A signal handler may only set a flag of
// this type, so it lives in the process rather than in the run.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { g_stopSignal = signal; }

// While a run plays, SIGTERM (a shutdown, `kill`) and SIGINT (Ctrl+C) end it through its normal
// quit path, in a window and headless alike: the handler only notes the signal, the frame under way
// finishes (a save it makes is never cut short), no other frame starts, and the quit notices, the
// end-of-run screenshot and dump and the teardown follow. A second signal is not caught: it ends
// the process at once, as before the run, should the quit itself hang. Made before the window, so
// SDL keeps its own handlers out (it sets them only where none is set); the handlers found are put
// back at the end of the run.
class StopSignals {
public:
    StopSignals()
    {
        g_stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = NoteStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(SIGTERM, &action, &term_);
        sigaction(SIGINT, &action, &interrupt_);
    }
    ~StopSignals()
    {
        sigaction(SIGTERM, &term_, nullptr);
        sigaction(SIGINT, &interrupt_, nullptr);
        g_stopSignal = 0;
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static bool received() { return g_stopSignal != 0; }

private:
    struct sigaction term_ {};
    struct sigaction interrupt_ {};
};

// What outlives the run's engine (the console switch) back at its start value. The game's own
// state, the settings store among it, lives in the engine and goes with it.
void ResetProcessSettings() { Console::SetEnabled(true); }

// The run's process-wide settings (data folder, log file, log filter) end with it, so a second run
// in the same process starts from the defaults.
struct RunScope {
    ~RunScope()
    {
        Console::CloseLogFile();
        Console::SetFilterSelection("all");
        DataFolder::Reset();
        ResetProcessSettings();
        ContentRoot::Set("");
    }
};

} // namespace

int RunGame(const std::vector<std::string>& args, const RunHooks& hooks)
{
    ResetProcessSettings();
    RunScope scope;
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) return Fail(error);
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (!options.logFilter.empty() && !Console::SetFilterSelection(options.logFilter, &error))
        return Fail("--log-filter: " + error);

    ContentRoot::Set(options.contentDir); // empty: the project's own content
    if (options.checkContent) {
        const int problems = CheckContent(ContentRoot::Get(), std::cout);
        return problems == 0 ? 0 : 2;
    }

    // Everything that can be refused is read before anything is written.
    std::optional<InputScript> script;
    if (!options.script.empty()) {
        try {
            script = InputScript::LoadFile(options.script);
        } catch (const GameError& e) {
            return Fail(e.FullText());
        }
    }
    DeviceProfile profile;
    DeviceProfile::Named(options.device, profile);
    std::vector<BuildScene> buildList;
    if (GameError e = LoadBuildList(ContentRoot::Get(), buildList)) return Fail(e.FullText());
    if (buildList.empty()) return Fail("the build list in " + ContentRoot::Get() + " names no scene");
    if (!options.scene.empty()) {
        bool known = false;
        for (const auto& s : buildList) known = known || s.name == options.scene;
        if (!known) return Fail("--scene: no scene named '" + options.scene + "' in the build list");
    }

    const std::string first = options.scene.empty() ? buildList.front().name : options.scene;
    for (const auto& entry : buildList)
        if (entry.name == first)
            if (GameError e = PrecheckScene(entry)) return Fail(e.FullText());
    if (GameError e = PrecheckDirectSceneStart(options.scene)) return Fail(e.FullText());

    if (!options.dataDir.empty()) DataFolder::SetPath(options.dataDir);
    if (GameError e = DataFolder::Ensure()) return Fail(e.FullText());
    if (!Console::OpenLogFile(DataFolder::File("hush.log")))
        Debug::LogWarning("Could not open the log file in " + DataFolder::Path());

    const StopSignals stopSignals;
    // The window is opened before the engine exists: when it cannot be, the run is headless
    // through and through (fixed steps, seed, audio, the stop at the end of the script or time).
    const bool wantWindow = !options.headless && HasDisplay();
    GameError backendError;
    std::unique_ptr<RenderBackend> backend;
    const int width = wantWindow ? std::min(profile.width, 1920) : profile.width;
    const int height = wantWindow ? std::min(profile.height, 1080) : profile.height;
    bool headless = !wantWindow;
    if (wantWindow) backend = CreateRenderBackend(false, width, height, backendError);
    if (!backend) {
        if (wantWindow) Debug::LogWarning("No window (" + backendError.FullText() + "); running headless");
        backend = CreateRenderBackend(true, width, height, backendError);
        if (!backend) return Fail(backendError.FullText());
        headless = true;
    }

    Application::SetHeadless(headless);
    Engine::Options engineOptions;
    engineOptions.fixedStep = headless;
    engineOptions.step = options.step;
    engineOptions.seed = options.seed.value_or(static_cast<unsigned>(
        headless ? 1u : std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine engine(engineOptions);
    if (hooks.onStart) hooks.onStart();
    // A desktop in a window lists the modes of the display the window is on; a headless run and
    // the phone profiles keep their stand-ins.
    if (!headless && profile.type == DeviceType::Desktop) {
        std::vector<Resolution> modes;
        for (const DisplayMode& m : backend->DisplayModes()) modes.push_back({m.width, m.height, m.refreshRate});
        const DisplayMode desktop = backend->DesktopMode();
        profile.UseDisplayModes(std::move(modes), {desktop.width, desktop.height, desktop.refreshRate});
    }
    engine.screen().SetProfile(profile);

    engine.screen().SetSize(backend->ScreenSize().x, backend->ScreenSize().y);
    engine.input().SetScreenSize(engine.screen().width(), engine.screen().height());
    engine.input().SetTouchSupported(profile.touch);
    // The world and then the interface draw into one recorded frame, finished once by the
    // interface; the recorder draws and shows it only when it differs from the one on screen.
    RecordingBackend recorder(*backend);
    // The game's resolution choices reach the window or the headless surface; the screen then
    // holds the size the back end got (a window may correct it later with its size event).
    engine.screen().onModeChange = [&](int w, int h, bool fullScreen) {
        backend->SetScreenMode(w, h, fullScreen);
        const Vector2Int size = backend->ScreenSize();
        engine.screen().SetSize(size.x, size.y);
        engine.input().SetScreenSize(engine.screen().width(), engine.screen().height());
        recorder.Invalidate();
    };
    struct ModeChangeRelease {
        ScreenState& screen;
        ~ModeChangeRelease() { screen.onModeChange = nullptr; }
    } modeChangeRelease{engine.screen()};
    // How many frames went to the screen (a frame like the one shown is not shown again).
    StateDump::SetProvider("presents", [&recorder] { return nlohmann::ordered_json(recorder.framesDrawn()); });
    struct PresentsRelease {
        ~PresentsRelease() { StateDump::RemoveProvider("presents"); }
    } presentsRelease;
    HeldFrameBackend worldBackend(recorder);
    engine.SetImageBackend(&recorder);
    struct ImageBackendRelease {
        Engine& engine;
        ~ImageBackendRelease() { engine.SetImageBackend(nullptr); }
    } imageBackendRelease{engine};
    RenderSystem renderer(engine, worldBackend);
    UiRenderSystem interfaceRenderer(engine, recorder);
    TimelineSystem timelines(engine);
    ContactSystem contacts(engine);
    // Before the first scene loads, so sources that play on awake are tracked from the start.
    AudioSystem audio(engine, CreateAudioDevice(headless));

    AppScriptHost host(recorder);
    std::unique_ptr<ScriptPlayer> player;
    if (script) player = std::make_unique<ScriptPlayer>(std::move(*script), host);

    const bool limited = options.frames || options.seconds;
    const float limitSeconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    // Whether the run stops after the frame under way (from its input phase on): its frame or time
    // limit, or, headless without a limit, the end of the script or of the default time.
    const auto limitReached = [&] {
        const TimeState& t = engine.time();
        if (options.frames && t.frameCount >= *options.frames) return true;
        if (options.seconds && t.unscaledTime + 1e-6 >= *options.seconds) return true;
        if (headless && !limited) return player ? player->finishesThisFrame() : t.unscaledTime + 1e-6 >= limitSeconds;
        return false;
    };
    // Headless, a frame is drawn only when its picture is read: a screenshot of the script in this
    // frame, or --screenshot of the last frame. Nothing the game reads comes from drawing.
    bool frameDrawn = false;
    const auto wantFrame = [&] {
        if (!headless) return;
        const bool last = limitReached() || (player && player->quitDue());
        frameDrawn = hooks.drawEveryFrame || (player && player->pictureWanted()) || (last && !options.screenshot.empty());
        recorder.SetFrameWanted(frameDrawn);
    };
    recorder.SetFrameWanted(!headless);

    bool windowClosed = false;
    Subscription inputHook = engine.AddPhaseHook(FramePhase::Input, [&] {
        std::vector<SDL_Event> events;
        backend->PollEvents(events);
        for (const SDL_Event& e : events) {
            if (e.type == SDL_QUIT) windowClosed = true;
            if (e.type == SDL_APP_LOWMEMORY) engine.lowMemory.Raise();
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    engine.screen().SetSize(e.window.data1, e.window.data2);
                    engine.input().SetScreenSize(engine.screen().width(), engine.screen().height());
                    recorder.Invalidate();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    recorder.Invalidate();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    engine.input().CancelTouches();
                    engine.NotifyFocus(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    engine.NotifyFocus(true);
                }
            }
            engine.input().ApplySdlEvent(e);
        }
        if (player) player->Step(Time::time(), engine.input());
        wantFrame();
    });
    // The window's text events (and a phone's on-screen keyboard) run while a text field has the
    // keyboard: SDL starts them with the window, so they are stopped until one asks.
    bool sdlTextInput = !headless && SDL_IsTextInputActive();
    const auto syncTextInput = [&] {
        if (headless || sdlTextInput == engine.input().textInputActive()) return;
        sdlTextInput = engine.input().textInputActive();
        if (sdlTextInput) SDL_StartTextInput();
        else SDL_StopTextInput();
    };
    syncTextInput();
    Subscription endHook = engine.AddPhaseHook(FramePhase::EndOfFrame, [&] {
        syncTextInput();
        if (player) player->EndOfFrame();
        if (hooks.onFrame) hooks.onFrame(Time::time());
    });

    engine.scenes().SetBuildList(buildList);
    engine.scenes().SetFileLoader(SceneFileLoader(ContentRoot::Get()));
    // The run's choice of build settings and stand-in services reach the persistent managers before
    // the start scene, or a direct start of another scene, creates them.
    // A phone or tablet profile plays the phone build unless --build names another.
    const std::string build = !options.build.empty() ? options.build : profile.type == DeviceType::Handheld ? "Phone" : "";
    if (!build.empty()) GameManager::SetBuildOverride(build);
    AchievementManager::SetServicesSetup(options.services);
    if (GameError e = PrepareDirectSceneStart(options.scene)) return Fail(e.FullText());
    if (GameError e = engine.scenes().LoadNow(first, LoadSceneMode::Single)) return Fail(e.FullText());
    // The authoring step: the scene as loaded is marked and the lists printed; nothing is played.
    if (options.saveMarkerPass) {
        if (!RunSaveMarkerPass(std::cout, error)) return Fail(error);
        return 0;
    }

    auto last = std::chrono::steady_clock::now();
    // A stop signal is looked at before every frame, so one that came during the start, a frame or
    // the wait for the display starts no other frame.
    while (!StopSignals::received()) {
        const auto now = std::chrono::steady_clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Frame(real);
        if (windowClosed || backend->quitRequested() || Application::quitRequested() || StopSignals::received()) break;
        if (limitReached()) break;
        // A window never runs ahead of the display. When showing the frame waited for the refresh,
        // that wait has used up the period; when it did not (no vsync, a driver that claims vsync
        // and does not wait, as under a virtual display, or nothing changed, so nothing was shown)
        // the loop sleeps out the rest of it. Headless runs never wait.
        if (!headless) {
            const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / std::max(backend->refreshRate(), 1)));
            // A frame that presented with vsync and still took under half a period did not wait.
            const bool waited = backend->vsynced() && recorder.presentedLastFrame() &&
                                std::chrono::steady_clock::now() - now >= period / 2;
            std::this_thread::sleep_until(now + (waited ? period - period / 8 : period));
        }
    }

    engine.NotifyQuit();
    int code = 0;
    if (!options.screenshot.empty() && headless && !frameDrawn) {
        // The run ended in a frame no one was to look at (the game quit): its final state is drawn once.
        recorder.SetFrameWanted(true);
        renderer.Render();
        interfaceRenderer.Render();
    }
    if (!options.screenshot.empty()) {
        if (!EnsureParentFolder(options.screenshot)) {
            code = 1;
        } else if (GameError e = recorder.SaveScreenshot(options.screenshot)) {
            Debug::LogError(e.FullText());
            code = 1;
        }
    }
    if (!options.dump.empty()) {
        if (GameError e = StateDump::Write(options.dump)) {
            Debug::LogError(e.FullText());
            code = 1;
        }
    }
    return code;
}
