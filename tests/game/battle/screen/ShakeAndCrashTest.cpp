// The screen shakes and the card crash on the real battle screen: frame
// counts and amplitudes, the torn panel and buttons, the crash's times at
// every battle speed, its sounds and shake at the impact, and what stays
// after the screen or its layers go mid-way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/gpu/BundleButton.h"
#include "engine/ui/gpu/QEL3DImage.h"
#include "game/battle/views/BattleViewsTest.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "game/ui/battle/gpu/SPlayerPanel.h"
#include "game/ui/battle/gpu/cardeffect/SCrashCardMine.h"
#include "game/ui/battle/gpu/cardeffect/SCrashCardOppo.h"
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenCritMine.h"
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenCritOppo.h"
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenNormal.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/Duel.h"
#include "platform/Runtime.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"

namespace zentrove::test {
namespace {

using json = Json;
using platform::display::DisplayEvents;
using platform::display::DisplayObject;

// Tolerance for places that come out of pivot and pull arithmetic, where exact equality could fail
// on rounding alone.
constexpr double kEps = 1e-9;

// Builds one player's half of the duel data. The four cards here are what SetUp counts in the
// view's card list, and the tests index that list up to 3, so removing a card breaks both.
json side(const std::string& name, int uid) {
    json cards = json::array();
    for (int id : {2012, 2021, 2022, 2023})
        cards.push_back({{"cardid", id}, {"leadership", 5}, {"power", 10}, {"groupid", id}});
    return {{"name", name},           {"uid", uid},       {"nickname", name},   {"life", 100},
            {"remainSoldierNum", 10}, {"lifeStart", 100}, {"soldierStart", 10}, {"cardList", cards}};
}

enum class Kind { Normal, CritMine, CritOppo };

// Labels a case in SCOPED_TRACE output. CritOppo falls to the default branch, so a newly added
// kind would also be reported under that name until it gets its own case.
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Normal: return "normal";
        case Kind::CritMine: return "crit of my card";
        default: return "crit of the opponent's card";
    }
}

// What a piece of the screen held before a shake.
struct Rest {
    // Shared ownership keeps the piece readable after its screen or layer has been disposed, which
    // the ShakeGoing checks rely on.
    std::shared_ptr<DisplayObject> piece;
    double x, pivotX;
};

