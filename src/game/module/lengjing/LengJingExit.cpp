/*
 * Leaving goes through the channel SDK first, with a new instance of this class as the callback.
 * Its answer leads either straight to quit or to the client's own question, which can reach quit
 * too.
 */
#include "game/module/lengjing/LengJingExit.h"

#include <memory>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/CToolLog.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/common/QuestionBox.h"
#include "platform/Runtime.h"

namespace zentrove {

void LengJingExit::exit() { GameProxy::getInstance().exit(std::make_shared<LengJingExit>()); }

void LengJingExit::onChannelExitConfirmed() { quit(); }

void LengJingExit::onNoChanelExitProvided() {
    if (_questionShown) return;
    // Set before the bundle loads, so a second request during the load opens no second box.
    // Declining clears it, and the question can be asked again.
    _questionShown = true;
    CClass::loadBundle({"msgbox.bundle"}, nullptr, [] {
        auto box = QuestionBox::popWithData(
            "确定退出？", [] { quit(); }, [] { _questionShown = false; });
        // Above the loading overlays, so the question works while one is up.
        if (box) QCpuRootNode::o().topLayer().addChild(box);
    });
}

void LengJingExit::quit() {
    CToolLog::o().info(std::string("LengJingExit: quitting"));
    UmengameManager::OnKillProcess();
    CEngine::exitModule("CModuleSound");
    // Local data is flushed before the runtime is told to quit.
    CToolDataStore::instance().flushData();
    GameProxy::getInstance().release();
    if (auto* rt = platform::Runtime::current()) rt->quit();
}

}  // namespace zentrove
