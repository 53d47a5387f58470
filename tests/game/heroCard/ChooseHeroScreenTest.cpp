// The hero choice: the offers in a carousel of three, the ring turned by the
// arrows and the side faces, the choice of the centre hero, the guide step
// passed on the client, and every way a visit can fail without trapping the
// player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/heroCard/CModuleChooseHero.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/support/GameUiTest.h"
#include "game/ui/card/BigCardManager.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "game/ui/card/CardView.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/heroCard/choose/ChooseHeroView.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

constexpr const char* LIST = CModuleChooseHero::ROUTE_LIST;
constexpr const char* CHOOSE = CModuleChooseHero::ROUTE_CHOOSE;

// Cards of the card table, each with its own description.
constexpr int A = 2051, B = 2061, C = 2071, D = 80031, E = 100011;
// The description carries the id, so a test can tell from the text shown which offer is at the
// centre.
json offer(int id) { return {{"cardid", id}, {"desc", std::string("描述").append(std::to_string(id))}}; }
json offers(const std::vector<int>& ids) {
    json list = json::array();
    for (int id : ids) list.push_back(offer(id));
    return list;
}
// Builds the same text as offer(), so the two must change together.
std::string descOf(int id) { return std::string("描述").append(std::to_string(id)); }

// Without the screen's own bundle in the application folder: its loading fails.
class ChooseHeroWithoutArt : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so its failure has
        // to be checked before going on.
        if (HasFatalFailure()) return;
        // The screen's own chooseHero.bundle is left out on purpose; ChooseHeroScreen adds it on
        // top.
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "card.bundle", "cardshow.bundle"}));
        scripted();
        // A scene of the test's own lies under the choice. Finding it running again tells that a
        // visit has ended, or was never shown.
        starter = std::make_shared<QCpuLayerScene>("Starter");
        QELDirector::o().pushScene(starter);
        advance(10);
        // Counts its calls, so a test can tell one call back from none or two. It reaches the
        // module through the parameter withCb() builds.
        cb = ParamRef::callback([this](const json&) { ++called; });
    }
    CModuleChooseHero* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleChooseHero>(CModuleChooseHero::NAME);
    }
    bool overlayUp() {
        auto* m =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
        // A loading module that is not there counts as no overlay.
        return m && m->depth() > 0;
    }
    json withCb() { return {{"cb", ParamRef::ref(cb)}}; }
    // Returns the bodies sent on one route in the order they were sent. The record keeps growing
    // through a test, so a test that enters repeatedly compares against an earlier count.
    std::vector<json> sentOf(const std::string& route) {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == route) out.push_back(s.msg);
        return out;
    }
    // Time passes in steps of 10 ms, not in one jump, so 500 ms gives work spread over several
    // frames 50 turns to finish.
    void settle(double ms = 500) {
        for (double t = 0; t < ms; t += 10) advance(10);
    }
    // The guide's passed steps on the client (0 when it has none).
    static int guideStep(const std::string& name) {
        const auto& guides = GuideService::inst().guides();
        if (!guides) return 0;
        for (const auto& g : *guides)
            if (g.guideName == name) return g.step;
        return 0;
    }
    // Closes the message box shown, as a player's tap does.
    void closeMessage() {
        // The assertions here return from this helper only, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(ui().shownMessage(), "");
        ASSERT_TRUE(ui().tapAt(8, 8));
        settle(100);
    }

    std::shared_ptr<QCpuLayerScene> starter;
    std::shared_ptr<ParamRef::Callback> cb;
    int called = 0;
};

// The bundle is missing, so the entry has to undo itself: no entered state, no overlay left
// blocking the player, no request, and one call back so that whoever opened the choice can
// continue.
TEST_F(ChooseHeroWithoutArt, AFailedEntryLeavesNothingEnteredAndTheCallerGoesOn) {
    CEngine::enterModule(CModuleChooseHero::NAME, withCb());
    settle();
    ASSERT_TRUE(module());
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(sentOf(LIST).empty()) << "no list is asked for without a screen to show it on";
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    EXPECT_EQ(called, 1);
    // A later exit finds nothing to do.
    CEngine::exitModule(CModuleChooseHero::NAME);
    // The failed entry has already called back, so the count must stay at 1.
    EXPECT_EQ(called, 1);
}

