/*
 * Applies the settings' music and effect switches to the shared CSoundManager while the module is
 * entered. Entering pushes the stored settings through _onSoundSettingChanged and then subscribes
 * the same handler to later changes. Exiting unsubscribes first, then stops the sounds and
 * releases the background music.
 */
#include "engine/sound/CModuleSound.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/sound/CSoundManager.h"

namespace zentrove {

namespace {
// A settings field read as a switch the way the settings were written: a
// missing or empty value counts as off.
bool isOn(const Json& settings, const char* key) {
    auto it = settings.find(key);
    if (it == settings.end()) return false;
    const Json& v = *it;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return !v.get_ref<const std::string&>().empty();
    // Objects and arrays get here and count as on, even when empty.
    return !v.is_null();
}
}  // namespace

CModuleSound::CModuleSound() : CModuleBase("CModuleSound") {
    _settingListener =
        platform::listener(_guard.wrap([this](platform::Event&, const Json& data) { _onSoundSettingChanged(data); }));
}

void CModuleSound::enter(const Params& params) {
    if (isEnter()) return;
    CModuleBase::enter(params);
}

// Nothing to prepare, and no line either.
void CModuleSound::onInit(const Params&) {}

void CModuleSound::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // Applied directly, so the switches hold from entry on without waiting for a change event.
    _onSoundSettingChanged(CEngine::getData("CSystemSetting"));
    CEventBus::sharedBus().addEventListener(CDataEventConsts::KDataSystemSetting, _settingListener);
}

void CModuleSound::onExit(const Params& params) {
    CModuleBase::onExit(params);
    CEventBus::sharedBus().removeEventListener(CDataEventConsts::KDataSystemSetting, _settingListener);
    auto& sound = CSoundManager::getInstance();
    sound.stopMusic();
    sound.stopSound();
    // Also clears both pause flags, so a later ResumeMusic or ResumeSound has nothing to take up.
    sound.disposeAllMusic();
}

void CModuleSound::_onSoundSettingChanged(const Json& data) {
    if (!data.is_object()) return;
    auto& sound = CSoundManager::getInstance();
    // A missing key mutes: {"music": 1} turns the music on and the effects off.
    sound.setIsMusicMute(!isOn(data, "music"));
    sound.setIsSoundMute(!isOn(data, "sound"));
}

}  // namespace zentrove
