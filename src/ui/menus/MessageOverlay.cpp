/*
 * Runs a warning from its kind to its removal. Start fades the overlay in and fills the texts for
 * the stored kind, taking tags from TagsForType and strings from a text manager. A device change
 * picks a preset, and UpdateDeviceUISettings measures the filled texts and stacks the parts by
 * their heights, so the layout depends on the strings shown at that moment. RemoveAlert fades out
 * and hands the scene's name to the menu manager. The loading flag is separate from all this: it
 * sits in an engine service behind static methods, not in an overlay object.
 */
#include "ui/menus/MessageOverlay.h"

#include "core/fade/FadeTool.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/shared/EngineServices.h"
#include "core/text/TextManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/menus/MenuManager.h"

HUSH_REGISTER_COMPONENT(MessageOverlay);
HUSH_REGISTER_ENUM(MessageOverlay::MessageType,
                   {{"MemoryFull", MessageOverlay::MessageType::MemoryFull},
                    {"AchievementsNotAvailable", MessageOverlay::MessageType::AchievementsNotAvailable},
                    {"AchievementsNotSignedIn", MessageOverlay::MessageType::AchievementsNotSignedIn},
                    {"AchievementsOfflineError", MessageOverlay::MessageType::AchievementsOfflineError},
                    {"SteamOverlayDisabled", MessageOverlay::MessageType::SteamOverlayDisabled},
                    {"DefaultError", MessageOverlay::MessageType::DefaultError}});

using Edge = RectTransform::Edge;

namespace {

constexpr const char* kFilter = "Menu";

// The engine's overlay loading flag.
struct OverlayLoadingState {
    bool loadingInProgress = false;
};

void SetLoading(bool loading)
{
    // Without the service the call changes nothing, so the static methods can run when no engine
    // is current.
    if (OverlayLoadingState* state = EngineService<OverlayLoadingState>()) state->loadingInProgress = loading;
}

// The height the text's current string needs at its rectangle's width, in the overlay's units; a
// failed measurement is logged and counts as 0.
float PreferredHeight(Text* text)
{
    // A missing text takes no height, so the parts below it move up and the layout still runs.
    if (!text) return 0.0f;
    try {
        // The width is read from the rectangle as it is now, so a caller that changes the width or
        // the font size must do so before measuring.
        return text->GetPreferredHeight(RectTransform::CanvasRectOf(*text->gameObject()).width);
    } catch (const std::exception& e) {
        Console::LogError(kFilter, "MessageOverlay text height not measured: " + std::string(e.what()));
        return 0.0f;
    }
}

::MenuManager* Menus()
{
    // The menu manager is a component beside the game manager. The result is null when either is
    // absent, and callers must check it.
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GetComponent<::MenuManager>() : nullptr;
}

} // namespace

std::string MessageTypeName(MessageOverlay::MessageType type) { return EnumToString(type); }

bool MessageOverlay::LoadingInProgress()
{
    const OverlayLoadingState* state = ExistingEngineService<OverlayLoadingState>();
    // A missing state reads as not loading.
    return state && state->loadingInProgress;
}

void MessageOverlay::StartLoadingOverlay() { SetLoading(true); }

void MessageOverlay::FinishLoadingOverlay() { SetLoading(false); }

::TextManager* MessageOverlay::Texts()
{
    // The cached handle is tried first; once it no longer yields an object, the search runs again.
    // A text manager on the overlay's own object wins over the one beside the game manager, and
    // with neither the result is null.
    if (::TextManager* live = texts_.Get()) return live;
    texts_ = GetComponent<::TextManager>();
    if (!texts_)
        if (GameManager* manager = GameManager::Instance()) texts_ = manager->GetComponent<::TextManager>();
    return texts_.Get();
}

float MessageOverlay::FadeTime()
{
    ::MenuManager* menus = Menus();
    // 0.2 stands in when there is no menu manager, so the fades still have a duration.
    return menus ? menus->menuFadeTime : 0.2f;
}

