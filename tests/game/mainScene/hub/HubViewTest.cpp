/*
 * Checks what the hub's view does once it stands: its first steps with the check-in and the event
 * list, guides and introductions, turning the planet, and its answers to server pushes and bus
 * events. A test first sets the player's guide steps with progress() and the scripted event reply
 * in eventList, since the view reads them as it is first shown, then calls enterHub() and moves
 * time on with advance(). Results are read from the view itself, from sentCount() for requests to
 * the server and from the recorders in rec for modules that were entered. The check-in's callback
 * and a fallback timer compete to run the same steps, so many of the counts depend on which came
 * first.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "game/mainScene/hub/HubFixture.h"
#include "game/module/specialEvent/CModuleSpecialEvent.h"
#include "game/module/specialEvent/SpecialEvtHelper.h"
#include "game/module/story/CModuleWorldMap.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/mainScene/BgButton.h"
#include "game/ui/mainScene/bg/BgEarth.h"
#include "game/ui/mainScene/bg/MainSceneBg.h"
#include "game/ui/mainScene/menu/BtnItem.h"
#include "game/ui/mainScene/menu/MenuContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

// Half a turn is 1800 pixels of scroll, so one pixel is a tenth of a degree: 360 px turn the
// planet by 36 degrees.
constexpr double kRadPerPixel = std::numbers::pi / 1800;
// The route that asks the server to start an event. Its spelling is part of the request and has to
// match what the view sends, or the counts stay at 0.
const char* kTriger = "main.specialEventHandler.trigerEvent";
const char* kList = "main.specialEventHandler.getEventList";

// Adds shortcuts for the view's tests: finishing the check-in, reading a guide hint and reaching
// the special-event button.
class HubView : public HubTest {
protected:
    // Answers the check-in's callback as the check-in screen does when it is done.
    void callCheckin(size_t i = 0) {
        // The recorder keeps the parameters of each enter, and the view passes its callback among
        // them. The short wait afterwards lets the requests it sends get their replies.
        auto& enters = rec["CModuleCheckin"]->enters;
        ASSERT_GT(enters.size(), i);
        ASSERT_TRUE(ParamRef::call(enters[i]["callback"], nullptr));
        advance(10);
    }
    // The hint text the guide clip shows at its current frame.
    static std::string hintText(const platform::display::DisplayObject& clip) {
        // Gives an empty string for a clip that holds no children or has no text named msg at its
        // current frame, so callers check for an empty hint before they compare hints.
        auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&clip);
        auto* msg = c ? dynamic_cast<platform::display::TextField*>(c->getChildByName("msg").get()) : nullptr;
        return msg ? msg->text() : std::string();
    }
    std::shared_ptr<BgButton> special() {
        // Throws std::bad_weak_ptr if no shared_ptr owns the button, and gives null if it is no
        // BgButton. It needs a view, so call it after enterHub().
        return std::dynamic_pointer_cast<BgButton>(view()->spEnterButton()->shared_from_this());
    }
};

// With guide2 at step 5 the check-in opens on the first show, and the trigger and list requests
// wait for its callback. The fallback timer is there in case the callback never comes.
TEST_F(HubView, WithCheckinDueTheStepsRunAtItsCallbackOrAtTheFallbackAndTriggerOnce) {
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 5}}));
    eventList = {{"uncompleteNum", 2}, {"eventList", json::array({json{{"event_id", "3"}, {"event_order_id", 77}}})}};
    ASSERT_NO_FATAL_FAILURE(enterHub());
    ASSERT_EQ(rec["CModuleCheckin"]->enters.size(), 1u);
    EXPECT_FALSE(view()->checkinPending());
    // Nothing may be asked yet: the zero here shows that the two requests counted below come from
    // the callback.
    EXPECT_EQ(sentCount(kList), 0);
    EXPECT_FALSE(special()->visible());

    callCheckin();
    EXPECT_EQ(sentCount(kTriger), 1);
    EXPECT_EQ(sentCount(kList), 2) << "its own list request and the special-event module's";
    EXPECT_TRUE(special()->visible());
    // The view keeps the event's record, and a later tap on the button takes its order id and
    // drama from it.
    EXPECT_EQ(view()->spRecord()["event_order_id"], 77);
    advance(MainSceneGpu::FALLBACK_MS);
    EXPECT_EQ(sentCount(kList), 2) << "the callback cancelled the fallback";

    // A late second callback runs the steps again, without a second trigger.
    callCheckin();
    // Each run of the steps adds two list requests, so two runs make 4, while the trigger stays at
    // one for this view.
    EXPECT_EQ(sentCount(kList), 4);
    EXPECT_EQ(sentCount(kTriger), 1);
}

TEST_F(HubView, WithoutCheckinCallbackTheFallbackRunsTheSteps) {
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 5}}));
    ASSERT_NO_FATAL_FAILURE(enterHub());
    // Stops 100 ms short of the fallback, then steps 200 ms to just beyond it, so a timer that is
    // too early fails as well as one that is too late.
    advance(MainSceneGpu::FALLBACK_MS - 100);
    EXPECT_EQ(sentCount(kList), 0);
    advance(200);
    EXPECT_EQ(sentCount(kList), 2);
    EXPECT_EQ(sentCount(kTriger), 1);
    EXPECT_FALSE(special()->visible()) << "no unfinished event";
    // The callback that comes after the fallback may run the steps, but the one trigger of this
    // view is already spent.
    callCheckin();
    EXPECT_EQ(sentCount(kTriger), 1);
}

// At step 4 the check-in must wait, so there is no callback to hold the steps back: they run on
// the first show and once more at the fallback, giving 2 and then 4 list requests.
TEST_F(HubView, BeforeGuideTwoStepFiveTheStepsRunAtOnceAndAtTheFallbackAndCheckinWaits) {
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 4}}));
    ASSERT_NO_FATAL_FAILURE(enterHub());
    EXPECT_TRUE(view()->checkinPending());
    EXPECT_TRUE(rec["CModuleCheckin"]->enters.empty());
    EXPECT_EQ(sentCount(kTriger), 1);
    EXPECT_EQ(sentCount(kList), 2);
    advance(MainSceneGpu::FALLBACK_MS + 10);
    EXPECT_EQ(sentCount(kList), 4);
    EXPECT_EQ(sentCount(kTriger), 1) << "one trigger per view";

    // Back on the hub after step 5 was passed: the check-in opens then, once.
    // Each change of scene shows on the next stage frame.
    auto feature = std::make_shared<QCpuLayerScene>("Feature");
    // The first trip away and back is made with step 4 still in force and must open nothing. The
    // same trip after progress() opens the check-in, so it is the passed step and not the return
    // alone that does it.
    QELDirector::o().pushScene(feature);
    ui().frame();
    QELDirector::o().popScene();
    ui().frame();
    EXPECT_TRUE(rec["CModuleCheckin"]->enters.empty());
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 5}}));
    QELDirector::o().pushScene(feature);
    ui().frame();
    QELDirector::o().popScene();
    ui().frame();
    EXPECT_EQ(rec["CModuleCheckin"]->enters.size(), 1u);
    EXPECT_FALSE(view()->checkinPending());
}

TEST_F(HubView, SpecialEventButtonEntersWithTheDramaOfTheRecord) {
    ASSERT_NO_FATAL_FAILURE(enterHub());
    // From here the real module no longer runs on a tap; the recorder just notes the parameters it
    // was entered with.
    auto sp = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), CModuleSpecialEvent::NAME);
    ASSERT_TRUE(sp);
    struct Case {
        json record;
        json params;
    };
    // A drama not yet played is passed on by its id, and a record without drama_played counts as
    // not played. Once played, or without a record, the module is entered with null. An id the
    // table lacks, such as 99, still passes the order id, with a null drama.
    const Case cases[] = {
        {json{{"event_id", "5"}, {"event_order_id", 9}, {"drama_played", 0}},
         json{{"dramaid", "590"}, {"event_order_id", 9}}},
        {json{{"event_id", 3}, {"event_order_id", 4}}, json{{"dramaid", "517"}, {"event_order_id", 4}}},
        {json{{"event_id", "5"}, {"event_order_id", 9}, {"drama_played", 1}}, nullptr},
        {json{{"event_id", "99"}, {"event_order_id", 2}}, json{{"dramaid", nullptr}, {"event_order_id", 2}}},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.dump());
        view()->showSpEnter(c.record);
        ui().frame();
        // Emptied after the button is shown, so the single enter expected below can only come from
        // the tap.
        sp->enters.clear();
        ASSERT_TRUE(ui().tap("MainSceneGpu/**/btn_ms_specialEvent"));
        advance(10);
        ASSERT_EQ(sp->enters.size(), 1u);
        EXPECT_EQ(sp->enters[0], c.params);
    }
    // A hidden button cannot be tapped, so tap() returns false.
    view()->hideSpEnter();
    ui().frame();
    EXPECT_FALSE(ui().tap("MainSceneGpu/**/btn_ms_specialEvent"));
}

