#include "core/audio/AudioManager.h"

#include "platform/device/Screen.h"
#include "platform/log/Console.h"
#include "platform/scene/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(AudioManager);

int AudioManager::defaultAudioBuffer = -1;

namespace {

int& CurrentBuffer()
{
    static int size = 1024;
    return size;
}

} // namespace

int AudioManager::CurrentAudioBuffer() { return CurrentBuffer(); }

void AudioManager::SetCurrentAudioBufferForTests(int size) { CurrentBuffer() = size; }

void AudioManager::ResetForTests()
{
    defaultAudioBuffer = -1;
    CurrentBuffer() = 1024;
}

void AudioManager::SetUpAudioConfiguration()
{
    const int current = CurrentBuffer();
    if (defaultAudioBuffer < 0) defaultAudioBuffer = current;
    const int wanted = Screen::platform() == PlatformFamily::Android ? 2048 : defaultAudioBuffer;
    if (current != wanted) {
        Debug::Log("SetUpAudioConfiguration buffer size " + std::to_string(current) + " reset to " + std::to_string(wanted));
        CurrentBuffer() = wanted;
    }
}