// Builds a battle view wired to the GPU layer, with one event counter per CPU layer event and a
// baseline of frame listeners. The tests run an effect frame by frame and compare the screen with
// snapshots taken before it started.
class ShakeAndCrash : public BattleViewsTest {
protected:
    void SetUp() override {
        BattleViewsTest::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone, so the failure has
        // to be tested here before building on it.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"guidepig.bundle", "msgbox.bundle"}));
        CEngine::enterDataModule("CDataUserInfo");
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 30}});
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        auto duel = std::make_shared<Duel>();
        duel->refreshWithData({{"myPlayerName", "player1"},
                               {"currentRound", 1},
                               {"duelid", "d-1"},
                               {"battleType", 1},
                               {"player1", side("player1", 101)},
                               {"player2", side("player2", 202)}});
        duel->setRoundData(
            {{"roundNum", 1}, {"state", 1}, {"myPlayerName", "player1"}, {"firstPlayerName", "player1"}});
        // The duel gets its players and its round before it is handed to the data module, and the
        // view is created after that, so the view finds a complete duel.
        CDataModuleDuel::registered()->setDuel(duel);
        auto cls = CClass::getClassDirect("battle.normal", "battle_normal.bundle");
        ASSERT_TRUE(cls);
        view = std::make_shared<BattleView>(cls->create());
        // The link runs both ways: the layer knows the view and the view knows the layer. Shakes
        // are given the view alone and reach the layer through battleGpuView; with that pointer
        // null they end at once.
        gpuLayer->setBattleView(view.get());
        view->battleGpuView = gpuLayer.get();
        classicLayer().addChild(view);
        ui().frame();
        ASSERT_TRUE(view->isInitialized());
        ASSERT_EQ(view->myCardViewList().size(), 4u);
        ASSERT_TRUE(view->myPlayerPanel() && view->myPlayerPanel()->sPlayerPanel());
        ASSERT_TRUE(view->oppoPlayerPanel() && view->oppoPlayerPanel()->sPlayerPanel());
        ASSERT_TRUE(gpuLayer->contentSprite());
        view->resetCardPosition();
        // The order matters: hides() reads slot 0 and shows() reads slot 1.
        for (auto* e : {CEventConsts::KBattleHideCpuLayer, CEventConsts::KBattleShowCpuLayer})
            bus.push_back(std::make_unique<Counter>(CEventBus::sharedBus(), e));
        // Taken last, once the view is built and a frame has run, so whatever is counted above it
        // later was added by an effect.
        baseFrameListeners = gpuLayer->listenerCount(DisplayEvents::ENTER_FRAME);
    }
    // The counters go first, so the events of the disposal are not counted, and the view is
    // released before the base fixture takes down what it stood on. The view is null if SetUp
    // stopped early, and a test may already have disposed it.
    void TearDown() override {
        bus.clear();
        if (view) view->dispose();
        view.reset();
        BattleViewsTest::TearDown();
    }

    // Makes a shake without a completion callback; tests that count completions construct theirs
    // directly.
    std::shared_ptr<SShakeScreenBase> makeShake(Kind k) {
        switch (k) {
            case Kind::Normal: return std::make_shared<SShakeScreenNormal>(view.get());
            case Kind::CritMine: return std::make_shared<SShakeScreenCritMine>(view.get());
            default: return std::make_shared<SShakeScreenCritOppo>(view.get());
        }
    }
    // My critical hit tears the opponent's panel and the opponent's tears mine. A normal shake
    // tears neither, and the null returned for it makes pieces() give an empty list.
    PlayerPanel* struckPanel(Kind k) const {
        if (k == Kind::CritMine) return view->oppoPlayerPanel();
        if (k == Kind::CritOppo) return view->myPlayerPanel();
        return nullptr;
    }
    // The struck panel's pieces and every button of the GPU layer, with what they hold now.
    std::vector<Rest> pieces(PlayerPanel* panel) const {
        // Takes the direct children of the panel's content, in child order. It has to be called
        // before showEffect, which already changes pivots.
        std::vector<Rest> out;
        if (panel)
            for (auto& c : panel->sPlayerPanel()->content()->children()) out.push_back({c, c->x(), c->pivotX()});
        return out;
    }
    std::vector<Rest> buttons() const {
        std::vector<Rest> out;
        // The content sprite also holds children that are not buttons, and the cast filters them
        // out.
        for (auto& c : gpuLayer->contentSprite()->children())
            if (std::dynamic_pointer_cast<BundleButton>(c)) out.push_back({c, c->x(), c->pivotX()});
        return out;
    }
    std::shared_ptr<DisplayObject> button(const std::string& name) const {
        return gpuLayer->contentSprite()->getChildByName(name);
    }
    // Both counts are made signed before subtracting, since an unsigned difference would wrap to a
    // huge number if the layer had fewer listeners than at the baseline.
    int shakeListeners() const {
        return static_cast<int>(gpuLayer->listenerCount(DisplayEvents::ENTER_FRAME)) -
               static_cast<int>(baseFrameListeners);
    }
    int hides() const { return bus[0]->count; }
    int shows() const { return bus[1]->count; }
    // Brings an angle into the range from 0 up to 360. fmod keeps the sign of its first argument,
    // hence the added turn: -90 stays -90, becomes 270, and the second fmod leaves it; 720 gives
    // 0.
    static double fold(double x) { return std::fmod(std::fmod(x, 360) + 360, 360); }
    double now() const { return platform::Runtime::current()->clock().nowMillis(); }
    // Length of a stage frame in milliseconds, about 33.3 at 30 frames a second. The time checks
    // use it as their tolerance because an event is noticed on a frame, not between frames.
    double frameMs() const { return 1000.0 / platform::Runtime::current()->frameRate(); }

    // Silent sounds of the crash's names in the store, so their plays can be seen.
    void addSounds() {
        // Three seconds of silence outlast the 1.3 s crash, so a sound started at the impact still
        // occupies its channel when the test counts channels. The map keeps the pointers for
        // comparing with the sound manager's current sound.
        auto store = AssetGroupManager::o().defaultGpuAsset();
        ASSERT_TRUE(store);
        for (const char* name : {"hitcard_over6", "hitcard_qiangli", "s_skill_28"}) {
            sounds[name] = platform::sound::Sound::silence(3000);
            store->addSound(name, sounds[name]);
        }
    }

    std::shared_ptr<BattleView> view;
    std::vector<std::unique_ptr<Counter>> bus;
    size_t baseFrameListeners = 0;
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
};

// --- frame counts

struct CountCase {
    // The amplitude drops by 3 a frame, and the last shaking frame is the first one where it is no
    // longer above 0: 45 - 3 * 15 = 0, and 70 - 3 * 24 = -2, after 1 on frame 23.
    Kind kind;
    double start;  // amplitude
    int shakeFrames;
};