// The server sends event ids both as text and as numbers, so the table has to find the same row
// for "5", 5 and 5.0. Ids that match nothing, null and an object give null instead of an error.
TEST_F(HubView, EventsTableRowsByLooseId) {
    struct Case {
        json id;
        json dramaid;
    };
    const Case cases[] = {{"5", "590"},   {5, "590"},         {5.0, "590"},
                          {"1", "507"},   {"0", nullptr},     {"99", nullptr},
                          {"x", nullptr}, {nullptr, nullptr}, {json::object(), nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.dump());
        const json row = SpecialEvtHelper::getCFGById(c.id);
        // Two kinds of row expect a null drama: unknown ids have no row at all, while "0" has a
        // row without a drama. That one goes to the other branch, where value() falls back to
        // null.
        if (c.dramaid.is_null() && !(c.id == "0")) {
            EXPECT_TRUE(row.is_null());
        } else {
            ASSERT_TRUE(row.is_object());
            EXPECT_EQ(row.value("dramaid", json()), c.dramaid);
        }
    }
}

// No first_in step marks a new player. The hub is entered and built as usual but stays hidden, and
// the starter sends the player on to the world map.
TEST_F(HubView, NewPlayerGoesToTheWorldMapAndTheHubStaysHidden) {
    ASSERT_NO_FATAL_FAILURE(progress({{"guide2", 4}}));
    ASSERT_NO_FATAL_FAILURE(enterHub());
    EXPECT_FALSE(view()->visible());
    EXPECT_TRUE(GuideService::inst().isGuide("first_in", 1)) << "first_in advanced";
    EXPECT_EQ(rec["CModuleWorldMap"]->enters.size(), 1u);
    EXPECT_TRUE(CModuleWorldMap::isEntering);
    // While the map is being entered the starter does nothing.
    view()->startGuide();
    EXPECT_EQ(rec["CModuleWorldMap"]->enters.size(), 1u);
    // Back from the map: the hub shows.
    CModuleWorldMap::isEntering = false;
    // The map module is a recorder here, so the test clears isEntering in its place. With first_in
    // passed, the starter now shows the hub and does not enter the map a second time.
    view()->startGuide();
    EXPECT_TRUE(view()->visible());
    EXPECT_EQ(rec["CModuleWorldMap"]->enters.size(), 1u);
}

