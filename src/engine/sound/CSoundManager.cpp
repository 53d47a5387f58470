#include "engine/sound/CSoundManager.h"

#include <memory>

#include "engine/utils/CToolLog.h"

namespace zentrove {

namespace {
std::unique_ptr<CSoundManager>& slot() {
    static std::unique_ptr<CSoundManager> s;
    return s;
}
}  // namespace

CSoundManager& CSoundManager::getInstance() {
    if (!slot()) slot() = std::make_unique<CSoundManager>();
    return *slot();
}

void CSoundManager::destroyInstance() { slot().reset(); }

void CSoundManager::record(const std::string& call) {
    _calls.push_back(call);
    CToolLog::o().debug("CSoundManager." + call);
}

void CSoundManager::playClickSound() { record("playClickSound"); }
void CSoundManager::playOpenPanelSound() { record("playOpenPanelSound"); }
void CSoundManager::playClosePanelSound() { record("playClosePanelSound"); }
void CSoundManager::ResumeMusic() { record("ResumeMusic"); }
void CSoundManager::ResumeSound() { record("ResumeSound"); }
void CSoundManager::PauseMusic(bool fadeOut) { record(fadeOut ? "PauseMusic(true)" : "PauseMusic(false)"); }
void CSoundManager::PauseSound() { record("PauseSound"); }

}  // namespace zentrove