// Covers the whole life of a shake: the hide event at the start, a jolt on every counted frame,
// then one further frame that puts the layer back at 0, 0 and sends the show event.
TEST_F(ShakeAndCrash, AShakeMovesTheLayerOnItsFramesWithAFallingAmplitudeAndRestsOnTheNext) {
    // 0.9 gives jolts of trunc(0.4 A): seen moving while A is 3 or more.
    BattleRandom::setSource([] { return 0.9; });
    for (const CountCase& c :
         {CountCase{Kind::Normal, 45, 15}, CountCase{Kind::CritMine, 70, 24}, CountCase{Kind::CritOppo, 70, 24}}) {
        SCOPED_TRACE(kindName(c.kind));
        // The three cases share one view and its counters, so each case compares with the counts
        // it started from.
        const int hidesBefore = hides(), showsBefore = shows();
        auto shake = makeShake(c.kind);
        shake->showEffect();
        // Hiding happens inside showEffect, before any frame has run.
        EXPECT_EQ(hides(), hidesBefore + 1);
        EXPECT_FALSE(view->visible()) << "only the GPU layer is seen moving";
        EXPECT_EQ(shakeListeners(), 1);
        for (int f = 1; f <= c.shakeFrames; ++f) {
            ui().frame();
            // The amplitude falls before the jolt is taken, so frame 1 of a normal shake already
            // has 42, not 45, and moves the layer by trunc(16.8) = 16.
            const double a = c.start - 3 * f;
            ASSERT_TRUE(shake->running()) << "frame " << f;
            EXPECT_DOUBLE_EQ(shake->cameraShake(), a) << "frame " << f;
            EXPECT_DOUBLE_EQ(gpuLayer->x(), std::trunc(0.4 * a)) << "frame " << f;
            EXPECT_DOUBLE_EQ(gpuLayer->y(), std::trunc(0.4 * a)) << "frame " << f;
            EXPECT_FALSE(view->visible()) << "frame " << f;
        }
        EXPECT_EQ(shows(), showsBefore);
        // This is the resting frame: a normal shake ends on frame 16 and a critical one on frame
        // 25.
        ui().frame();
        EXPECT_FALSE(shake->running());
        EXPECT_EQ(gpuLayer->x(), 0);
        EXPECT_EQ(gpuLayer->y(), 0);
        EXPECT_EQ(shows(), showsBefore + 1);
        EXPECT_TRUE(view->visible());
        EXPECT_EQ(shakeListeners(), 0) << "the frame handler is gone";
        EXPECT_EQ(gpuLayer->effectCount(), 0u);
        // Further frames would reveal a handler that still ran or a second show event.
        for (int f = 0; f < 5; ++f) ui().frame();
        EXPECT_EQ(gpuLayer->x(), 0);
        EXPECT_EQ(shows(), showsBefore + 1);
    }
}

TEST_F(ShakeAndCrash, TheCompletionIsCalledOnceAtTheEnd) {
    int calls = 0;
    auto shake = std::make_shared<SShakeScreenNormal>(view.get(), [&] { ++calls; });
    shake->showEffect();
    // Fifteen shaking frames and the resting one make 16; the callback comes with the rest, not
    // with the last jolt.
    EXPECT_EQ(framesUntil([&] { return calls > 0; }), 16);
    for (int f = 0; f < 5; ++f) ui().frame();
    EXPECT_EQ(calls, 1);
}

// The jolt is random * A - A / 2, cut toward zero. For 0.9 of 42 that is 37.8 - 21 = 16.8, giving
// 16; for 0.1 it is -16.8, giving -16 and not the -17 of rounding down. With the final amplitude
// of -2 the sign turns: a draw of 0 gives 0 + 1 = 1.
TEST_F(ShakeAndCrash, AJoltIsATruncatedRandomShareOfTheAmplitudeLessItsHalf) {
    struct Case {
        double random, amplitude, jolt;
    };
    for (const Case& c : {Case{0.9, 42, 16}, Case{0.1, 42, -16}, Case{0.5, 67, 0}, Case{0.99, 3, 1}, Case{0.0, 3, -1},
                          Case{0.0, -2, 1}, Case{0.3, -2, 0}, Case{0.999, -2, 0}, Case{0.75, 0, 0}}) {
        // The draw is captured by copy, because the source stays installed beyond this pass of the
        // loop.
        BattleRandom::setSource([r = c.random] { return r; });
        EXPECT_EQ(SShakeScreenBase::jolt(c.amplitude), c.jolt) << c.random << " of " << c.amplitude;
    }
}

// --- the torn panel and buttons

struct PullCase {
    double random;
    // At amplitude -2 a draw of 0 gives a jolt of 1, hence 3; 0.5 gives 0, and 0.999 gives -0.998,
    // which is cut to 0.
    double throwOffset;  // 3 jolts of the last amplitude, -2
};