TEST_F(HubView, GuideClipHoldsADifferentHintAtEachFrameTheScreensStopAt) {
    auto clip = GuideManager::inst().getGuideAsset("guide5");
    ASSERT_TRUE(clip);
    EXPECT_EQ(GuideManager::inst().getGuideAsset("guide5"), clip) << "made once and kept";
    // The same clip seen in two ways: as a timeline to move between frames and as a container to
    // look up its children.
    auto* tl = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    auto* box = dynamic_cast<platform::display::DisplayObjectContainer*>(clip.get());
    ASSERT_TRUE(tl && box);
    // The fight lock (3), the hub's introductions (14, 21, 19), the battle's
    // first-strike hint (22) and the deck overview's closing hint (23).
    const struct {
        int frame;
        bool hitArea;
    } frames[] = {{3, false}, {14, false}, {19, false}, {21, false}, {22, true}, {23, true}};
    // Collects the hints so far; each new one must not be among them, which also catches a frame
    // that failed to change the text.
    std::vector<std::string> seen;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        tl->gotoAndStop(f.frame);
        ASSERT_EQ(tl->currentFrame(), f.frame);
        EXPECT_FALSE(tl->isPlaying());
        const std::string hint = hintText(*clip);
        EXPECT_FALSE(hint.empty());
        EXPECT_EQ(std::count(seen.begin(), seen.end(), hint), 0) << hint;
        seen.push_back(hint);
        // Frames 22 and 23 carry a child named hitAreaMC and the others do not, so the child must
        // come and go with the frame.
        EXPECT_EQ(box->getChildByName("hitAreaMC") != nullptr, f.hitArea);
        EXPECT_TRUE(clip->mouseEnabled()) << "the hint takes taps";
    }
    // Frame 8 lets taps through; frame 22 has no script of its own and keeps it.
    tl->gotoAndStop(8);
    // mouseEnabled is a state that lasts from frame to frame. In the loop above, frame 22 took
    // taps because 21 came before it; reached from 8 it does not. A screen that stops at 22
    // therefore depends on the frame shown before, until a frame such as 23 turns taps on again.
    EXPECT_FALSE(clip->mouseEnabled());
    tl->gotoAndStop(22);
    EXPECT_FALSE(clip->mouseEnabled());
    tl->gotoAndStop(23);
    EXPECT_TRUE(clip->mouseEnabled());
}