class ChooseHeroScreen : public ChooseHeroWithoutArt {
protected:
    void SetUp() override {
        ChooseHeroWithoutArt::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"chooseHero.bundle"}));
    }
    // Null before the module exists and again once a visit has ended, so tests check it before
    // use.
    ChooseHeroView* view() { return module() ? module()->view().get() : nullptr; }

    // Enters and answers the list; the screen is then on top with the offers drawn.
    void enterWith(const json& list, const json& params = nullptr) {
        // A test may enter several times, so the new request is told from earlier ones by the
        // count taken before entering.
        const size_t asked = sentOf(LIST).size();
        CEngine::enterModule(CModuleChooseHero::NAME, params);
        // Waits for the request up to 100 steps of 10 ms, one second in all, and stops as soon as
        // it is sent.
        for (int i = 0; i < 100 && sentOf(LIST).size() == asked; ++i) advance(10);
        // Exactly one more request: a second one would leave a reply without its question.
        ASSERT_EQ(sentOf(LIST).size(), asked + 1);
        EXPECT_EQ(sentOf(LIST).back(), json::object());
        EXPECT_TRUE(overlayUp());
        EXPECT_NE(QELDirector::o().runningScene(), module()->scene()) << "the screen waits for its offers";
        // The reply is what brings the screen up. Until it comes the overlay stands and the
        // previous scene keeps running, as checked above.
        ASSERT_TRUE(scripted().reply(LIST, {{"code", 200}, {"heroList", list}}));
        settle();
        ASSERT_TRUE(view());
        ASSERT_EQ(QELDirector::o().runningScene(), module()->scene());
        EXPECT_FALSE(overlayUp());
    }
    // The card ids on the left, centre and right faces; 0 for a hidden face.
    std::vector<int> faces() {
        // The loop relies on LEFT, CENTRE and RIGHT following each other in that order, which
        // makes entry 1 of the result the centre.
        std::vector<int> out;
        if (!view()) return out;
        for (int s = ChooseHeroView::LEFT; s <= ChooseHeroView::RIGHT; ++s) {
            const auto& f = view()->face(s);
            // A face that is missing, hidden or without a card gives 0, so two offers read as {A,
            // B, 0}.
            out.push_back(f && f->visible() && f->cardinfo() ? f->cardinfo()->intValue("cardid") : 0);
        }
        return out;
    }
    // Lists the whole ring as the view holds it, including offers beyond the three that have a
    // face. Comparing it with faces() tells a wrong turn from a wrong drawing.
    std::vector<int> order() {
        std::vector<int> out;
        if (!view()) return out;
        for (const auto& o : view()->heroData()) out.push_back(o.at("cardid").get<int>());
        return out;
    }
    std::string desc() { return ui().text("CChooseHeroView/**/descTxt").value_or("<none>"); }
    bool tap(const std::string& part) { return ui().tap(std::string("CChooseHeroView/**/").append(part)); }
};

TEST_F(ChooseHeroScreen, ThreeOffersShowOnTheFacesWithTheCentreOnesDescription) {
    ASSERT_NO_FATAL_FAILURE(enterWith(offers({A, B, C})));
    EXPECT_EQ(faces(), (std::vector<int>{A, B, C}));
    EXPECT_EQ(desc(), descOf(B));
    // The centre card is drawn larger than its neighbours: 79/126 is about 0.63 and 66/126 about
    // 0.52.
    EXPECT_DOUBLE_EQ(view()->face(ChooseHeroView::CENTRE)->scaleX(), 79.0 / 126.0);
    EXPECT_DOUBLE_EQ(view()->face(ChooseHeroView::LEFT)->scaleX(), 66.0 / 126.0);
    EXPECT_DOUBLE_EQ(view()->face(ChooseHeroView::RIGHT)->scaleY(), 66.0 / 126.0);
    EXPECT_EQ(view()->name(), "CChooseHeroView");
    for (const char* part : {"leftBtn", "rightBtn", "confirmBtn", "descTxt", "leftCard", "centerCard", "rightCard"})
        EXPECT_TRUE(ui().visible(std::string("CChooseHeroView/**/") + part))
            << part << ": " << ui().whyNotVisible(std::string("CChooseHeroView/**/") + part);
    EXPECT_TRUE(sentOf(CHOOSE).empty());
}