// Panel pieces are pulled toward x = 0 and buttons toward x = 960, each keeping 0.8 of its
// distance on the last shaking frame. A piece resting at 100 stands at 80 and a button resting at
// 900 stands at 960 - 48 = 912, before the throw offset is added.
TEST_F(ShakeAndCrash, OnTheLastBigFrameTheAmplitudeIsMinusTwoAndThePiecesStandPulledToTheirEdges) {
    for (Kind kind : {Kind::CritMine, Kind::CritOppo}) {
        // The resting places are read back from the shake: the pivots differ by case.
        for (const PullCase& c : {PullCase{0.5, 0}, PullCase{0.999, 0}, PullCase{0.0, 3}}) {
            SCOPED_TRACE(std::string(kindName(kind)) + " at " + std::to_string(c.random));
            BattleRandom::setSource([r = c.random] { return r; });
            auto panel = pieces(struckPanel(kind));
            ASSERT_FALSE(panel.empty());
            auto shake = makeShake(kind);
            shake->showEffect();
            // The cast holds because the loop runs critical kinds alone, and both are built on the
            // class that keeps the resting places.
            auto* sh = static_cast<SShakeScreenCritBase*>(shake.get());
            for (int f = 0; f < 24; ++f) ui().frame();
            ASSERT_TRUE(shake->running());
            EXPECT_DOUBLE_EQ(shake->cameraShake(), -2);
            // The array lists the panel's pieces first, in the order pieces() returns them, and
            // then the buttons that take part.
            const auto& rest = sh->shakeXArray();
            ASSERT_GE(rest.size(), panel.size());
            for (size_t i = 0; i < panel.size(); ++i)
                EXPECT_NEAR(panel[i].piece->x(), rest[i] * 0.8 + c.throwOffset, kEps) << panel[i].piece->name();
            // The array does not say which button an entry belongs to, so it is enough that some
            // button stands where this resting place would be pulled.
            for (size_t i = panel.size(); i < rest.size(); ++i) {
                bool found = false;
                for (auto& b : buttons())
                    if (std::abs(b.piece->x() - (960 - (960 - rest[i]) * 0.8 + c.throwOffset)) < kEps) found = true;
                EXPECT_TRUE(found) << "a button pulled toward the right edge from " << rest[i];
            }
            // Ends the shake, so the next case takes its snapshot from a resting screen.
            ui().frame();
            EXPECT_FALSE(shake->running());
        }
    }
}

// Checks the fixed points of the pull: 0 * 0.8 = 0 for the panel piece and 960 - 0 * 0.8 = 960 for
// the button. A draw of 0.5 makes every jolt A / 2 - A / 2 = 0, so nothing else could move them.
TEST_F(ShakeAndCrash, APieceAtTheLeftEdgeAndAButtonAtTheRightEdgeStayPutBeforeTheirJolts) {
    BattleRandom::setSource([] { return 0.5; });  // jolts of 0, swings about the own pivot
    auto panel = view->oppoPlayerPanel()->sPlayerPanel()->content();
    auto left = panel->getChildAt(0);
    left->setX(0);
    auto right = button("settingButton");
    right->setX(960);
    // A y of 10 puts the button on the top half, which takes part when my card strikes; elsewhere
    // it would stay put for the wrong reason.
    right->setY(10);
    auto shake = makeShake(Kind::CritMine);
    shake->showEffect();
    for (int f = 1; f <= 24; ++f) {
        ui().frame();
        EXPECT_EQ(left->x(), 0) << "frame " << f;
        EXPECT_EQ(right->x(), 960) << "frame " << f;
    }
}

// The line at y = 320 belongs to neither half: 319 is shaken by my strike, 320.5 by the
// opponent's, and 320 by neither.
struct HalfCase {
    double y;
    bool byMine;  // shaken when my card strikes (the top half)
    bool byOppo;  // shaken when the opponent's card strikes (the bottom half)
};

TEST_F(ShakeAndCrash, OnlyButtonsStrictlyOnTheStruckHalfAreShaken) {
    BattleRandom::setSource([] { return 0.9; });
    for (const HalfCase& c : {HalfCase{319, true, false}, HalfCase{320, false, false}, HalfCase{320.5, false, true},
                              HalfCase{10, true, false}, HalfCase{578, false, true}}) {
        for (Kind kind : {Kind::CritMine, Kind::CritOppo}) {
            SCOPED_TRACE(std::to_string(c.y) + ", " + kindName(kind));
            auto b = button("ruleButton");
            b->setX(780);
            b->setY(c.y);
            auto shake = makeShake(kind);
            shake->showEffect();
            bool moved = false;
            while (shake->running()) {
                ui().frame();
                // The result is gathered over the frames because the last frame of the loop puts
                // the button back, and a single look after it would show no movement.
                moved |= b->x() != 780;
            }
            EXPECT_EQ(moved, kind == Kind::CritMine ? c.byMine : c.byOppo);
            EXPECT_NEAR(b->x(), 780, kEps);
            EXPECT_EQ(b->pivotX(), 0);
        }
    }
}

// A first draw of 0.2 chooses a spin about the middle, and 0.5 a swing, whose second draw picks
// the point it turns about. The third scales the swing: both expected turns are -45 times it,
// -22.5 for 0.5 and -36 for 0.8.
struct MotionCase {
    const char* what;
    std::vector<double> draws;  // the random numbers in the order they are drawn, repeated
    double pivotShare;          // of the width, while the shake runs, for a piece without a pivot
    double turnAt03;            // rotation 0.3 s in (degrees, for the left-hand kind)
};

