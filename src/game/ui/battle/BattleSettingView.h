#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

// The battle's settings panel: three on/off switches (music, sound effects,
// battle animation), each tap storing the whole settings copy at once. The
// hub's system panel derives from it and passes its own clip.
class BattleSettingView : public QCpuLayer {
public:
    static constexpr const char* NAME = "BattleSettingView";
    static constexpr const char* CLASS_NAME = "battle.setting";
    static constexpr const char* BUNDLE_FILE = "battle_normal.bundle";

    BattleSettingView();
    ~BattleSettingView() override;
    std::string className() const override { return NAME; }
    void dispose() override;

    bool musicOn() const { return _switches[0].value; }
    bool soundOn() const { return _switches[1].value; }
    bool animationOn() const { return _switches[2].value; }
    // The settings copy as it stands.
    const Json& settings() const { return _settings; }
    // Closing waits for the battle movie's art behind the loading overlay.
    bool waitingForMovieArt() const { return _movieLoading.held(); }

protected:
    // A panel of another class, in another bundle, that loads it itself.
    BattleSettingView(const std::string& layerName, std::string className, std::string bundleFile);
    void onInitialize() override;
    // One more on/off switch of the settings record under key, on the four
    // buttons prefix + "OnBtn", "OffBtn", "OnBtn2", "OffBtn2"; added before _initView.
    void _addSwitch(const std::string& prefix, const std::string& key);
    // The settings record after a change of the subclass's own, stored at once.
    void _storeSetting(const std::string& key, const Json& value);
    // Builds the panel from a new instance of cls: its close button and the
    // twelve switch buttons by name. Subclasses add their own controls after.
    virtual void _initView(const CClass::ClassRef& cls);

    std::shared_ptr<platform::display::MovieClip> _reel;

private:
    struct Switch {
        std::string prefix;
        std::string key;
        bool value = true;
        platform::display::DisplayObjectPtr on, off, on2, off2;
        platform::Listener turnOff, turnOn;
    };
    void show(Switch& s);
    void change(Switch& s, bool value);
    void close();

    std::string _className;
    std::string _bundleFile;
    Json _settings = Json::object();
    // A deque: the switches' listeners keep their address.
    std::deque<Switch> _switches;
    platform::display::DisplayObjectPtr _closeBtn;
    platform::Listener _onClose;
    bool _closing = false;
    // The loading overlay while the battle movie's art loads on closing.
    LoadingHold _movieLoading;
    bool _disposed = false;
    platform::Guard _guard;
};

}  // namespace zentrove
