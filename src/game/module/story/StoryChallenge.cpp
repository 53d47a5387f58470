/*
 * Starts a story battle: the server is asked first, and the battle module is entered only when it
 * agrees. start raises the loading overlay and holds back queued dialogs, then its reply goes to
 * onSuccess or onFailure. A success closes the difficulty choice and enters the battle with a
 * retry callback that calls start again with the same three values. That callback is the only
 * state kept between starts.
 */
#include "game/module/story/StoryChallenge.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/story/CDataStory.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/guide/GuideManager.h"

namespace zentrove {

namespace {

constexpr const char* CHOOSER = "CModuleDifficultChoose";
constexpr const char* BATTLE = "CModuleBattle";

// The battle holds only a reference to its retry, so the start keeps the
// callback alive until the next start replaces it.
std::shared_ptr<ParamRef::Callback>& keptRetry() {
    static std::shared_ptr<ParamRef::Callback> retry;
    return retry;
}

// Turns the dialogs held back by start on again before showing anything. Lack of energy gets its
// own dialog and returns early, so the loading-failed event is not sent for it; every other
// failure sends the event, with a message only when the reply has text.
void onFailure(const Json& reply) {
    QELDialogQueue::o().SetDoNotDisturbMode(false);
    const Json& errcode = TableValue::cell(reply, "errcode");
    if (TableValue::numberOr(errcode, 0) == StoryChallenge::NO_ENERGY) {
        NoMoneyDialog::popNoEnergyDialog();
        return;
    }
    const Json& errmsg = TableValue::cell(reply, "errmsg");
    if (errmsg.is_string() && !errmsg.get<std::string>().empty()) MessageBox::popWithData(errmsg.get<std::string>());
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Battle_Loading_Fail);
}

void onSuccess(int chapter, int level, int hardType) {
    // The guide picture is removed only while it is on display, and the guide lock is lifted
    // before the modules change.
    if (auto guide = GuideManager::inst().getGuideAsset("guide5"); guide && guide->parent())
        guide->parent()->removeChild(guide.get());
    GuideManager::inst().unlock();
    CEngine::exitModule(CHOOSER);

    // Stays empty when there is no story table; the battle is entered all the same.
    std::string bgid;
    if (auto* story = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStory>("CDataStory"))
        bgid = story->getBgid(chapter, level, hardType);
    else CToolLog::o().error("StoryChallenge: no story table for the battle background");

    // Stored before the battle is entered, because the parameters below carry only a reference to
    // it.
    keptRetry() = ParamRef::callback(
        [chapter, level, hardType](const Json&) { StoryChallenge::start(chapter, level, hardType); });
    CEngine::enterModule(BATTLE, {{"level", StoryChallenge::battleLevel(chapter, level, hardType)},
                                  {"battleType", 1},
                                  {"onRetry", ParamRef::ref(keptRetry())},
                                  {"bgid", bgid}});
}

}  // namespace

// Chapter 3, level 5, difficulty 2 gives "3-5-2".
std::string StoryChallenge::battleLevel(int chapter, int level, int hardType) {
    return std::to_string(chapter) + "-" + std::to_string(level) + "-" + std::to_string(hardType);
}

void StoryChallenge::start(int chapter, int level, int hardType) {
    // Shared because the reply callback is copied on its way to the request, and each copy has to
    // lift the same overlay.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    // Switched on before the request; in this code only onFailure switches it off.
    QELDialogQueue::o().SetDoNotDisturbMode(true);
    // The start outlives any view: only the engine's lifetime bounds the reply.
    auto onReply = CEngine::sharedEngine().lifetime().wrap([hold, chapter, level, hardType](const Json& reply) {
        hold->exit();
        // The presence of "errcode" marks a failure, whatever its value.
        if (reply.is_object() && reply.contains("errcode")) {
            onFailure(reply);
            return;
        }
        onSuccess(chapter, level, hardType);
    });
    CRemoteCall::o().request(ROUTE, {{"chapterId", chapter}, {"levelId", level}, {"hardType", hardType}},
                             [onReply](const Json& reply) mutable { onReply(reply); });
}

const std::shared_ptr<ParamRef::Callback>& StoryChallenge::lastRetry() { return keptRetry(); }

// Drops the kept retry, so references handed to an earlier battle no longer have a callback held
// here.
void StoryChallenge::reset() { keptRetry().reset(); }

}  // namespace zentrove
