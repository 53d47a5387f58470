/*
 * Runs a settings panel of on/off switches whose art comes from a class loaded asynchronously. The
 * constructor lists the switches, onInitialize asks for the class, and _initView then copies the
 * stored settings record and ties each switch to its buttons by name. A tap changes the switch,
 * redraws it and writes the whole copy back. Closing removes the panel at once, or first waits for
 * the battle movie's assets when animation is on and they are not loaded yet.
 */
#include "game/ui/battle/BattleSettingView.h"

#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;

namespace {

void warn(const std::string& what) { CToolLog::o().warn(std::string("[BattleSettingView] ").append(what)); }

// A switch counts as on unless the record clearly says off: a missing key, or a value that is
// neither boolean nor number, gives true. The number 0 is off and 1 is on.
bool readFlag(const Json& settings, const std::string& key) {
    auto it = settings.find(key);
    if (it == settings.end()) return true;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return true;
}

}  // namespace

BattleSettingView::BattleSettingView() : BattleSettingView(NAME, CLASS_NAME, BUNDLE_FILE) {}

BattleSettingView::BattleSettingView(const std::string& layerName, std::string className, std::string bundleFile)
    : QCpuLayer(layerName), _className(std::move(className)), _bundleFile(std::move(bundleFile)) {
    // musicOn(), soundOn() and animationOn() read positions 0, 1 and 2, so these three keep their
    // order and come before the switches a subclass adds in its own constructor body.
    _addSwitch("music", "music");
    _addSwitch("sfx", "sound");
    _addSwitch("animate", "animation");
}

void BattleSettingView::_addSwitch(const std::string& prefix, const std::string& key) {
    Switch s;
    s.prefix = prefix;
    s.key = key;
    _switches.push_back(std::move(s));
}

void BattleSettingView::_storeSetting(const std::string& key, const Json& value) {
    _settings[key] = value;
    CEngine::setData(CSystemSetting::NAME, _settings);
}

BattleSettingView::~BattleSettingView() = default;

void BattleSettingView::onInitialize() {
    auto made = _guard.wrap([this](const CClass::ClassRef& cls) { _initView(cls); });
    CClass::getClassAsync(_className, _bundleFile, nullptr, [made](const CClass::ClassRef& cls) mutable { made(cls); });
}

void BattleSettingView::_initView(const CClass::ClassRef& cls) {
    if (_disposed) return;
    if (!cls) {
        warn(std::string("no class ").append(_className));
        return;
    }
    auto made = cls->create();
    _reel = std::dynamic_pointer_cast<platform::display::MovieClip>(made);
    auto* holder = dynamic_cast<platform::display::DisplayObjectContainer*>(made.get());
    if (!holder) {
        warn(std::string("class ").append(_className).append(" is not a container"));
        return;
    }
    addChild(made);
    auto child = [holder](const std::string& name) {
        DisplayObjectPtr c = holder->getChildByName(name);
        if (!c) warn(std::string("the panel has no ").append(name));
        return c;
    };
    _closeBtn = child("closeBtn");
    if (_closeBtn) {
        _onClose = platform::listener([fn = _guard.wrap([this] { close(); })]() mutable { fn(); });
        _closeBtn->addEventListener(MouseEvent::CLICK, _onClose);
    }

    const Json data = CEngine::getData(CSystemSetting::NAME);
    // The whole record is copied so that keys without a switch here survive when _storeSetting
    // writes it back. Anything but an object starts an empty record, which leaves the switches on.
    _settings = data.is_object() ? data : Json::object();
    for (Switch& s : _switches) {
        s.value = readFlag(_settings, s.key);
        s.on = child(s.prefix + "OnBtn");
        s.off = child(s.prefix + "OffBtn");
        s.on2 = child(s.prefix + "OnBtn2");
        s.off2 = child(s.prefix + "OffBtn2");
        Switch* sw = &s;
        s.turnOff = platform::listener([fn = _guard.wrap([this, sw] { change(*sw, false); })]() mutable { fn(); });
        s.turnOn = platform::listener([fn = _guard.wrap([this, sw] { change(*sw, true); })]() mutable { fn(); });
        // While the switch is on, the pair on and off shows and a tap on off turns it off; while
        // it is off, on2 and off2 show and on2 turns it on. The other two get no listener.
        if (s.off) s.off->addEventListener(MouseEvent::CLICK, s.turnOff);
        if (s.on2) s.on2->addEventListener(MouseEvent::CLICK, s.turnOn);
        show(s);
    }
}

void BattleSettingView::show(Switch& s) {
    const bool on = s.value;
    for (auto& [obj, visible] : {std::pair{s.on, on}, {s.off, on}, {s.on2, !on}, {s.off2, !on}})
        if (obj) obj->setVisible(visible);
}

void BattleSettingView::change(Switch& s, bool value) {
    CSoundManager::getInstance().playClickSound();
    s.value = value;
    show(s);
    _storeSetting(s.key, value);
}

void BattleSettingView::close() {
    // Stays set once closing begins, so a second tap during the wait starts no second load.
    if (_closing) return;
    _closing = true;
    auto& movie = BattleMovieLoadController::o();
    if (!animationOn() || movie.hasLoaded()) {
        removeFromParent(true);
        return;
    }
    // Input stays blocked until the movie's art is in; a failed or timed-out load ends the wait all the same.
    _movieLoading = LoadingHold::enter(CModuleNetworkLoading::NAME);
    movie.loadAssets(_guard.wrap([this](bool) {
        _movieLoading.exit();
        removeFromParent(true);
    }));
}

void BattleSettingView::dispose() {
    if (_disposed) return;
    _disposed = true;
    _guard.reset();
    // Ends the wait here too, for a panel disposed before the movie's load reports back.
    _movieLoading.exit();
    _reel.reset();
    QCpuLayer::dispose();
}

}  // namespace zentrove