TEST_F(HubView, OneFeatureIntroductionPerRunInTableOrder) {
    // Level 99 unlocks free fight, ladder, arena and fragments at once.
    // With the check-in due, the first show runs the starter once.
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 5}}, 99));
    // Confirms that level 99 really opens all three features. Otherwise a missing introduction
    // below could be due to a locked feature and not to the rule of one per run.
    ASSERT_TRUE(ButtonService::inst().ladderFightUnlocked());
    ASSERT_TRUE(ButtonService::inst().arenaFightUnlocked());
    ASSERT_TRUE(ButtonService::inst().cardFragmentA());
    ASSERT_NO_FATAL_FAILURE(enterHub());
    // The first show runs the starter: the ladder one only.
    EXPECT_TRUE(GuideService::inst().isGuide("guide_ladder_fight", 1));
    EXPECT_FALSE(GuideService::inst().isGuide("guide_arena_fight", 1));
    EXPECT_FALSE(GuideService::inst().isGuide("guide_fragment", 1));
    auto clip = GuideManager::inst().getGuideAsset("guide5");
    ASSERT_TRUE(clip);
    // The clip lies on the layer above the hub's own scene, so it covers the view.
    EXPECT_EQ(clip->parent(), &hub()->scene()->cpuScene->aboveLayer());
    auto* tl = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    ASSERT_NE(tl, nullptr);
    EXPECT_EQ(tl->currentFrame(), 14);
    EXPECT_FALSE(tl->isPlaying());
    const std::string ladderHint = hintText(*clip);
    EXPECT_FALSE(ladderHint.empty()) << "frame 14 shows a hint";
    // Turned to -0.64, the distance measured from the view's start value.
    advance(MainSceneGpu::ROTATE_SECONDS * 1000 + 100);
    const double k = std::numbers::pi / 1800;
    // The turn from the start rotation to INTRO_ROTATION is about -73 px, which puts the scroll
    // near 295.
    EXPECT_NEAR(view()->horizontalScrollPosition(),
                368 + (MainSceneGpu::START_ROTATION - MainSceneGpu::INTRO_ROTATION) / k, 1e-6);

    // The next runs: arena, then fragments, then none.
    const struct {
        const char* guide;
        int frame;
    } next[] = {{"guide_arena_fight", 21}, {"guide_fragment", 19}};
    std::vector<std::string> hints{ladderHint};
    // Each call of startGuide() passes one step and moves the same clip to its frame; the ladder
    // hint is already in the list, so a clip stuck on frame 14 would fail.
    for (const auto& n : next) {
        SCOPED_TRACE(n.guide);
        view()->startGuide();
        EXPECT_TRUE(GuideService::inst().isGuide(n.guide, 1));
        EXPECT_EQ(tl->currentFrame(), n.frame);
        const std::string hint = hintText(*clip);
        EXPECT_FALSE(hint.empty());
        EXPECT_EQ(std::count(hints.begin(), hints.end(), hint), 0) << "each introduction shows its own hint";
        hints.push_back(hint);
    }
    // A tap takes the clip away.
    ui().frame();
    ASSERT_TRUE(ui().tap("guide5"));
    EXPECT_EQ(clip->parent(), nullptr);
    // Reporting a passed step goes through this route, so an unchanged count shows that the last
    // run neither showed nor passed anything.
    const int introsBefore = sentCount(GuideService::ROUTE_OVER);
    view()->startGuide();
    EXPECT_EQ(clip->parent(), nullptr) << "nothing left to introduce";
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), introsBefore);
}

