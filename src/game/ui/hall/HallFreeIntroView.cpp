/*
 * Fills the lobby's texts, wires its three buttons and listens for the server's push of the play
 * count, which refreshTimes writes into the art. The push listener is registered with the shared
 * CRemoteCall and must be taken off again, which _stopHearing does from both onDispose and the
 * destructor. Closing removes the view first and then announces it on the shared bus.
 */
#include "game/ui/hall/HallFreeIntroView.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/hall/CHallConsts.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::MouseEvent;

namespace {

constexpr const char* kMatch = "CModuleBattleDouble";
constexpr const char* kDecks = "CModuleCardGroup";

void warn(const std::string& what) { CToolLog::o().warn("[HallFreeIntroView] " + what); }

}  // namespace

HallFreeIntroView::HallFreeIntroView(platform::display::DisplayObjectPtr clip)
    : QCpuLayer(NAME), _clip(std::move(clip)) {
    setName(NAME);
}

HallFreeIntroView::~HallFreeIntroView() { _stopHearing(); }

void HallFreeIntroView::onInitialize() {
    if (_clip) {
        CFontUtils::setEmbeddedFontsInTree(_clip);
        addChild(_clip);
        // The names and keys are captured only for the call itself; a missing field is logged and
        // the other texts are still set.
        auto text = [this](const char* name, const char* key) {
            auto* tf =
                dynamic_cast<platform::display::TextField*>(platform::display::findDescendant(_clip, name).get());
            if (tf) CFontUtils::setEmbeddedFonts(*tf, CToolLanguage::o().getLanguageString(key));
            else warn(std::string("the lobby has no text ") + name);
        };
        text("introText", "HALL_FREE_RULE");
        text("tipText", "HALL_FREE_TIP");
        auto wire = [this](const char* name, auto fn) {
            if (auto b = platform::display::findDescendant(_clip, name))
                _listening.listen(*b, MouseEvent::CLICK, std::move(fn));
            else warn(std::string("the lobby has no ") + name);
        };
        wire("closeButton", [this] { _onClose(); });
        wire("startButton", [this] { _onStart(); });
        wire("deckButton", [] { CEngine::enterModule(kDecks); });
    } else {
        CToolLog::o().error("[HallFreeIntroView] no art to show");
    }
    // A weak hold: a push after disposal finds nothing.
    std::weak_ptr<HallFreeIntroView> self = std::static_pointer_cast<HallFreeIntroView>(shared_from_this());
    _onTimes = CRemoteCall::pushAction([self](const Json& body) {
        auto view = self.lock();
        // Both tests are needed: another holder may keep the object alive after it was disposed.
        if (!view || view->_disposed) return;
        const Json* times = LooseValue::find(body, "times");
        if (!times) return;
        view->refreshTimes(*times);
    });
    CRemoteCall::o().addEventListener(PUSH_TIMES, _onTimes);
    QCpuLayer::onInitialize();
}

void HallFreeIntroView::refreshTimes(const Json& times) {
    const Json* num = LooseValue::find(times, "num");
    const Json* total = LooseValue::find(times, "total");
    // Both values are checked before anything is written, so the text never shows half a count.
    if (!num || !total) {
        warn("a count without num or total: " + LooseValue::text(times));
        return;
    }
    auto* tf =
        dynamic_cast<platform::display::TextField*>(platform::display::findDescendant(_clip, "progressText").get());
    if (!tf) return warn("the lobby has no progressText");
    // A num of 3 and a total of 5 show as "3/5".
    CFontUtils::setEmbeddedFonts(*tf, LooseValue::text(*num) + "/" + LooseValue::text(*total));
}

void HallFreeIntroView::_onClose() {
    // Removal may drop the last outside reference, so this one keeps the object alive until the
    // method ends.
    auto keep = shared_from_this();
    removeFromParent(true);
    CEventBus::sharedBus().dispatchEventWith(CLOSED_EVENT);
}

void HallFreeIntroView::_onStart() {
    auto& guide = GuideService::inst();
    const char* name = GuideList::GUIDE_FREE_FIGHT;
    // The guide moves on, and the event is counted, only when isGuide holds for 1 and 2 but not
    // for 3. In all other cases the tap goes straight to matchmaking.
    if (!guide.isGuide(name, 3) && guide.isGuide(name, 1) && guide.isGuide(name, 2)) {
        UmengameManager::Event("EVENT_C1_FREEFIGHT2");
        guide.nextGuide(name);
    }
    CEngine::enterModule(kMatch, Json{{"type", CHallConsts::Type_Free}});
}

void HallFreeIntroView::_stopHearing() {
    // Resetting _onTimes makes a second call harmless, so disposal followed by destruction removes
    // the listener once.
    if (!_onTimes) return;
    CRemoteCall::o().removeEventListener(PUSH_TIMES, _onTimes);
    _onTimes.reset();
}

void HallFreeIntroView::onDispose() {
    // The flag is raised first, so a push that still gets through is ignored.
    _disposed = true;
    _listening.clear();
    _stopHearing();
}

}  // namespace zentrove