// Follows the first piece closely through its motion, then checks that the panel's pieces and the
// buttons are back in place with no pivot left.
TEST_F(ShakeAndCrash, EachPieceSpinsOrSwingsAndEndsAtItsRestingPlaceWithItsPivotFolded) {
    // The draws of one piece: the spin test, the swing test, the swing's share.
    for (const MotionCase& c :
         {MotionCase{"spin", {0.2}, 0.5, 180}, MotionCase{"swing about the left edge", {0.5, 0.6, 0.5}, 0, -22.5},
          MotionCase{"swing about the right edge", {0.5, 0.7, 0.8}, 1, -36}}) {
        SCOPED_TRACE(c.what);
        size_t n = 0;
        // The draws repeat in step with the three that a swinging piece uses, so the pieces get
        // the same motion. The counter is new for each case, so the first piece starts at the
        // first draw.
        BattleRandom::setSource([&n, d = c.draws] { return d[n++ % d.size()]; });
        auto panel = pieces(view->oppoPlayerPanel());
        auto before = buttons();
        // One piece had a pivot before: it ends at the same place with the pivot folded into x.
        auto withPivot = panel.back().piece;
        // Pivot and x grow together by 7, so the piece looks unmoved. A piece at 50 becomes x 57
        // with pivot 7 and has to end at x 50 with pivot 0.
        withPivot->setPivotX(7);
        withPivot->setX(panel.back().x + 7);
        panel.back() = {withPivot, withPivot->x(), 7};
        auto shake = makeShake(Kind::CritMine);
        shake->showEffect();
        // The pieces move inside the twin, so it has to be unflattened by the time showEffect
        // returns, before the first frame.
        EXPECT_FALSE(view->oppoPlayerPanel()->sPlayerPanel()->isFlattened());
        auto probe = panel.front();
        // The pivot is set within showEffect too; no frame has run yet.
        EXPECT_NEAR(probe.piece->pivotX(), probe.piece->width() * c.pivotShare, kEps);
        for (int f = 0; f < 9; ++f) ui().frame();  // 0.3 s
        EXPECT_NEAR(probe.piece->rotation(), c.turnAt03, 0.01);
        while (shake->running()) ui().frame();
        for (const auto& p : panel) {
            EXPECT_NEAR(p.piece->x(), p.x - p.pivotX, kEps) << p.piece->name();
            EXPECT_EQ(p.piece->pivotX(), 0) << p.piece->name();
            // A spin may end on a whole number of turns rather than on 0, so the angle is folded
            // before comparing.
            EXPECT_NEAR(fold(p.piece->rotation()), 0, 1e-6) << p.piece->name();
        }
        for (const auto& b : before) {
            EXPECT_NEAR(b.piece->x(), b.x - b.pivotX, kEps) << b.piece->name();
            EXPECT_EQ(b.piece->pivotX(), 0) << b.piece->name();
        }
        EXPECT_FALSE(view->oppoPlayerPanel()->sPlayerPanel()->isFlattened()) << "the twin stays unflattened";
    }
}

// --- disposal mid-way

enum class Goes { Screen, GpuLayer };

// Pairs what is disposed with the kind of shake that is running at that moment.
class ShakeGoing : public ShakeAndCrash, public ::testing::WithParamInterface<std::tuple<Goes, Kind>> {};

// Disposing the view or the GPU layer in mid-shake has to release the effect, restore the moved
// pieces and leave the completion uncalled.
TEST_P(ShakeGoing, AShakeWhoseScreenOrLayerGoesStopsAndPutsBackWhatItMoved) {
    const auto [goes, kind] = GetParam();
    BattleRandom::setSource([] { return 0.2; });  // spins: every piece gets a pivot
    auto panel = pieces(struckPanel(kind));
    auto before = buttons();
    int calls = 0;
    std::shared_ptr<SShakeScreenBase> shake;
    auto cb = [&] { ++calls; };
    if (kind == Kind::Normal) shake = std::make_shared<SShakeScreenNormal>(view.get(), cb);
    else if (kind == Kind::CritMine) shake = std::make_shared<SShakeScreenCritMine>(view.get(), cb);
    else shake = std::make_shared<SShakeScreenCritOppo>(view.get(), cb);
    // With the test's own pointer dropped, the weak one tells whether the layer still holds the
    // shake, and later whether it let go.
    std::weak_ptr<SShakeScreenBase> weak = shake;
    shake->showEffect();
    shake.reset();
    // Five frames leave amplitudes of 30 for a normal shake and 55 for a critical one, well before
    // either would end by itself.
    for (int f = 0; f < 5; ++f) ui().frame();
    ASSERT_FALSE(weak.expired()) << "the layer holds it while it runs";
    // Proves that there is something to put back. A normal shake has no panel pieces, so front()
    // must not be called for it.
    if (kind != Kind::Normal) {
        ASSERT_NE(panel.front().piece->pivotX(), 0);
    }
    if (goes == Goes::Screen) view->dispose();
    else gpuLayer->dispose();
    ui().frame();
    EXPECT_TRUE(weak.expired()) << "let go";
    EXPECT_EQ(gpuLayer->effectCount(), 0u);
    // The baseline was counted on a living layer, so the comparison is made when the layer itself
    // has not been disposed.
    if (goes == Goes::Screen) {
        EXPECT_EQ(shakeListeners(), 0) << "the frame handler is gone";
    }
    EXPECT_EQ(gpuLayer->x(), 0);
    EXPECT_EQ(gpuLayer->y(), 0);
    for (const auto& p : panel) {
        EXPECT_NEAR(p.piece->x(), p.x - p.pivotX, kEps) << p.piece->name();
        EXPECT_EQ(p.piece->pivotX(), 0);
        // Compared without folding: an interrupted piece is set back to 0, unlike one that
        // finishes its turns.
        EXPECT_EQ(p.piece->rotation(), 0) << "a spin cut short stands unturned";
    }
    for (const auto& b : before) {
        EXPECT_NEAR(b.piece->x(), b.x - b.pivotX, kEps) << b.piece->name();
        EXPECT_EQ(b.piece->pivotX(), 0);
    }
    // Forty frames exceed the 25 of a whole critical shake, so a completion still pending would
    // have come by now.
    for (int f = 0; f < 40; ++f) ui().frame();
    EXPECT_EQ(calls, 0) << "nothing calls back into what went";
}