TEST_F(ChooseHeroScreen, ArrowsAndSideFacesTurnTheRing) {
    ASSERT_NO_FATAL_FAILURE(enterWith(offers({A, B, C})));
    // The left arrow moves the first offer to the end, so A, B, C becomes B, C, A. The right arrow
    // moves the last to the front, giving C, A, B. The described offer is the one then in the
    // second place.
    struct Case {
        const char* tapped;
        std::vector<int> order;
        int described;
    } cases[] = {
        {"leftBtn", {B, C, A}, C},
        {"rightBtn", {C, A, B}, A},
        // A side face brings its offer to the centre.
        {"leftCard", {C, A, B}, A},
        {"rightCard", {B, C, A}, C},
        // The centre face does nothing.
        {"centerCard", {A, B, C}, B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapped);
        // The ring is put back to A, B, C for each case, so that no case builds on the turn before
        // it.
        view()->setHeroData(offers({A, B, C}));
        view()->refreshUI();
        ASSERT_TRUE(tap(c.tapped)) << ui().lastFailure();
        // The same order is checked twice, once in the view's data and once on the faces drawn
        // from it.
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(faces(), c.order);
        EXPECT_EQ(desc(), descOf(c.described));
    }
    EXPECT_TRUE(sentOf(CHOOSE).empty()) << "turning sends nothing";
}

TEST_F(ChooseHeroScreen, FiveOffersShowThreeAtATimeAndFivePressesComeBackToTheStart) {
    ASSERT_NO_FATAL_FAILURE(enterWith(offers({A, B, C, D, E})));
    EXPECT_EQ(faces(), (std::vector<int>{A, B, C}));
    // One press makes the ring B, C, D, E, A, of which the first three have a face.
    ASSERT_TRUE(tap("leftBtn"));
    EXPECT_EQ(faces(), (std::vector<int>{B, C, D}));
    // Four presses more make five, a full turn for five offers.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tap("leftBtn"));
    EXPECT_EQ(order(), (std::vector<int>{A, B, C, D, E}));
    ASSERT_TRUE(tap("rightBtn"));
    // From the start again, the right arrow takes E from the hidden end of the ring to the left
    // face and puts A at the centre.
    EXPECT_EQ(faces(), (std::vector<int>{E, A, B}));
    EXPECT_EQ(desc(), descOf(A));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tap("rightBtn"));
    EXPECT_EQ(order(), (std::vector<int>{A, B, C, D, E}));
    EXPECT_EQ(faces(), (std::vector<int>{A, B, C}));
}

TEST_F(ChooseHeroScreen, FewerThanThreeOffersLeaveTheMissingFacesEmptyAndTheCentreChoosable) {
    struct Case {
        std::vector<int> ids;
        std::vector<int> faces;
        // With two offers the second is at the centre and the right face stays empty. A lone offer
        // goes to the centre and not to the left face, as a confirm sends the centre offer.
        int centre;
    } cases[] = {{{A, B}, {A, B, 0}, B}, {{A}, {0, A, 0}, A}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids.size());
        // Each case is a whole visit, from the list to an accepted choice, so the second case also
        // shows that the module can be entered again.
        ASSERT_NO_FATAL_FAILURE(enterWith(offers(c.ids)));
        EXPECT_EQ(faces(), c.faces);
        EXPECT_EQ(desc(), descOf(c.centre));
        ASSERT_TRUE(tap("confirmBtn"));
        // Checked before back() is used, which is undefined on an empty vector.
        ASSERT_FALSE(sentOf(CHOOSE).empty());
        EXPECT_EQ(sentOf(CHOOSE).back(), (json{{"cardid", c.centre}}));
        ASSERT_TRUE(scripted().reply(CHOOSE, {{"code", 200}}));
        settle();
        // The visit must have closed by now, or the next case would enter a module that is still
        // open.
        ASSERT_FALSE(module()->isEnter());
    }
}

