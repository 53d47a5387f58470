/*
 * Brings up the world chat against a scripted server and gives tests short ways to open it, feed
 * it messages and read what it did. SetUp loads the art and word list, registers the replies,
 * unlocks the chat and pushes a base scene; a test then enters the listener, the window or both.
 * The replies live in members that are read when a request arrives, so a test can change them up
 * to that moment. TearDown leaves whichever modules are still entered.
 */
#pragma once
// The world chat under test: its art in the build's bundle, a paired scene in
// the hub's place, a scripted server answering the history and the send, the
// player 101 "星辰旅人" past the chat's unlock (unless a test locks it).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/ChatUtil.h"
#include "game/module/chat/CModuleChat.h"
#include "game/module/chat/CModuleChatListener.h"
#include "game/support/GameUiTest.h"
#include "game/ui/chat/ChatView.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "support/RecordingModule.h"
#include "support/ScriptedServer.h"

namespace zentrove::test {

// The three panel sounds, silent, told apart by which one played last.
struct PanelSounds {
    // Each name gets its own silent sound, since last tells them apart by identity and not by
    // content. The current sound is cleared at the end, so last gives "" until one of them plays.
    void install() {
        auto store = AssetGroupManager::o().defaultGpuAsset();
        ASSERT_TRUE(store);
        for (const char* n : {"s_click", "s_close", "s_open"}) {
            sounds[n] = platform::sound::Sound::silence(60000);
            store->addSound(n, sounds[n]);
        }
        forget();
    }
    // "s_click", "s_close", "s_open" or "".
    std::string last() const {
        for (const auto& [name, s] : sounds)
            if (CSoundManager::getInstance().curSound().sound == s) return name;
        return "";
    }
    // Call it before the step under test; otherwise a sound from an earlier step would still be
    // reported.
    void forget() { CSoundManager::getInstance().setCurSound({}); }
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
};

class ChatFixture : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "chat.bundle"}));
        // The shipped word list, read afresh.
        ASSERT_NO_FATAL_FAILURE(copyMedia({"chatfilter.txt"}));
        // The reset follows the copy, so that the words are next read from the file just put in
        // place.
        ChatUtil::reset();
        CEngine::enterDataModule("CDataUserInfo");
        auto& s = scripted();
        s.onRequest(GuideService::ROUTE_GET, [this](const Json&) { return Json{{"guides", guides}}; });
        s.onRequest(CModuleChatListener::ROUTE_HISTORY, [this](const Json&) { return historyReply; });
        s.onRequest(ChatView::ROUTE_SEND, [this](const Json&) { return sendReply; });
        userInfo = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleUserInfo");
        ASSERT_TRUE(userInfo);
        ASSERT_NO_FATAL_FAILURE(unlockChat(true));
        base = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(base);
        advance(10);
    }
    void TearDown() override {
        // The window is left before the listener, and each only if entered, so a test may have
        // closed either one itself.
        if (auto* c = chat(); c && c->isEnter()) CEngine::exitModule(CModuleChat::NAME);
        if (auto* l = listener(); l && l->isEnter()) CEngine::exitModule(CModuleChatListener::NAME);
        base.reset();
        GameUiTest::TearDown();
    }

    // The chat opens with the card upgrade's unlock ("gudie_card_up_unlock" step 1).
    void unlockChat(bool open) {
        loadGuideProgress(guides, {{"first_in", 1}, {"gudie_card_up_unlock", open ? 1 : 0}}, 10, 5);
        CEngine::setData("CDataUserInfo", {{"uid", 101},
                                           {"nickname", "星辰旅人"},
                                           {"headpic", "card_head_1021.png"},
                                           {"level", 10},
                                           {"coin", 10},
                                           {"diamond", 1},
                                           {"energy", 5}});
    }

    static CModuleChatListener* listener() { return CModuleChatListener::find(); }
    static CModuleChat* chat() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleChat>(CModuleChat::NAME);
    }
    // Goes through the listener without a check, so enter the listener first.
    const Json& log() { return *listener()->chatlog(); }

    static Json line(const Json& uid, const std::string& nickname, const std::string& text) {
        return {{"uid", uid}, {"nickname", nickname}, {"msgTxt", text}, {"headpic", "card_head_1022.png"}};
    }
    // Names and texts are numbered from 0 and uids from 200: lines(2) gives p0 with "line0" as 200
    // and p1 with "line1" as 201. None has the player's uid 101.
    static Json lines(int n, const std::string& prefix = "line") {
        Json a = Json::array();
        for (int i = 0; i < n; ++i)
            a.push_back(line(200 + i, std::string("p").append(std::to_string(i)),
                             std::string(prefix).append(std::to_string(i))));
        return a;
    }
    // The listener entered and its history answered.
    void enterListener() {
        CEngine::enterModule(CModuleChatListener::NAME);
        advance(20);
    }
    void push(const Json& body) {
        scripted().push(CModuleChatListener::PUSH_MESSAGE, body);
        advance(10);
    }
    // The window opened (over the paired scene) and shown; its view, or null.
    ChatView* openWindow() {
        CEngine::enterModule(CModuleChat::NAME, Json{{"channel", "world"}});
        // Waits at most 50 steps of 10 for the view to be initialized. If that runs out, the
        // result may be null or a view that is not ready, so check it before use.
        for (int i = 0; i < 50 && !(chat()->view() && chat()->view()->isInitialized()); ++i) advance(10);
        return chat()->view().get();
    }
    std::string lastChat() {
        auto v = CToolDataStore::instance().loadData(CModuleChatListener::STORE_KEY);
        // A missing entry and one that is not a string both read as "(none)", which keeps them
        // apart from a stored empty string.
        return v && v->is_string() ? v->get<std::string>() : std::string("(none)");
    }
    std::vector<Json> sentLines() {
        std::vector<Json> out;
        // The server also records other requests, such as the history, so only those on the send
        // route are kept, in the order sent.
        for (const auto& s : scripted().sent())
            if (s.route == ChatView::ROUTE_SEND) out.push_back(s.msg);
        return out;
    }
    std::string tipText() { return ui().text("ChatView/**/tip/label").value_or("(no tip)"); }
    bool tipShown() { return ui().visible("ChatView/**/tip"); }

    Json guides = Json::array();
    Json historyReply = {{"msg", Json::array()}};
    Json sendReply = {{"code", 200}};
    std::shared_ptr<RecordingModule> userInfo;
    std::shared_ptr<QCpuGpuScene> base;
};

}  // namespace zentrove::test