// Two ways to go and three kinds give six cases.
INSTANTIATE_TEST_SUITE_P(Cases, ShakeGoing,
                         ::testing::Combine(::testing::Values(Goes::Screen, Goes::GpuLayer),
                                            ::testing::Values(Kind::Normal, Kind::CritMine, Kind::CritOppo)));

// With no layer to move, the completion still has to come, within showEffect itself, so that a
// caller waiting for it carries on. The CPU layer is not hidden, as no resting frame would follow
// to show it again.
TEST_F(ShakeAndCrash, AShakeWithoutAGpuLayerEndsAtOnceAndCallsBack) {
    view->battleGpuView = nullptr;
    int calls = 0;
    auto shake = std::make_shared<SShakeScreenNormal>(view.get(), [&] { ++calls; });
    shake->showEffect();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shake->running());
    EXPECT_EQ(hides(), 0);
    EXPECT_TRUE(logHas("[WARN] [SShakeScreen] no battle screen with a GPU layer: the shake is skipped"));
    // The link is restored before TearDown disposes the view.
    view->battleGpuView = gpuLayer.get();
}

// --- the crash

struct CrashCase {
    bool mine;
    bool bigShake;
    double speed;
};

std::string caseName(const CrashCase& c) {
    return std::string(c.mine ? "mine" : "opponent's") + (c.bigShake ? ", big" : ", normal") + " at " +
           std::to_string(c.speed);
}