// The cards button is lit while the card feature is unlocked and its first guide is still open.
// Once that guide is passed the light goes out, until gudie_card_up_unlock is passed and lights it
// again.
TEST_F(HubView, CardButtonLightsByTheGuideAndUnlockTable) {
    struct Case {
        std::map<std::string, int> steps;
        int level;
        bool lit;
    };
    // guide_card passed: cardUnlocked; level 1 leaves fragments locked.
    const Case cases[] = {
        {{{"first_in", 1}, {"guide2", 4}, {"guide_card", 1}}, 1, true},  // guide_first_card not passed
        {{{"first_in", 1}, {"guide2", 4}, {"guide_card", 1}, {"guide_first_card", 1}}, 1, false},
        {{{"first_in", 1}, {"guide2", 4}, {"guide_first_card", 1}}, 1, false},  // card not unlocked
        {{{"first_in", 1}, {"guide2", 4}, {"guide_card", 1}, {"guide_first_card", 1}, {"gudie_card_up_unlock", 1}},
         1,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.steps));
        // The steps are set before each enter, and the hub is left at the end of each row, so
        // every row looks at a newly built menu.
        ASSERT_NO_FATAL_FAILURE(progress(c.steps, c.level));
        ASSERT_NO_FATAL_FAILURE(enterHub());
        auto* light = view()->menu()->cardBtn();
        ASSERT_NE(light, nullptr);
        // The variable above holds the whole button; whether it is lit is told by the visibility
        // of its part named light.
        auto part = light->part("light");
        ASSERT_TRUE(part);
        EXPECT_EQ(part->visible(), c.lit);
        CEngine::exitModule(CModuleMainSceneGpu::NAME);
    }
}

TEST_F(HubView, SetRotationScrollsByTheAngleDifference) {
    ASSERT_NO_FATAL_FAILURE(enterHub());
    MainSceneGpu& v = *view();
    EXPECT_DOUBLE_EQ(v.horizontalScrollPosition(), MainSceneGpu::START_POSITION);
    // Start position and start rotation are two separate constants. 368 px alone would stand for
    // about -0.642 rad, while the start rotation is about -0.768, so neither can be worked out
    // from the other.
    EXPECT_DOUBLE_EQ(v.getRotation(), MainSceneGpu::START_ROTATION);
    // From the start: d = start - r, the position moves by d / (pi/1800).
    v.setRotation(-0.5);
    advance(MainSceneGpu::ROTATE_SECONDS * 1000 + 100);
    // For -0.5 the move is about (-0.768 + 0.5) / 0.001745 = -153.5 px, so the scroll ends near
    // 214.5.
    const double expected = 368 + (MainSceneGpu::START_ROTATION + 0.5) / kRadPerPixel;
    EXPECT_NEAR(v.horizontalScrollPosition(), expected, 1e-6);
    EXPECT_NEAR(expected - 368, -153.5, 0.1);
    // After the scroll the rotation is read from the position: 214.5 px give about -0.374, not the
    // -0.5 passed in. Do not expect setRotation() and getRotation() to return the same number once
    // the turn is over.
    EXPECT_NEAR(v.getRotation(), -expected * kRadPerPixel, 1e-9);
    EXPECT_NEAR(v.background()->bgEarth()->rotationRadians(), -expected * kRadPerPixel, 1e-6);

    // The unlock of role training turns to 0.65: about -812.4 px from the start,
    // beyond the left end, so the scroll stops at the end (-360).
    EXPECT_NEAR((MainSceneGpu::START_ROTATION - 0.65) / kRadPerPixel, -812.4, 0.05);
    CEventBus::sharedBus().dispatchEventWith(ButtonService::ROLETRAIN_UNLOCK);
    advance(MainSceneGpu::ROTATE_SECONDS * 1000 + 100);
    // Even from the far end at 368 a move of -812.4 would land at -444.4, below the minimum of
    // -360, so the stop does not depend on where the turn began.
    EXPECT_DOUBLE_EQ(v.horizontalScrollPosition(), BgEarth::getMinX());
    EXPECT_NEAR(v.background()->bgEarth()->rotationRadians(), 360 * kRadPerPixel, 1e-6);
}