TEST_F(ChooseHeroScreen, ASuccessfulChoicePassesTheGuideOnTheClientAndClosesCallingBackOnce) {
    ASSERT_NO_FATAL_FAILURE(enterWith(offers({A, B, C}), withCb()));
    // The turn brings C to the centre, so the request below proves that the current centre is sent
    // and not the B first shown.
    ASSERT_TRUE(tap("leftBtn"));
    // The client may already hold passed steps for this guide, so the test measures the difference
    // and not a fixed step.
    const int before = guideStep(CModuleChooseHero::GUIDE);
    ASSERT_TRUE(tap("confirmBtn"));
    EXPECT_EQ(sentOf(CHOOSE), (std::vector<json>{{{"cardid", C}}}));
    EXPECT_TRUE(overlayUp());
    // A second confirm while the first waits sends nothing more.
    view()->confirm();
    // The view is called directly, so the check does not hang on whether a tap can reach the
    // button under the overlay.
    EXPECT_EQ(sentOf(CHOOSE).size(), 1u);
    // Sending the choice is not the end of the visit; the call back waits for the server's
    // consent.
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(scripted().reply(CHOOSE, {{"code", 200}}));
    settle();
    EXPECT_EQ(guideStep(CModuleChooseHero::GUIDE), before + 1);
    EXPECT_TRUE(sentOf(GuideService::ROUTE_OVER).empty()) << "the server is not told of this step";
    EXPECT_FALSE(module()->isEnter());
    // The view is let go with the visit, so a pointer taken from view() earlier must not be used
    // after this.
    EXPECT_FALSE(module()->view());
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    EXPECT_EQ(called, 1);
    // The visit has closed itself, so this exit must neither call back again nor pass another
    // guide step.
    CEngine::exitModule(CModuleChooseHero::NAME);
    EXPECT_EQ(called, 1) << "a second exit does nothing";
    EXPECT_EQ(guideStep(CModuleChooseHero::GUIDE), before + 1);
}

TEST_F(ChooseHeroScreen, EnteredWithoutAParameterItStillChoosesAndCloses) {
    // Without a parameter there is no callback to call, and the close has to work all the same.
    // The count below therefore stays at 0.
    ASSERT_NO_FATAL_FAILURE(enterWith(offers({A, B, C})));
    ASSERT_TRUE(tap("confirmBtn"));
    EXPECT_EQ(sentOf(CHOOSE), (std::vector<json>{{{"cardid", B}}}));
    ASSERT_TRUE(scripted().reply(CHOOSE, {{"code", 200}}));
    settle();
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    EXPECT_EQ(called, 0);
}

TEST_F(ChooseHeroScreen, AFailedChoiceKeepsTheScreenTheOrderAndTheGuideAndShowsWhy) {
    ASSERT_NO_FATAL_FAILURE(enterWith(offers({A, B, C}), withCb()));
    // The ring is now C, A, B with A at the centre. A failure that put the order back would show
    // as B being sent.
    ASSERT_TRUE(tap("rightBtn"));
    const int before = guideStep(CModuleChooseHero::GUIDE);
    const std::string generic = CToolLanguage::o().getLanguageStringOrEmpty(CModuleChooseHero::KEY_CHOICE_FAILED);
    // An empty text here would equal the empty message of a box that never opened, and the generic
    // cases would prove nothing.
    ASSERT_NE(generic, "");
    // The server's own text is shown when the reply has one, under err_msg or errmsg. A reply
    // without a text, even one that is no object at all, falls back to the generic line.
    struct Case {
        json reply;
        std::string shown;
    } cases[] = {
        {{{"err_msg", "已经选择过英雄了"}}, "已经选择过英雄了"},
        {{{"errcode", 500}, {"errmsg", "服务器繁忙"}}, "服务器繁忙"},
        // The call layer's own codes carry no text.
        {{{"errcode", 201}}, generic},
        {{{"errcode", 202}}, generic},
        {{{"errcode", 203}}, generic},
        {json::array(), generic},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        ASSERT_TRUE(tap("confirmBtn")) << ui().lastFailure();
        // Each failure must free the button again: the first case expects one request, the second
        // two, and so on. A confirm still held by the earlier request would stop the count.
        ASSERT_EQ(sentOf(CHOOSE).size(), ++sent);
        EXPECT_EQ(sentOf(CHOOSE).back(), (json{{"cardid", A}}));
        ASSERT_TRUE(scripted().reply(CHOOSE, c.reply));
        settle();
        EXPECT_EQ(ui().shownMessage(), c.shown);
        EXPECT_TRUE(module()->isEnter());
        EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
        EXPECT_EQ(order(), (std::vector<int>{C, A, B}));
        EXPECT_EQ(guideStep(CModuleChooseHero::GUIDE), before);
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(called, 0);
        // The box is closed before the next case, so that the message read there is the new one.
        ASSERT_NO_FATAL_FAILURE(closeMessage());
    }
    // The player may try again.
    ASSERT_TRUE(tap("confirmBtn"));
    ASSERT_TRUE(scripted().reply(CHOOSE, {{"code", 200}}));
    settle();
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(guideStep(CModuleChooseHero::GUIDE), before + 1);
    // The six failures added nothing to the count; the one call comes from the success.
    EXPECT_EQ(called, 1);
}