// Runs twelve cases: three speeds, both sides and both shakes. The expected times are the same for
// each speed, so the crash does not scale with the battle speed. The impact is recognised by the
// first new sound channel.
TEST_F(ShakeAndCrash, ACrashStrikesAtPointEightAndEndsAtOnePointThreeAtEverySpeed) {
    ASSERT_NO_FATAL_FAILURE(addSounds());
    BattleRandom::setSource([] { return 0.9; });
    std::vector<CrashCase> cases;
    for (double speed : {1.0, 1.5, 2.0})
        for (bool mine : {true, false})
            for (bool big : {false, true}) cases.push_back({mine, big, speed});
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(caseName(c));
        setSpeed(c.speed);
        auto& card = c.mine ? *view->myCardViewList()[1] : *view->oppoCardViewList()[2];
        const double x = card.x(), y = card.y();
        auto twin = card.sBattleCardView();
        const double twinX = twin->x(), twinY = twin->y();
        auto* struck = c.mine ? view->oppoPlayerPanel() : view->myPlayerPanel();
        auto* other = c.mine ? view->myPlayerPanel() : view->oppoPlayerPanel();
        auto struckPieces = pieces(struck), otherPieces = pieces(other);
        double doneAt = -1;
        std::shared_ptr<SCrashCardBase> crash;
        auto cb = [&] { doneAt = now(); };
        if (c.mine) crash = std::make_shared<SCrashCardMine>(view.get(), &card, cb, c.bigShake);
        else crash = std::make_shared<SCrashCardOppo>(view.get(), &card, cb, c.bigShake);
        // Channels already in use are subtracted later, so the count covers the sounds of this
        // crash.
        const int channels = platform::sound::SoundSystem::playingChannels();
        const double t0 = now();
        crash->showEffect();
        auto image = crash->image3d();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->parent(), gpuLayer.get());
        EXPECT_EQ(gpuLayer->getChildIndex(image.get()), gpuLayer->numChildren() - 1) << "on top of the layer";
        EXPECT_EQ(image->x(), twinX);
        EXPECT_EQ(image->y(), twinY);
        EXPECT_EQ(image->pivotX(), twin->pivotX());
        EXPECT_EQ(image->centerX(), 96);
        EXPECT_EQ(image->centerY(), 104.5);
        auto texture = image->gpuTexture();
        ASSERT_TRUE(texture);
        // Of the twin's bounds' size (the card and what stands out of it).
        EXPECT_EQ(texture->width(), std::ceil(twin->width()));
        EXPECT_EQ(texture->height(), std::ceil(twin->height()));
        double impactAt = -1;
        // Frames sample the flight and need not land exactly on the strike point, so the smallest
        // distance seen is kept and allowed to be up to 5. The point's y depends on the side: near
        // the top for my card and near the bottom for the opponent's.
        double nearest = 1e9;
        bool hiddenThroughout = true, tornAtImpact = false, otherTouched = false;
        while (doneAt < 0 && now() - t0 < 3000) {
            ui().frame();
            // On the ending frame the cards are visible again and the image is off the layer, so
            // that frame must not enter the checks below.
            if (doneAt >= 0) break;
            hiddenThroughout &= !card.visible() && !twin->visible();
            nearest = std::min(nearest, std::hypot(image->x() - 432.95, image->y() - (c.mine ? 13.45 : 579.85)));
            const int playing = platform::sound::SoundSystem::playingChannels() - channels;
            if (impactAt < 0 && playing > 0) {
                impactAt = now() - t0;
                EXPECT_EQ(playing, c.bigShake ? 2 : 1);
                EXPECT_EQ(CSoundManager::getInstance().curSound().sound,
                          sounds[c.bigShake ? "hitcard_qiangli" : "s_skill_28"]);
                EXPECT_EQ(gpuLayer->effectCount(), 2u) << "the shake runs beside the crash";
                EXPECT_FALSE(view->visible());
                // The tear has to show on the very frame the sound is first heard, not on a later
                // one.
                for (const auto& p : struckPieces) tornAtImpact |= p.piece->x() != p.x;
            }
            for (const auto& p : otherPieces) otherTouched |= p.piece->x() != p.x;
        }
        ASSERT_GE(doneAt, 0) << "the crash ended";
        // The clock counts from the frame before the call; the end is seen on the frame it falls in.
        EXPECT_NEAR(impactAt, 800, frameMs() + 1);
        EXPECT_NEAR(doneAt - t0, 1300, frameMs() + 1);
        EXPECT_TRUE(hiddenThroughout);
        EXPECT_LT(nearest, 5) << "the image reaches the strike point";
        EXPECT_EQ(tornAtImpact, c.bigShake) << "only the big shake tears the struck panel";
        EXPECT_FALSE(otherTouched);
        EXPECT_TRUE(card.visible());
        EXPECT_TRUE(twin->visible());
        EXPECT_EQ(card.x(), x);
        EXPECT_EQ(card.y(), y);
        EXPECT_EQ(card.scaleX(), 1);
        EXPECT_EQ(twin->scaleX(), 1);
        EXPECT_EQ(twin->x(), twinX);
        EXPECT_EQ(image->parent(), nullptr);
        // The crash gives up its own pointer; the image is still alive here because the test holds
        // one.
        EXPECT_FALSE(crash->image3d());
        EXPECT_TRUE(texture->disposed()) << "the drawn texture is freed";
        while (gpuLayer->effectCount() > 0 && now() - t0 < 5000) ui().frame();
        // The shake can outlast the crash: a big one starts at 0.8 s and takes 25 frames, about
        // 0.83 s, ending near 1.63 s while the crash ends at 1.3 s. Hence the wait above.
        EXPECT_EQ(gpuLayer->effectCount(), 0u);
        EXPECT_TRUE(view->visible());
        EXPECT_EQ(gpuLayer->x(), 0);
        // The sounds play out before the next case.
        advance(3100);
    }
}

struct TiltCase {
    bool mine;
    double twinX;
    double rotationZ;
};

// A card of mine left of 432.95 tilts by -7 and one at or right of it by 7; the opponent's signs
// are reversed. The opponent's image also drops by 20, while mine keeps its height.
TEST_F(ShakeAndCrash, TheTiltLeansTowardTheStrikePointAndTheOpponentsCardDips) {
    for (const TiltCase& c : {TiltCase{true, 200, -7}, TiltCase{true, 432.95, 7}, TiltCase{true, 700, 7},
                              TiltCase{false, 200, 7}, TiltCase{false, 432.95, -7}, TiltCase{false, 700, -7}}) {
        SCOPED_TRACE(std::string(c.mine ? "mine at " : "opponent's at ") + std::to_string(c.twinX));
        auto& card = c.mine ? *view->myCardViewList()[0] : *view->oppoCardViewList()[0];
        auto twin = card.sBattleCardView();
        // Moved before the crash starts, since the image takes its place and its tilt from the
        // twin.
        twin->setX(c.twinX);
        const double twinY = twin->y();
        bool done = false;
        std::shared_ptr<SCrashCardBase> crash;
        if (c.mine) crash = std::make_shared<SCrashCardMine>(view.get(), &card, [&] { done = true; });
        else crash = std::make_shared<SCrashCardOppo>(view.get(), &card, [&] { done = true; });
        crash->showEffect();
        auto image = crash->image3d();
        ASSERT_TRUE(image);
        for (int f = 0; f < 3; ++f) ui().frame();  // 0.1 s: the wobble at its height, the tilt not begun
        EXPECT_NEAR(image->rotationY(), 30, 1e-6);
        EXPECT_EQ(image->rotationZ(), 0);
        for (int f = 0; f < 6; ++f) ui().frame();  // 0.3 s: wobbled back, swollen, tilted
        EXPECT_NEAR(image->rotationY(), 0, 1e-6);
        EXPECT_NEAR(image->scaleX(), 1.1, 1e-3);
        EXPECT_NEAR(image->rotationX(), c.mine ? 30 : -30, 1e-6);
        EXPECT_NEAR(image->rotationZ(), c.rotationZ, 1e-6);
        EXPECT_NEAR(image->y(), twinY + (c.mine ? 0 : 20), 0.5);
        double lastY = image->y(), lastScale = image->scaleX();
        while (!done) {
            // Read before each frame, so after the loop these hold the image's state one frame
            // before the end rather than after it was released.
            lastY = image->y();
            lastScale = image->scaleX();
            ui().frame();
        }
        // The way back ends where the tilt left it.
        EXPECT_NEAR(lastY, twinY + (c.mine ? 0 : 20), 1);
        EXPECT_NEAR(lastScale, 1.1, 0.01);
        EXPECT_EQ(twin->x(), c.twinX);
        // Lets the shake begun at the impact finish before the next case starts.
        advance(1000);
    }
}

