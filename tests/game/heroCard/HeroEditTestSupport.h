/*
 * Brings the game's interface up to the point where the hero screen can be entered, then gives
 * tests short calls to drive and read it. A test changes the account or the reply fields and calls
 * enter(); the route handlers read those fields when a request arrives, so the values must be in
 * place by then. After that, tap() and confirm() press buttons and turn the clock, while text(),
 * message(), sentOf() and the recorders tell what came of it. The spent-exp counters are static
 * and shared by all tests, so SetUp clears them.
 */
#pragma once
// The hero growth screen against a scripted server: the three entry replies
// answered from the fixture's fields, the player's account and guide progress
// set, and the neighbouring modules recorded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/module/heroCard/CModuleHeroCardEdit.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/heroCard/edit/CardHeroEditView.h"
#include "platform/display/DisplayObject.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class HeroEditFixture : public GameUiTest {
protected:
    using json = Json;

    void SetUp() override {
        GameUiTest::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so the failure has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "card.bundle", "cardshow.bundle", "guidepig.bundle", "card_selector.bundle",
                         "card_hero_edit.bundle", "card_hero_photo_edit.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {"CModuleShop", "CModuleHeroCardUpgrade", "CModuleCardShow"}) {
            // The screens these open have their own tests; here only what the edit screen hands them counts.
            recorders[name] = replaceWithRecorder(modules, name);
            ASSERT_TRUE(recorders[name]);
        }
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        // guideSteps() is virtual, and a derived fixture decides through it which tutorial steps
        // count as passed.
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, guideSteps(), 30, 30));
        CEngine::enterDataModule("CDataUserInfo");
        CEngine::enterDataModule("CDataCards");
        setAccount(30, 100000000, 1000);
        // Static values survive from one test to the next in the same process; a leftover cost
        // would shrink the pool of the following test.
        CHeroCard::attriCostExp = 0;
        CHeroCard::skillCostExp = 0;
        scripted().onRequest(CModuleHeroCardEdit::ROUTE_FREE_RESETS, [this](const json&) { return freeReply; });
        scripted().onRequest(CModuleHeroCardEdit::ROUTE_COST_EXP, [this](const json&) { return costReply; });
        scripted().onRequest(CModuleHeroCardEdit::ROUTE_HERO_CARD, [this](const json&) { return heroReply; });
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }

    // Past the hero screen's tutorial, with card upgrading open.
    virtual std::map<std::string, int> guideSteps() const {
        return {{CardHeroEditView::GUIDE, 1}, {"gudie_card_up_unlock", 1}};
    }

    static void setAccount(int level, double exp, double diamond) {
        CEngine::setData("CDataUserInfo",
                         {{"uid", 101}, {"level", level}, {"exp", exp}, {"diamond", diamond}, {"coin", 10}});
    }

    // The hero's wire object with the given keys over a plain start.
    static json hero(const json& over = json::object()) {
        json h = {{"uid", 101},
                  {"cardid", 1011},
                  {"cardtype", 101},
                  {"level", 1},
                  {"cardmaxlevel", 5},
                  {"leadership", 1},
                  {"maxleadership", 9},
                  {"power", 1},
                  {"maxpower", 9},
                  {"photo", 1},
                  {"rarity", 1},
                  {"groupid", 0},
                  {"elementalid", 6},
                  {"skilltype", 0},
                  {"skilleffecttype", 0},
                  {"skillcond_1", 0},
                  {"skillcond_2", 0},
                  {"skilleffectvalue_1", 0},
                  {"skilleffectvalue_2", 0},
                  {"skillTree", tree({})}};
        // A given key replaces its whole value and the others keep the plain start:
        // hero({{"power", 6}}) still has leadership 1.
        for (auto it = over.begin(); it != over.end(); ++it) h[it.key()] = it.value();
        return h;
    }
    // Sixteen levels, the given positions set.
    static json tree(const std::map<int, int>& learned) {
        json t = json::array();
        // Positions outside 0 to 15 are ignored. count() comes first because at() throws for a
        // position that was not given; tree({{15, 1}}) is fifteen zeros and a final 1.
        for (int i = 0; i < 16; ++i) t.push_back(learned.count(i) ? learned.at(i) : 0);
        return t;
    }
    // Changes just the reply for the next entry. A screen that is already up keeps the costs it
    // was entered with.
    void costs(double attr, double skill) {
        costReply = {{"costExp", {{"attrcostexp", attr}, {"skillcostexp", skill}}}};
    }

    CModuleHeroCardEdit* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleHeroCardEdit>(CModuleHeroCardEdit::NAME);
    }
    // The pointer is borrowed from the module, so it is asked for afresh after closing and not
    // kept.
    CardHeroEditView* view() { return module() ? module()->view().get() : nullptr; }
    // With no working card an empty one is returned, so a check fails on its value instead of
    // reading through null. The reference follows the live card, so old values have to be copied
    // to be kept.
    static const Card& card() {
        static const Card none;
        const Card* c = CardHeroEditView::workingCard();
        return c ? *c : none;
    }

    // Enters the module and turns the loop until the screen is up.
    void enter(const json& params = nullptr) {
        CEngine::enterModule(CModuleHeroCardEdit::NAME, params);
        // The view can exist before it is on the stage, so both are waited for, up to 100 turns of
        // 10 ms. The assert leaves only this function, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage()) << "the hero screen did not show";
        settle(100);
    }
    void settle(double ms = 300) {
        // Time moves in turns of 20 ms and is rounded up: 300 ms are 15 turns, while 50 ms would
        // run 60.
        for (double t = 0; t < ms; t += 20) advance(20);
    }
    bool tap(const std::string& part) {
        const bool ok = ui().tap("CardHeroEditView/**/" + part);
        if (!ok) ADD_FAILURE() << "tap " << part << ": " << ui().lastFailure();
        settle();
        return ok;
    }
    bool confirm() {
        const bool ok = ui().tap("QuestionBox/**/confirmBtn");
        settle();
        return ok;
    }
    std::string question() { return ui().shownMessage("QuestionBox"); }
    std::string message() { return ui().shownMessage(); }
    // Closes a shown message box (any tap does).
    void dismiss() {
        // Without a box the tap would fall on the screen beneath, so it is sent only when a
        // message shows.
        if (!message().empty()) {
            ui().tapAt(5, 5);
            settle();
        }
    }
    std::string text(const std::string& part) { return ui().text("CardHeroEditView/**/" + part).value_or("<none>"); }
    platform::display::DisplayObject* part(const std::string& name) { return ui().find("CardHeroEditView/**/" + name); }
    // Lists the messages in the order they were sent, counted from the start of the test, not from
    // the last entry.
    std::vector<json> sentOf(const std::string& route) {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == route) out.push_back(s.msg);
        return out;
    }
    static std::string lang(const std::string& key, const json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }

    json guides = json::array();
    json freeReply = {{"status", -1}};
    json costReply = {{"costExp", {{"attrcostexp", 0}, {"skillcostexp", 0}}}};
    json heroReply = {{"heroCard", hero()}};
    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
    std::shared_ptr<QCpuLayerScene> starter;
};

}  // namespace zentrove::test
