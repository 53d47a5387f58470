#pragma once
#include <string>
#include <vector>

namespace zentrove {

// The sound manager as the display layer calls it. Playback itself comes with
// the resources work; for now each call is recorded and logged.
class CSoundManager {
public:
    static CSoundManager& getInstance();
    // Drops the instance; for a fresh start in tests.
    static void destroyInstance();

    void playClickSound();
    void playOpenPanelSound();
    void playClosePanelSound();
    void ResumeMusic();
    void ResumeSound();
    void PauseMusic(bool fadeOut = true);
    void PauseSound();

    // The calls made so far, by name ("playClickSound", "PauseMusic(false)", ...).
    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

private:
    void record(const std::string& call);
    std::vector<std::string> _calls;
};

}  // namespace zentrove