void MessageOverlay::Start()
{
    Console::Log(kFilter, "start " + MessageTypeName(alertType));
    const float time = FadeTime();
    for (FadeTool* tool : gameObject()->GetComponentsInChildren<FadeTool>(false)) {
        // The minimum is set before the fade starts, so that the overlay does not show at its
        // authored alpha first.
        tool->SetToMinAlpha();
        tool->StartFadeIn(false, {}, time);
    }
    // Uses the stored kind, so a kind given through SetTextFromType before Start is kept and its
    // texts are filled again.
    SetTextFromType(alertType);
}

std::pair<std::string, std::string> MessageOverlay::TagsForType(MessageType type)
{
    const PlatformFamily platform = Screen::platform();
    switch (type) {
    case MessageType::MemoryFull: return {"AlertMemoryHeadline", "AlertMemoryDescription"};
    case MessageType::AchievementsNotAvailable: {
        GameManager* manager = GameManager::Instance();
        BuildSettings* build = manager ? manager->ChosenBuildSettings() : nullptr;
        // The store is tested before the platform, so a Steam build gets the Steam text on
        // whatever platform it runs. Without a game manager or build settings the choice falls
        // through to the platform.
        if (build && build->pcStore == BuildSettings::PC_Store::Steam) return {"AlertAchievementsLoginHeadline", "AlertAchievementsSteam"};
        if (platform == PlatformFamily::Android) return {"AlertAchievementsLoginHeadline", "AlertAchievementsAndroid"};
        if (platform == PlatformFamily::IPhone) return {"AlertAchievementsLoginHeadline", "AlertAchievementsIOS"};
        return {"AlertAchievementsLoginHeadline", "AlertAchievementsDefault"};
    }
    // The store plays no part here. Platforms other than Android and iPhone share their
    // description with the default case of AchievementsNotAvailable.
    case MessageType::AchievementsNotSignedIn:
        if (platform == PlatformFamily::Android) return {"AlertAchievementsLoginHeadline", "AlertAchievementsSignInAndroid"};
        if (platform == PlatformFamily::IPhone) return {"AlertAchievementsLoginHeadline", "AlertAchievementsSignIOS"};
        return {"AlertAchievementsLoginHeadline", "AlertAchievementsDefault"};
    case MessageType::AchievementsOfflineError: return {"AlertAchievementsLoginHeadline", "AlertAchievementsOfflineIOS"};
    case MessageType::SteamOverlayDisabled: return {"AlertSteamOverlayHeadline", "AlertSteamOverlayDescription"};
    // Takes DefaultError and also a value outside the enum, so there is a pair of tags for
    // whatever comes in.
    default: return {"AlertDefaultHeadline", "AlertDefaultDescription"};
    }
}

void MessageOverlay::SetTextFromType(MessageType type)
{
    Console::Log(kFilter, "MessageOverlaySetTextFromType " + MessageTypeName(type));
    alertType = type;
    const auto [headlineTag, descriptionTag] = TagsForType(type);
    ::TextManager* texts = Texts();
    // Without a text manager the raw tag is shown in place of the text, for the headline and the
    // description alike.
    if (Text* text = headline.Get()) text->text = texts ? texts->SimpleTextFromTag(headlineTag) : headlineTag;
    if (Text* text = description.Get()) text->text = texts ? texts->SimpleTextFromTag(descriptionTag) : descriptionTag;
}