TEST_F(HubView, DragAcrossTheRangeTurnsThePlanetAndNeverPressesABuilding) {
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 5}}, 30));
    ASSERT_NO_FATAL_FAILURE(enterHub());
    MainSceneGpu& v = *view();
    auto earth = v.background()->bgEarth();
    auto& content = v.viewPort();
    // The scroll position turns the planet and does not move the content, so this x has to be the
    // same after a drag across the whole range.
    const double contentX = content.x();
    // Right to the far end: position -360, the planet at +36 degrees.
    ui().dragAt(60, 320, 850, 0, 30);
    advance(3000);
    // From 368 to -360 is 728 px, so a drag of 850 px is long enough to reach the end and must be
    // held there. Dragging to the right lowers the position.
    EXPECT_DOUBLE_EQ(v.horizontalScrollPosition(), -360);
    EXPECT_NEAR(earth->rotationRadians() * 180 / std::numbers::pi, 36, 1e-6);
    EXPECT_DOUBLE_EQ(content.x(), contentX) << "the content never shifts";
    // And back to the other end (the throw may come to rest a little short of it):
    // about 368, -36.8 degrees, a tenth of a degree per pixel.
    ui().dragAt(900, 320, -850, 0, 30);
    advance(3000);
    EXPECT_NEAR(v.horizontalScrollPosition(), 368, 2);
    // The exact relation is checked against the position reached, as the resting point itself may
    // be up to 2 px off.
    EXPECT_NEAR(earth->rotationRadians(), -v.horizontalScrollPosition() * kRadPerPixel, 1e-9);
    EXPECT_NEAR(earth->rotationRadians() * 180 / std::numbers::pi, -36.8, 0.2);
    EXPECT_FALSE(v.isScrolling());

    // A building under the finger: a tap presses it, a drag from the same point does not.
    ASSERT_TRUE(earth->storyBtn());
    const auto at = UiDriver::screenCentre(*earth->storyBtn());
    // Takes whatever lies on top at that point. If something other than a building button covered
    // it, the cast would give null and the test would stop here.
    auto* building = dynamic_cast<BgButton*>(v.hitTest(v.globalToLocal(at), true));
    ASSERT_NE(building, nullptr);
    int presses = 0;
    auto count = platform::listener([&] { ++presses; });
    building->addEventListener(platform::ui::Button::TRIGGERED, count);
    ui().tapAt(at.x, at.y);
    advance(10);
    ASSERT_EQ(presses, 1);
    // The scroll rests near 368, and a drag to the right lowers it, so these 40 px have room to
    // move and the check for a changed position is not defeated by the end of the range.
    const double before = v.horizontalScrollPosition();
    ui().dragAt(at.x, at.y, 40, 0, 8);
    advance(2000);
    EXPECT_EQ(presses, 1) << "the drag pressed " << building->name();
    EXPECT_NE(v.horizontalScrollPosition(), before);
    EXPECT_FALSE(v.isScrolling());
    // The listener holds a reference to the local counter, while the view lives on after this
    // function; it has to come off before the counter is gone.
    building->removeEventListener(platform::ui::Button::TRIGGERED, count);
}

TEST_F(HubView, FriendDuelPushesByTheirData) {
    ASSERT_NO_FATAL_FAILURE(enterHub());
    struct Case {
        json data;
        size_t battles;
    };
    // Only the number 2 starts a battle, as 2 or 2.0. 4294967298 is 2^32 + 2 and would become 2 if
    // it were cut to 32 bits, 2.5 would if it were truncated, and the text "2" does not count as a
    // number here.
    const Case cases[] = {{0, 0},   {1, 0},      {2, 1}, {3, 0}, {7, 0}, {2.0, 1}, {2.5, 0}, {4294967298LL, 0},
                          {"2", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.dump());
        // The recorder is shared by all rows, so an enter from an earlier row must not be counted
        // again.
        rec["CModuleBattle"]->enters.clear();
        scripted().push("requestFright", {{"data", c.data}, {"friendInfo", {{"uid", 5}}}});
        advance(10);
        ASSERT_EQ(rec["CModuleBattle"]->enters.size(), c.battles);
        if (c.battles) {
            EXPECT_EQ(rec["CModuleBattle"]->enters[0], json({{"battleType", 4}}));
        }
    }
    // A different push from the one above: it starts no battle and leaves a mark on the planet
    // that a friend request is waiting.
    scripted().push("requestFriend", json::object());
    advance(10);
    EXPECT_TRUE(view()->background()->bgEarth()->friendRequestWaiting());
}