TEST_F(ChooseHeroScreen, AListThatCannotBeShownEndsTheVisitWithAMessageInsteadOfAScreenWithoutAWayOut) {
    const std::string generic = CToolLanguage::o().getLanguageStringOrEmpty(CModuleChooseHero::KEY_NO_OFFERS);
    // Guards the generic cases below, since an empty text would also match no message being shown.
    ASSERT_NE(generic, "");
    // An empty list, a missing one and a text in place of the list all count as nothing to offer.
    // An error code wins over a usable list: the reply with errcode 500 carries three offers and
    // still ends the visit with its message.
    struct Case {
        json reply;
        std::string shown;
    } cases[] = {
        {{{"code", 200}, {"heroList", json::array()}}, generic},
        {{{"code", 200}}, generic},
        {{{"code", 200}, {"heroList", "2051"}}, generic},
        {{{"err_msg", "英雄已经选过了"}}, "英雄已经选过了"},
        {{{"errcode", 500}, {"errmsg", "服务器繁忙"}, {"heroList", offers({A, B, C})}}, "服务器繁忙"},
        {{{"errcode", 203}}, generic},
    };
    int expectedCalls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        const size_t asked = sentOf(LIST).size();
        CEngine::enterModule(CModuleChooseHero::NAME, withCb());
        settle(100);
        // One new request per visit also proves that the failed visit before it left the module
        // ready to enter.
        ASSERT_EQ(sentOf(LIST).size(), asked + 1);
        ASSERT_TRUE(scripted().reply(LIST, c.reply));
        settle();
        EXPECT_EQ(ui().shownMessage(), c.shown);
        EXPECT_EQ(QELDirector::o().runningScene(), starter) << "the screen is never shown";
        EXPECT_FALSE(overlayUp());
        // With the box still open the count is that of the visits before; in the first case this
        // is 0.
        EXPECT_EQ(called, expectedCalls) << "the visit ends once the player has read why";
        ASSERT_NO_FATAL_FAILURE(closeMessage());
        EXPECT_FALSE(module()->isEnter());
        // Closing the box is what ends the visit, so the call back comes here, the first case
        // going from 0 to 1.
        EXPECT_EQ(called, ++expectedCalls);
        EXPECT_EQ(ui().shownMessage(), "");
    }
    EXPECT_TRUE(sentOf(CHOOSE).empty());
}

// Leaving with the request still open must do the whole clean-up at once, because the answer may
// come later or not at all.
TEST_F(ChooseHeroScreen, LeavingWhileTheListIsAskedForLeavesNoScreenBehind) {
    CEngine::enterModule(CModuleChooseHero::NAME, withCb());
    settle(100);
    ASSERT_EQ(sentOf(LIST).size(), 1u);
    CEngine::exitModule(CModuleChooseHero::NAME);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(overlayUp());
    // The answer arrives after the exit, when there is no visit for it to belong to.
    ASSERT_TRUE(scripted().reply(LIST, {{"code", 200}, {"heroList", offers({A, B, C})}}));
    settle();
    EXPECT_EQ(QELDirector::o().runningScene(), starter) << "a late list pushes nothing";
    // The exit has called back already, and the late answer must not do so again.
    EXPECT_EQ(called, 1);
}

// Adds nothing to the fixture; its own name puts the picture comparison in a suite of its own.
class ChooseHeroScreenshot : public ChooseHeroScreen {};