class CrashGoing : public ShakeAndCrash, public ::testing::WithParamInterface<std::tuple<Goes, double>> {};

// The disposal comes at 100, 500 or 900 ms: twice before the impact at 800 ms and once after it,
// when a shake is running as well and has to stop too.
TEST_P(CrashGoing, ACrashWhoseScreenOrLayerGoesFreesItsImageAndStopsWithoutCallingBack) {
    const auto [goes, at] = GetParam();
    auto* card = view->myCardViewList()[0].get();
    int calls = 0;
    auto crash = std::make_shared<SCrashCardMine>(
        view.get(), card, [&] { ++calls; }, true);
    std::weak_ptr<SCrashCardBase> weak = crash;
    crash->showEffect();
    // The texture is held strongly so that its disposed state can be read after the crash is gone,
    // while the image is held weakly so that the test does not keep it alive.
    auto texture = crash->image3d()->gpuTexture();
    std::weak_ptr<QEL3DImage> image = crash->image3d();
    crash.reset();
    advance(at);
    ASSERT_FALSE(weak.expired()) << "the layer holds it while it runs";
    EXPECT_EQ(gpuLayer->effectCount(), at > 800 ? 2u : 1u) << "the shake runs from the impact";
    if (goes == Goes::Screen) view->dispose();
    else gpuLayer->dispose();
    ui().frame();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(texture->disposed());
    EXPECT_TRUE(image.expired() || !image.lock()->parent());
    EXPECT_EQ(gpuLayer->effectCount(), 0u);
    if (goes == Goes::Screen) {
        EXPECT_EQ(shakeListeners(), 0) << "no shake left running";
    }
    EXPECT_EQ(gpuLayer->x(), 0);
    // Runs well past the 1.3 s at which the crash would have ended and called back.
    advance(2000);
    EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrashGoing,
                         ::testing::Combine(::testing::Values(Goes::Screen, Goes::GpuLayer),
                                            ::testing::Values(100.0, 500.0, 900.0)));

// Losing the card alone differs from losing the screen: the battle goes on, so the completion is
// called, once, on the next frame. The local shared pointer keeps the card object valid, as the
// crash was given a raw one.
TEST_F(ShakeAndCrash, ACrashWhoseCardGoesEndsAtOnceAndCallsBack) {
    auto card = view->oppoCardViewList()[3];
    int calls = 0;
    auto crash = std::make_shared<SCrashCardOppo>(view.get(), card.get(), [&] { ++calls; });
    crash->showEffect();
    auto texture = crash->image3d()->gpuTexture();
    advance(200);
    card->dispose();
    ui().frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(crash->running());
    EXPECT_TRUE(texture->disposed());
    EXPECT_TRUE(logHas("[WARN] [SCrashCard] the card left the screen during its crash: the crash ends at once"));
    // Passes the regular end at 1.3 s, which must not bring a second call.
    advance(2000);
    EXPECT_EQ(calls, 1);
}

// A null card is accepted: the completion comes inside showEffect, with no image made and no
// effect left on the layer.
TEST_F(ShakeAndCrash, ACrashWithoutACardCallsBackAtOnce) {
    int calls = 0;
    auto crash = std::make_shared<SCrashCardMine>(view.get(), nullptr, [&] { ++calls; });
    crash->showEffect();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(crash->image3d());
    EXPECT_EQ(gpuLayer->effectCount(), 0u);
    EXPECT_TRUE(logHas("[WARN] [SCrashCard] no card, twin or GPU layer: the crash ends at once"));
}

}  // namespace
}  // namespace zentrove::test