TEST_F(HubView, StoryAwardOpensAfterTenSeconds) {
    ASSERT_NO_FATAL_FAILURE(enterHub());
    const json body = {{"cards", json::array({101, 102})}};
    scripted().push("storyAward", body);
    // The award waits until STORY_AWARD_MS has passed; looking 100 ms before and 100 ms after that
    // moment pins the delay. The push's body is handed on unchanged as info.
    advance(MainSceneGpu::STORY_AWARD_MS - 100);
    EXPECT_TRUE(rec["CModuleGetCard"]->enters.empty());
    advance(200);
    ASSERT_EQ(rec["CModuleGetCard"]->enters.size(), 1u);
    EXPECT_EQ(rec["CModuleGetCard"]->enters[0], json({{"type", "story"}, {"info", body}}));
}

TEST_F(HubView, DisposeEndsTimersAndSubscriptions) {
    // With the check-in due and its callback not called, the fallback timer is still running at
    // the exit, as is the story award timer once its push has come. Both would act on a view that
    // is gone if they were not ended.
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 5}}));
    ASSERT_NO_FATAL_FAILURE(enterHub());
    scripted().push("storyAward", json{{"x", 1}});
    advance(10);
    CEngine::exitModule(CModuleMainSceneGpu::NAME);
    ASSERT_EQ(hub()->gpuView(), nullptr);
    const int lists = sentCount(kList);
    advance(MainSceneGpu::STORY_AWARD_MS + 100);
    EXPECT_TRUE(rec["CModuleGetCard"]->enters.empty()) << "the story award timer ended with the view";
    EXPECT_EQ(sentCount(kList), lists) << "the fallback timer ended with the view";
    // Each of these would enter a module or send a request while the view stands, so silence from
    // all of them shows that the subscriptions went with it.
    scripted().push("requestFright", {{"data", 2}});
    scripted().push("storyAward", json::object());
    CEventBus::sharedBus().dispatchEventWith("KReconnectedToServer");
    CEventBus::sharedBus().dispatchEventWith(ButtonService::ROLETRAIN_UNLOCK);
    advance(MainSceneGpu::STORY_AWARD_MS + 100);
    EXPECT_TRUE(rec["CModuleBattle"]->enters.empty());
    EXPECT_TRUE(rec["CModuleGetCard"]->enters.empty());
    EXPECT_TRUE(rec["CModuleChatListener"]->enters.empty());
    // No trigger at all: the callback was not called, the fallback ended with the view, and the
    // reconnect was no longer heard.
    EXPECT_EQ(sentCount(kTriger), 0);
}

TEST_F(HubView, ReconnectEntersTheChatListenerAndTriggersAgain) {
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 5}}));
    ASSERT_NO_FATAL_FAILURE(enterHub());
    // Set after the hub was entered, so the button can only come up through the reply to the
    // reconnect's requests. The check-in's callback is left out for the same reason: its steps
    // would add to the counts.
    eventList = {{"uncompleteNum", 1}, {"eventList", json::array({json{{"event_id", "1"}}})}};
    CEventBus::sharedBus().dispatchEventWith("KReconnectedToServer");
    advance(10);
    EXPECT_EQ(rec["CModuleChatListener"]->enters.size(), 1u);
    // The view and the fly-out menu each trigger and refresh once.
    EXPECT_EQ(sentCount(kTriger), 2);
    EXPECT_EQ(sentCount(kList), 2);
    EXPECT_TRUE(special()->visible());
    // An error reply leaves the button as it is.
    eventList = {{"errcode", 500}};
    // The button is hidden first, so a reply with an error code that was taken for a list with
    // events would bring it back.
    hub()->gpuView()->hideSpEnter();
    CEngine::sharedEngine().moduleManager().getModuleAs<CModuleSpecialEvent>(CModuleSpecialEvent::NAME)->checkEvents();
    advance(10);
    EXPECT_FALSE(special()->visible());
}

// The view's limit of one trigger does not apply here: the module itself asks the server after
// each battle. The count goes from 1 after the check-in to 2, and to 3 with the hub left.
TEST_F(HubView, BackFromABattleTheServerIsAskedToStartAnEvent) {
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 5}}));
    ASSERT_NO_FATAL_FAILURE(enterHub());
    callCheckin();
    ASSERT_EQ(sentCount(kTriger), 1);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_BATTLE_END_BACK);
    advance(10);
    EXPECT_EQ(sentCount(kTriger), 2);
    // Heard with the hub left too: the module listens for the whole run.
    CEngine::exitModule(CModuleMainSceneGpu::NAME);
    advance(10);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_BATTLE_END_BACK);
    advance(10);
    EXPECT_EQ(sentCount(kTriger), 3);
}

}  // namespace