void MessageOverlay::RemoveAlert()
{
    // This class does not clear the flag again: a close ends with the scene's removal, so a second
    // click during the fade must not start another one.
    if (isFading) return;
    isFading = true;
    const float time = FadeTime();
    // The fade ends later, when the overlay may already be gone. The callback therefore holds a
    // handle and not the bare this, and checks it before reading the scene.
    Handle<MessageOverlay> self(this);
    auto done = [self] {
        if (!self) return;
        if (::MenuManager* menus = Menus()) menus->RemoveMenu(Scene(self->gameObject()->scene()).name());
    };
    bool callbackGiven = false;
    for (FadeTool* tool : gameObject()->GetComponentsInChildren<FadeTool>(false)) {
        if (!tool->IsReadyToFadeOut()) continue;
        tool->SetFadeParameters(0.0f, 1.0f, time);
        // Only the first ready tool carries the callback, so RemoveMenu is asked for once. The
        // other tools run for the same time; with three ready tools, one gets the callback and two
        // get an empty one.
        if (callbackGiven) {
            tool->StartFadeOut({}, time);
            continue;
        }
        callbackGiven = true;
        tool->StartFadeOut(done, time);
    }
    // With no tool ready to fade, no callback would ever arrive and the overlay would stay open,
    // so the removal is requested directly.
    if (!callbackGiven) done();
}

void MessageOverlay::DeviceDatasHasChanged(const DeviceManager::DeviceData* newDeviceData)
{
    SettingsMessageOverlay* settings =
        DeviceManager::FindSettingsForDevice<SettingsMessageOverlay>(newDeviceData, uiSettingsParent.Get());
    if (!settings || settings->Equals(currentMessageSettings.Get())) return;
    // Kept before it is applied, because TestAlertType lays out from this handle later.
    currentMessageSettings = settings;
    UpdateDeviceUISettings(settings);
}

void MessageOverlay::UpdateDeviceUISettings(SettingsMessageOverlay* settings)
{
    if (!settings) return;
    Text* head = headline.Get();
    Text* body = description.Get();
    if (head) head->fontSize = settings->fontSizeHeadline;
    if (body) body->fontSize = settings->fontSizeText;
    RectTransform* bodyRect = body ? body->GetComponent<RectTransform>() : nullptr;
    // The width must be set before the heights are measured, since the text wraps to it. The
    // height of 1 is provisional and is replaced by the measured one below.
    if (bodyRect) bodyRect->sizeDelta = {static_cast<float>(settings->textWidth), 1.0f};
    const float h1 = PreferredHeight(head);
    const float h2 = PreferredHeight(body);
    if (RectTransform* rect = head ? head->GetComponent<RectTransform>() : nullptr)
        rect->SetInsetAndSizeFromParentEdge(Edge::Top, settings->topToHeadlineY, h1 + 0.001f);
    if (bodyRect) bodyRect->SetInsetAndSizeFromParentEdge(Edge::Top, h1 + settings->headlineToTextY, h2 + 0.001f);
    if (Button* button = cancelButton.Get())
        if (RectTransform* rect = button->GetComponent<RectTransform>()) {
            // One size serves for both height and width, so the button is square.
            const float size = static_cast<float>(settings->buttonSize);
            // The button's inset adds up the gaps and both measured heights: a top gap of 40, a
            // headline of 30, a gap of 10, a text of 60 and a gap of 20 put it at 160.
            rect->SetInsetAndSizeFromParentEdge(
                Edge::Top, settings->topToHeadlineY + h1 + settings->headlineToTextY + h2 + settings->textToButtonY, size);
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size);
        }
}

void MessageOverlay::TestAlertType()
{
    // Texts go first because the layout measures them. Without a current preset only the texts
    // change.
    SetTextFromType(alertType);
    UpdateDeviceUISettings(currentMessageSettings.Get());
}

void MessageOverlay::Describe(FieldTable<MessageOverlay>& t)
{
    // The fields isFading and currentMessageSettings are not listed: they are running state,
    // written by RemoveAlert and DeviceDatasHasChanged.
    t.Field("headline", &MessageOverlay::headline);
    t.Field("description", &MessageOverlay::description);
    t.Field("cancelButton", &MessageOverlay::cancelButton);
    t.Field("uiSettingsParent", &MessageOverlay::uiSettingsParent);
    t.Field("alertType", &MessageOverlay::alertType);
    t.Method("SetTextFromType", &MessageOverlay::SetTextFromType);
    t.Method("RemoveAlert", &MessageOverlay::RemoveAlert);
    t.Method("TestAlertType", &MessageOverlay::TestAlertType);
}