TEST_F(ChooseHeroScreenshot, ThreeHeroesOnOfferMatchTheReference) {
    std::vector<std::string> media = {"card_big_placeholder.jpg", "card_small_placeholder.jpg"};
    // The card pictures come from media files and not from the bundles, so those of the three
    // heroes shown are copied before the screen opens.
    for (int id : {A, B, C})
        for (const auto& f : BigCardManager::preloadListOf(id)) media.push_back(f);
    ASSERT_NO_FATAL_FAILURE(copyMedia(media));
    bool held = false;
    // The lambda holds a reference to the local flag, so the test waits here until it has run, for
    // up to one second, and stops if it has not.
    CardPlaceHolder::loadHolder([&held] { held = true; });
    for (int i = 0; i < 100 && !held; ++i) advance(10);
    ASSERT_TRUE(held);
    ASSERT_NO_FATAL_FAILURE(
        enterWith(json::array({{{"cardid", A}, {"desc", "山岳守卫：坚如磐石，替全军挡下正面的冲击。"}},
                               {{"cardid", B}, {"desc", "圣光祭司：以圣光守护同伴，战斗中为全军恢复士气。"}},
                               {{"cardid", C}, {"desc", "暗影刺客：行踪飘忽，擅长突袭敌方后排。"}}})));
    // Gives the screen another second beyond the time enterWith waits, so the picture is taken at
    // rest.
    settle(1000);
    test::expectScreenLikeReference(ui(), "choose_hero.png");
}

}  // namespace
}  // namespace zentrove

namespace zentrove {
namespace {

// Against the simulated server over TCP: the server's word that the knight task is done reaches the task
// module, which has listened since the engine made it; the player chooses, and the card is theirs.
class ChooseHeroOverTcp : public test::GameUiTest {
protected:
    // Runs once for the suite, so its tests share one server and whatever they leave on it.
    static void SetUpTestSuite() { startSharedServer(); }
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "card.bundle", "cardshow.bundle", "chooseHero.bundle"}));
        starter = std::make_shared<QCpuLayerScene>("Starter");
        QELDirector::o().pushScene(starter);
        // The counter is static, so each test set up in this run enters with a number of its own,
        // starting at 8930.
        static int next = 8930;
        ASSERT_EQ(enter(next++)["code"], 200);
    }
    CModuleChooseHero* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleChooseHero>(CModuleChooseHero::NAME);
    }
    // Asks the server, not the client's data, so the count proves that the card was really given.
    // It counts entries and not kinds: a second copy of a card raises it by one. A reply without
    // the list counts as 0.
    int owned(int cardid) {
        const json r = ask("main.cardHandler.getAllCards", json::object());
        int n = 0;
        if (r.contains("allcards"))
            for (const auto& c : r["allcards"])
                if (c.value("cardid", 0) == cardid) ++n;
        return n;
    }
    std::shared_ptr<QCpuLayerScene> starter;
};

TEST_F(ChooseHeroOverTcp, TheKnightTasksCompletionLeadsToAChosenHeroInThePlayersCards) {
    // The task is published first because the completion message below has to carry the order id
    // given here.
    const json task = ask("main.dailyHandler.publishQISHITask", json::object());
    ASSERT_EQ(task.value("code", 0), 200) << task.dump();
    const int before = owned(A);
    const json body = {
        {"taskid", 21}, {"orderid", task["task"]["orderid"]}, {"coin", 0}, {"diamond", 0}, {"vxticket", 0}};
    // The test does not enter the choice itself. It has the completion message pushed, and the
    // screen has to follow from that.
    ASSERT_EQ(ask("connector.entryHandler.push", {{"route", "complete_daily_task"}, {"body", body}}).value("code", 0),
              200);
    // The view is checked first, since the offers are read through it. The scene must be on top
    // too, or the taps below would land on the starter.
    ASSERT_TRUE(waitFor([this] {
        return module()->view() && QELDirector::o().runningScene() == module()->scene() &&
               module()->view()->heroData().size() >= 3;
    })) << "the hero choice did not show the server's offers";
    advance(100);
    // The server offers A, B, C: the right arrow brings A to the centre.
    ASSERT_TRUE(ui().tap("CChooseHeroView/**/rightBtn"));
    // entryAt gives a position in heroData, here 1, which the next line uses to read the offer.
    EXPECT_EQ(module()->view()->entryAt(ChooseHeroView::CENTRE), 1);
    EXPECT_EQ(module()->view()->heroData()[1]["cardid"], A);
    ASSERT_TRUE(ui().tap("CChooseHeroView/**/confirmBtn"));
    ASSERT_TRUE(waitFor([this] { return !module()->isEnter(); }));
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    // Compared with the count before, as the player may already own such a card.
    EXPECT_EQ(owned(A), before + 1);
}

}  // namespace
}  // namespace zentrove
