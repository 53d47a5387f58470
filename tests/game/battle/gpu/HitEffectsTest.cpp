// The element hits and the shatter on real card views of a bare battle
// screen with the battle's art: the lead-in and tail of every hit, each
// element's clips and GPU art at their places, the sounds at their times,
// the shatter's pieces and its pace, and what happens when views or art go
// missing mid-effect.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/CSoundArchive.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/gpu/QELTriangleFan.h"
#include "game/battle/views/BattleViewsTest.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "game/ui/battle/gpu/cardeffect/SBombCard.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectShui.h"
#include "game/ui/battle/object/Card.h"
#include "platform/Runtime.h"
#include "platform/Subscription.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/RenderTexture.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;

// Half of the 192 x 209 card. A classic card view is placed by its corner and its GPU twin by its
// centre, so these lead from one to the other: a card at x 120 has its twin at x 216.
constexpr double HALF_W = 96, HALF_H = 104.5;
// Set on the smallcard bundle before each test. It differs from the 30 the effects switch to, so a
// rate that was not given back shows.
constexpr unsigned FORMER_FPS = 24;

// A battle screen without a duel: only the layers the effects play on.
class BareScreen : public BattleView {
public:
    BareScreen() : BattleView(std::make_shared<platform::display::Sprite>()) {}
    // Left empty, so BattleView's own initialisation does not run.
    void onInitialize() override {}
};

// Sets one card of each side on a bare screen, mine in slot 0 at x 120 and the opponent's in slot
// 1 at x 430, and runs effects between them. start() notes the clock when the effect begins, and
// its callback counts into completions and notes the end, which the tests read frame by frame.
class HitEffects : public BattleViewsTest {
protected:
    void SetUp() override {
        BattleViewsTest::SetUp();
        if (HasFatalFailure()) return;
        screenView = std::make_shared<BareScreen>();
        // A plain pointer: the base fixture owns the layer. It is set before the first card is
        // made and before any effect looks for it.
        screenView->battleGpuView = gpuLayer.get();
        classicLayer().addChild(screenView);
        mine = makeCard(true, 0, 120, BattleCardView::MY_IN_Y);
        oppo = makeCard(false, 1, 430, BattleCardView::OPPO_IN_Y);
        smallcard()->setFps(FORMER_FPS);
        ui().frame();
    }
    void TearDown() override {
        // The cards go before the screen that holds them, and both before the base removes the GPU
        // layer. After a test that dropped its views the list is empty and screenView is null, so
        // these steps do nothing.
        for (auto& v : cards) v->dispose();
        cards.clear();
        mine.reset();
        oppo.reset();
        if (screenView) {
            screenView->dispose();
            screenView->removeFromParent();
        }
        screenView.reset();
        BattleViewsTest::TearDown();
    }
    // The card is placed and added to the screen, then gets its GPU twin, then its data. The cards
    // list keeps it alive for TearDown, whatever a test does with the returned pointer.
    std::shared_ptr<BattleCardView> makeCard(bool isMine, int slot, double x, double y) {
        auto v = std::make_shared<BattleCardView>(isMine, slot);
        v->setX(x);
        v->setY(y);
        screenView->addChild(v);
        v->initGpuView(*gpuLayer);
        v->refreshWithData(std::make_shared<Card>(Card::fromJson(
            {{"cardid", 2011}, {"leadership", 5}, {"power", 8}, {"rarity", 3}, {"elementalid", 1}, {"groupid", 1}})));
        cards.push_back(v);
        return v;
    }
    static std::shared_ptr<platform::gpu::GpuBundle> smallcard() {
        return GpuBundleManager::o().getBundle("smallcard");
    }
    static double now() { return platform::Runtime::current()->clock().nowMillis(); }
    // The effect receives raw pointers to the views, and several tests ignore the returned
    // pointer, so a running effect must keep itself alive until it calls back. The start time is
    // taken after make() and right before showEffect(), so elapsed times count from the showing.
    std::shared_ptr<SHitEffectBase> start(int element, std::shared_ptr<BattleCardView> from,
                                          std::shared_ptr<BattleCardView> to) {
        auto e = SHitEffectBase::make(element, screenView.get(), from.get(), to.get(), [this] {
            ++completions;
            endedAt = now();
        });
        startedAt = now();
        e->showEffect();
        return e;
    }
    // Frames until the effect has called back (at most limit).
    int runToEnd(int limit = 300) {
        // completions has to be 0 again before a further start; otherwise the condition is already
        // met and the new effect is not waited for.
        return framesUntil([this] { return completions > 0; }, limit);
    }
    void loadSounds() {
        ASSERT_NO_FATAL_FAILURE(copyMedia({"allsound.zip"}));
        std::ifstream in(appDir() / "asset/media/allsound.zip", std::ios::binary);
        // The extra parentheses keep this from being parsed as the declaration of a function.
        platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto store = AssetGroupManager::o().defaultGpuAsset();
        ASSERT_TRUE(store);
        // An archive that yields no sounds at all fails here, rather than later as a sound that
        // was not heard.
        ASSERT_GT(CSoundArchive::load(bytes, *store), 0u);
    }

    std::shared_ptr<BareScreen> screenView;
    std::vector<std::shared_ptr<BattleCardView>> cards;
    std::shared_ptr<BattleCardView> mine, oppo;
    int completions = 0;
    double startedAt = 0, endedAt = -1;
};

// ---- element, class and sound

struct ElementSound {
    // JSON rather than int, because the id may arrive as a number or as a string.
    json elementalid;
    const char* element;
    const char* sound;
    double seconds;
};

class ElementSounds : public ::testing::TestWithParam<ElementSound> {};

TEST_P(ElementSounds, TheElementIdPicksTheClassAndItsSound) {
    const auto& c = GetParam();
    // Null views and a null callback suffice, as the effect is asked for its names and time and is
    // not shown.
    auto effect = SHitEffectBase::make(SHitEffectBase::elementOf(c.elementalid), nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(effect->elementName(), c.element);
    EXPECT_STREQ(effect->soundName(), c.sound);
    EXPECT_NEAR(effect->soundTime(), c.seconds, 1e-12);
}

// Ids outside 1 to 7 and text that is no number fall back to water, while "3" is read as 3. Some
// times are below zero, such as wind with 7/30 - 11/30 = -4/30 s: they fall before the moment the
// time is counted from, and HitSounds expects these on the first frame.
INSTANTIATE_TEST_SUITE_P(Elements, ElementSounds,
                         ::testing::Values(ElementSound{0, "water", "hitcard_shui", 7.0 / 15},
                                           ElementSound{1, "water", "hitcard_shui", 7.0 / 15},
                                           ElementSound{2, "fire", "hitcard_huo", 1.0 / 3},
                                           ElementSound{3, "thunder", "hitcard_lei", 1.0 / 15},
                                           ElementSound{4, "wind", "hitcard_feng", 7.0 / 30 - 11.0 / 30},
                                           ElementSound{5, "earth", "hitcard_tu", 8.0 / 30 - 11.0 / 30},
                                           ElementSound{6, "light", "hitcard_guang", 6.0 / 30 - 11.0 / 30},
                                           ElementSound{7, "dark", "hitcard_an", 13.0 / 30},
                                           ElementSound{8, "water", "hitcard_shui", 7.0 / 15},
                                           ElementSound{"x", "water", "hitcard_shui", 7.0 / 15},
                                           ElementSound{"3", "thunder", "hitcard_lei", 1.0 / 15}));

struct SoundAt {
    int element;
    const char* sound;
    int frame;  // the display frame after showEffect on which it plays: its time over 1/30 s
};

// HitEffects is already a GoogleTest fixture, so the parameters come in through
// WithParamInterface; TestWithParam would add a second Test base.
class HitSounds : public HitEffects, public ::testing::WithParamInterface<SoundAt> {};

TEST_P(HitSounds, TheSoundPlaysOnItsFrameAtEverySpeed) {
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadSounds());
    auto expected = CSoundManager::soundByName(c.sound);
    ASSERT_TRUE(expected) << c.sound;
    // Both speeds are held to the same frame number: the battle's speed must not move a hit's
    // sound.
    for (double speed : {1.0, 2.0}) {
        SCOPED_TRACE(speed);
        setSpeed(speed);
        completions = 0;
        // Forgets the last sound; otherwise the second round would find the same sound still
        // current and count it as heard on frame 1.
        CSoundManager::getInstance().setCurSound({});
        auto effect = start(c.element, mine, oppo);
        int frame = 0, heard = -1;
        // Runs on after the sound is heard until the effect ends, so the next round does not start
        // over an unfinished hit. If the sound never plays, heard stays -1 and the checks below
        // fail.
        while (frame < 200 && completions == 0) {
            ui().frame();
            ++frame;
            if (heard < 0 && CSoundManager::getInstance().curSound().sound == expected) heard = frame;
        }
        // Frame times are whole microseconds: a time that is a whole number of frames may land one frame later.
        EXPECT_GE(heard, c.frame);
        // Fire, due on frame 10, may be heard on 10 or 11. A sound due on frame 1 gets no such
        // leeway.
        EXPECT_LE(heard, c.frame == 1 ? 1 : c.frame + 1);
        // The next hit starts on a fresh screen row.
        mine->setVisible(true);
        oppo->setVisible(true);
        oppo->setY(BattleCardView::OPPO_IN_Y);
    }
}

// Frames follow from the times above: fire 1/3 s over 1/30 s is 10, water 7/15 s is 14, thunder
// 1/15 s is 2 and dark 13/30 s is 13. The three negative times become frame 1.
INSTANTIATE_TEST_SUITE_P(Elements, HitSounds,
                         ::testing::Values(SoundAt{4, "hitcard_feng", 1}, SoundAt{5, "hitcard_tu", 1},
                                           SoundAt{6, "hitcard_guang", 1}, SoundAt{2, "hitcard_huo", 10},
                                           SoundAt{3, "hitcard_lei", 2}, SoundAt{1, "hitcard_shui", 14},
                                           SoundAt{7, "hitcard_an", 13}));

// ---- the frame of every hit

struct Seen {
    double x = 0, y = 0, scaleX = 0, scaleY = 0;
    // Weak, so that watching does not keep alive art the effect has removed.
    std::weak_ptr<DisplayObject> object;
    // Set once the reading at the end of the object's first frame is over, so later movement is
    // not recorded.
    bool settled = false;
};

// Records where each named child first joins a container under the watched
// trees: GPU art as it is added (its tween moves it from the next frame on),
// classic clips as they stand at the end of that frame (their caller scales
// them after adding them).
class Watcher {
public:
    explicit Watcher(std::initializer_list<DisplayObjectContainer*> trees) {
        // One listener per tree is enough for everything added below it, as the event's target is
        // the object that was added, at whatever depth.
        for (auto* t : trees)
            _subs.listen(*t, platform::display::DisplayEvents::ADDED, [this](platform::Event& e) {
                auto* o = dynamic_cast<DisplayObject*>(e.target());
                if (!o || o->name().empty() || !o->parent()) return;
                // The parent is part of the key, so the same name under another container is a
                // separate entry; its pointer serves for comparison and is not followed.
                auto key = std::pair<std::string, const DisplayObject*>(o->name(), o->parent());
                // The first arrival wins. Of the three gusts, which share a name and a parent,
                // just the first is recorded.
                if (first.count(key)) return;
                first[key] = {o->x(), o->y(), o->scaleX(), o->scaleY(), o->shared_from_this(), false};
            });
    }
    // After each frame.
    void settle() {
        for (auto& [key, seen] : first) {
            if (seen.settled) continue;
            // Marked before the type check, so GPU art and objects already gone keep the values
            // noted when they were added and are not looked at again.
            seen.settled = true;
            auto o = seen.object.lock();
            if (!std::dynamic_pointer_cast<platform::display::MovieClip>(o)) continue;
            // Replaces the whole entry with the clip's present place and scale, which its caller
            // has set by now.
            seen = {o->x(), o->y(), o->scaleX(), o->scaleY(), o, true};
        }
    }
    // Null means that nothing of this name was ever added to that parent.
    const Seen* find(const std::string& name, const DisplayObject* parent) const {
        auto it = first.find({name, parent});
        return it == first.end() ? nullptr : &it->second;
    }
    std::map<std::pair<std::string, const DisplayObject*>, Seen> first;

private:
    // Declared after the map, so it is destroyed first and the listeners, which write to the map,
    // stop before it goes.
    platform::Subscriptions _subs;
};

class EveryElement : public HitEffects, public ::testing::WithParamInterface<int> {};

TEST_P(EveryElement, TheAttackerSettlesBackAndTheBundleGetsItsRateBack) {
    // One test plays both directions, because the lift is mirrored for the opponent.
    for (auto [from, to] : {std::pair{mine, oppo}, std::pair{oppo, mine}}) {
        SCOPED_TRACE(from->isMyCard() ? "mine strikes" : "the opponent's strikes");
        completions = 0;
        // The first round leaves its target hidden and possibly out of its row, and that card
        // attacks in the second round.
        for (auto& card : {from, to}) {
            card->setVisible(true);
            card->setY(card->isMyCard() ? BattleCardView::MY_IN_Y : BattleCardView::OPPO_IN_Y);
        }
        auto twin = from->sBattleCardView();
        // Read before the effect starts, as the lead-in moves the twin at once; the card must come
        // back to exactly this height.
        const double homeY = twin->y();
        auto effect = start(GetParam(), from, to);
        EXPECT_EQ(smallcard()->fps(), 30u) << "the art runs at 30 meanwhile";
        // The lead-in: 0.25 s up (toward the enemy), then 7/60 s of glow.
        framesUntil([&] { return now() - startedAt >= 250; });
        // My card lifts by 30 toward smaller y, the opponent's by 30 toward larger y. This is read
        // at the first frame at or after 250 ms, still well inside the glow, which lasts until
        // about 367 ms.
        EXPECT_NEAR(twin->y(), homeY + (from->isMyCard() ? -30 : 30), 1e-6);
        EXPECT_NEAR(twin->scaleX(), 1.1, 1e-9);
        ASSERT_TRUE(from->cardSelectedBg());
        EXPECT_TRUE(from->cardSelectedBg()->visible());
        ASSERT_GT(runToEnd(), 0);
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(twin->y(), homeY, 1e-6);
        // The twin also has to stand over the centre of its classic view again, not merely at its
        // old height.
        EXPECT_NEAR(twin->x(), from->x() + HALF_W, 1e-9);
        EXPECT_NEAR(twin->scaleX(), 1, 1e-9);
        EXPECT_NEAR(twin->scaleY(), 1, 1e-9);
        EXPECT_FALSE(from->cardSelectedBg()->visible());
        EXPECT_TRUE(from->visible());
        EXPECT_FALSE(to->visible()) << "the target is gone";
        EXPECT_EQ(smallcard()->fps(), FORMER_FPS);
        EXPECT_TRUE(effect->finished());
        // Sixty more frames give a leftover timer or tween the chance to call back a second time.
        for (int i = 0; i < 60; ++i) ui().frame();
        EXPECT_EQ(completions, 1) << "once";
    }
}

INSTANTIATE_TEST_SUITE_P(Elements, EveryElement, ::testing::Values(1, 2, 3, 4, 5, 6, 7));

// ---- each element's art and the shatter

struct Art {
    const char* name;
    const char* on;  // "from", "target", "screen", "gpu"
    double x, y, scaleX, scaleY;
};

struct ElementArt {
    int element;
    std::vector<Art> art;
};

class ElementPlaces : public HitEffects, public ::testing::WithParamInterface<ElementArt> {};

TEST_P(ElementPlaces, TheArtShowsAtItsPlacesAndTheTargetShatters) {
    const auto& c = GetParam();
    std::map<std::string, const DisplayObject*> parents = {
        {"from", mine.get()}, {"target", oppo.get()}, {"screen", screenView.get()}, {"gpu", gpuLayer.get()}};
    // The attacker's launch point once lifted, the target's centre, and their classic corners.
    const double lx = mine->x() + HALF_W, ly = mine->y() + HALF_H - 30;
    // Made before start(), so art added while the effect is being shown is recorded too.
    Watcher w({screenView.get(), gpuLayer.get()});
    start(c.element, mine, oppo);
    bool shattered = false;
    for (int f = 0; f < 300 && completions == 0; ++f) {
        ui().frame();
        // Has to follow each frame directly: a clip read a frame later may already have moved on.
        w.settle();
        // Gathered over all frames, because the shatter's clip is on the layer for just part of
        // the hit and is gone at the end.
        shattered |= gpuLayer->getChildByName("mc_cardsplit") != nullptr;
    }
    ASSERT_EQ(completions, 1);
    for (const Art& a : c.art) {
        SCOPED_TRACE(a.name);
        const Seen* s = w.find(a.name, parents[a.on]);
        ASSERT_TRUE(s) << "it never showed there";
        // In the table, 0 for something on the GPU layer stands for the launch point, which
        // depends on the card. Under the other parents 0 is taken literally.
        const double x = std::string(a.on) == "gpu" && a.x == 0 ? lx : a.x;
        const double y = std::string(a.on) == "gpu" && a.y == 0 ? ly : a.y;
        EXPECT_NEAR(s->x, x, 1e-6);
        EXPECT_NEAR(s->y, y, 1e-6);
        EXPECT_NEAR(s->scaleX, a.scaleX, 1e-6);
        EXPECT_NEAR(s->scaleY, a.scaleY, 1e-6);
    }
    // Dark takes its own way out: the target vanishes where it stands. Its twin must have
    // rotation, alpha and scale back at their plain values, or the card's next use would start
    // distorted.
    if (c.element == 7) {
        EXPECT_FALSE(shattered) << "dark does not shatter";
        EXPECT_FALSE(oppo->visible());
        EXPECT_DOUBLE_EQ(oppo->y(), BattleCardView::OPPO_IN_Y) << "it stays in its row";
        auto twin = oppo->sBattleCardView();
        EXPECT_DOUBLE_EQ(twin->rotation(), 0);
        EXPECT_DOUBLE_EQ(twin->alpha(), 1);
        EXPECT_DOUBLE_EQ(twin->scaleX(), 1);
        EXPECT_DOUBLE_EQ(twin->scaleY(), 1);
    } else {
        EXPECT_TRUE(shattered);
        EXPECT_FALSE(oppo->visible());
        // The shatter moves the hidden card from its place in the row to the opponent's out
        // position.
        EXPECT_DOUBLE_EQ(oppo->y(), BattleCardView::OPPO_OUT_Y);
    }
}

// GPU art at x, y 0 starts at the attacker's launch point.
INSTANTIATE_TEST_SUITE_P(
    Elements, ElementPlaces,
    ::testing::Values(ElementArt{1,
                                 {{"battle.skill_hitcard_shui_1", "from", 0, -30, 1, 1},
                                  {"img_hitcard_shui", "gpu", 0, 0, 1, 1},
                                  {"battle.skill_hitcard_shui_2", "screen", 430 - 50.65, 75.95 - 71.1, 2.0513,
                                   2.0513}}},
                      ElementArt{2, {{"battle.skill_hitcard_huo", "target", 223.5, 147.45, 1, 1}}},
                      ElementArt{3,
                                 {{"mc_hitcard_lei", "gpu", 0, 0, 0.641, 0.641},
                                  {"battle.skill_hitcard_lei", "target", 0, 0, 1.424652, 1.424652}}},
                      ElementArt{4,
                                 {{"mc_hitcard_feng", "gpu", 120 + 86.55, 367 + 79.55, 0.582, 0.582},
                                  {"battle.skill_hitcard_feng", "target", 0, 0, 1, 1}}},
                      ElementArt{5, {{"battle.skill_hitcard_tu", "target", 16.5, -310.75, 1, 1.767242}}},
                      ElementArt{6,
                                 {{"battle.skill_hitcard_guang_1", "from", -139.6, -150.1 - 30, 1, 1},
                                  {"battle.skill_hitcard_guang_2", "target", -71.8, -82.25, 1.321747, 1}}},
                      ElementArt{7,
                                 {{"battle.skill_hitcard_an", "from", 0, -30, 1.278687, 1.278687},
                                  {"mc_hitcard_an", "gpu", 0, 0, 0.095, 0.095}}}));

TEST_F(HitEffects, TheOpponentsAttackerShiftsItsClipsDown) {
    Watcher w({screenView.get()});
    start(6, oppo, mine);
    for (int f = 0; f < 300 && completions == 0; ++f) {
        ui().frame();
        w.settle();
    }
    const Seen* s = w.find("battle.skill_hitcard_guang_1", oppo.get());
    ASSERT_TRUE(s);
    // For my attacker the same clip stands at -150.1 - 30 = -180.1; for the opponent's, which
    // lifts the other way, it is at -150.1 + 40 = -110.1.
    EXPECT_NEAR(s->y, -150.1 + 40, 1e-6);
}

TEST_F(HitEffects, ThreeGustsLeaveInTurnAndReachTheTargetsCornerPlusTheirOffsets) {
    start(4, mine, oppo);
    std::vector<std::shared_ptr<DisplayObject>> gusts;
    for (int f = 0; f < 20 && gusts.empty(); ++f) {
        ui().frame();
        // Gathers all three from the first frame on which one is found, so they must be added
        // together and not one by one as they leave. The shared pointers keep them readable after
        // their removal.
        for (const auto& c : gpuLayer->children())
            if (c->name() == "mc_hitcard_feng") gusts.push_back(c);
    }
    ASSERT_EQ(gusts.size(), 3u);
    EXPECT_TRUE(gusts[0]->visible());
    EXPECT_FALSE(gusts[1]->visible()) << "hidden until it sets off";
    EXPECT_FALSE(gusts[2]->visible());
    // All have arrived 2/15 + 1/3 s after they started, still before the wind clip ends.
    const double t0 = now();
    // 2/15 + 1/3 s is about 467 ms, counted from the frame on which the gusts appeared; 40 ms more
    // allow for the frame step.
    framesUntil([&] { return now() - t0 >= 1000.0 * (2.0 / 15 + 1.0 / 3) + 40; });
    // Offsets from the target's corner, not its centre: with the target at x 430 the first gust
    // ends at x 479.45.
    const double ends[3][2] = {{49.45, 25.85}, {1.95, 82.85}, {99.45, 66.95}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(gusts[i]->visible());
        EXPECT_NEAR(gusts[i]->x(), oppo->x() + ends[i][0], 1e-6);
        EXPECT_NEAR(gusts[i]->y(), oppo->y() + ends[i][1], 1e-6);
        EXPECT_NEAR(gusts[i]->scaleX(), 0.836, 1e-9);
    }
    ASSERT_GT(runToEnd(), 0);
    for (const auto& g : gusts) EXPECT_EQ(g->parent(), nullptr) << "removed before the shatter's end";
}

TEST_F(HitEffects, TheWaterBoltFacesTheTargetWithItsLeftSide) {
    struct Case {
        double fromX, toX;
    };
    // Target right of the launch point, left of it, and straight above it.
    for (const Case& c : {Case{120, 430}, Case{430, 120}, Case{300, 300}}) {
        SCOPED_TRACE(c.fromX);
        completions = 0;
        mine->setX(c.fromX);
        oppo->setX(c.toX);
        // The previous case ended with the target hidden and out of its row; it must stand in
        // place again before its centre is used as the aim.
        oppo->setVisible(true);
        oppo->setY(BattleCardView::OPPO_IN_Y);
        // From the attacker's lifted centre to the target's centre, the line along which the bolt
        // is expected to fly.
        const double lx = c.fromX + HALF_W, ly = BattleCardView::MY_IN_Y + HALF_H - 30;
        const double tx = c.toX + HALF_W, ty = BattleCardView::OPPO_IN_Y + HALF_H;
        start(1, mine, oppo);
        std::shared_ptr<DisplayObject> bolt;
        // The condition also stores the bolt as it appears. Holding it here lets its last position
        // be read after the layer has dropped it.
        framesUntil([&] { return (bolt = gpuLayer->getChildByName("img_hitcard_shui")) != nullptr; });
        ASSERT_TRUE(bolt);
        // The rotation is in degrees, the trigonometric functions take radians.
        const double a = bolt->rotation() * M_PI / 180;
        // The picture's left side points along the flight.
        const double len = std::hypot(tx - lx, ty - ly);
        // The left side of a picture turned by a points to (-cos a, -sin a), which must equal the
        // unit vector of the flight. With the target straight above, that vector is (0, -1), so a
        // is 90 degrees.
        EXPECT_NEAR(-std::cos(a), (tx - lx) / len, 1e-9);
        EXPECT_NEAR(-std::sin(a), (ty - ly) / len, 1e-9);
        const auto image = std::dynamic_pointer_cast<platform::gpu::Image>(bolt);
        ASSERT_TRUE(image);
        EXPECT_NEAR(image->pivotX(), image->texture()->width() / 2, 1e-9) << "it turns about its middle";
        EXPECT_NEAR(image->pivotY(), image->texture()->height() / 2, 1e-9);
        // It leaves the layer once it arrives, so its position at that moment is the end of its
        // flight.
        framesUntil([&] { return bolt->parent() == nullptr; });
        EXPECT_NEAR(bolt->x(), tx, 1e-6);
        EXPECT_NEAR(bolt->y(), ty, 1e-6);
        EXPECT_NEAR(bolt->scaleX(), 0.836, 1e-9);
        ASSERT_GT(runToEnd(), 0);
        mine->setVisible(true);
    }
}

TEST_F(HitEffects, WatersEndClipStaysOnTheScreenWhileTheTargetIsHidden) {
    start(1, mine, oppo);
    framesUntil([&] { return !oppo->visible(); });
    // Found among the screen's own children: were the clip a child of the target, it would
    // disappear along with it.
    auto splash = screenView->getChildByName("battle.skill_hitcard_shui_2");
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->visible());
    EXPECT_FALSE(oppo->visible());
    ASSERT_GT(runToEnd(), 0);
    EXPECT_EQ(splash->parent(), nullptr) << "it goes once played";
}

// ---- the shatter

class ShatterArt : public HitEffects {};

// Shatters a card directly, without a hit around it, and takes the clip apart: each child holds a
// "piecespr" whose first child is a triangle fan cut from the drawn card.
TEST_F(ShatterArt, ThePiecesTileTheCardAndEachMapsTheDrawnCard) {
    auto bomb = std::make_shared<SBombCard>();
    bool done = false;
    bomb->bomb(oppo.get(), [&] { done = true; });
    // The bomb hands out weak pointers to its clip and texture; both are locked here while the
    // test examines them.
    auto clip = bomb->clip().lock();
    ASSERT_TRUE(clip);
    auto texture = bomb->texture().lock();
    ASSERT_TRUE(texture);
    EXPECT_EQ(clip->parent(), gpuLayer.get());
    EXPECT_DOUBLE_EQ(clip->x(), oppo->x() + HALF_W) << "where the twin stood in its row";
    EXPECT_DOUBLE_EQ(clip->pivotY(), HALF_H);
    ASSERT_GT(clip->totalFrames(), 10) << "a real flight";
    double area = 0;
    int pieces = 0;
    for (const auto& piece : clip->children()) {
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(piece);
        ASSERT_TRUE(holder);
        auto spr = std::dynamic_pointer_cast<DisplayObjectContainer>(holder->getChildByName("piecespr"));
        ASSERT_TRUE(spr) << piece->name();
        auto fan = std::dynamic_pointer_cast<QELTriangleFan>(spr->getChildAt(0));
        ASSERT_TRUE(fan) << piece->name();
        ASSERT_TRUE(fan->texture());
        // All pieces must lead back to the one texture drawn for this card, not to copies of it.
        EXPECT_EQ(&fan->texture()->root(), static_cast<const platform::display::Texture*>(texture.get()))
            << "the drawn card";
        // The polygon's area, by the shoelace rule over its points.
        std::vector<double> p;
        std::string list = fan->pointList();
        // The points come as one list "x0,y0,x1,y1,...". Each round takes the text up to the next
        // comma, and the last number, with no comma after it, ends the loop.
        for (size_t at = 0; at <= list.size();) {
            size_t comma = list.find(',', at);
            p.push_back(std::stod(list.substr(at, comma - at)));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        // An odd count would mean a coordinate without its partner.
        ASSERT_EQ(p.size() % 2, 0u);
        double a = 0;
        for (size_t i = 0; i < p.size(); i += 2) {
            // Wraps round to the first point, which closes the polygon: with three points, or six
            // numbers, i = 4 gives j = 0.
            const size_t j = (i + 2) % p.size();
            a += p[i] * p[j + 1] - p[j] * p[i + 1];
            // Each corner must lie within the 192 x 209 card, so no piece can make up the total
            // area with space outside it.
            EXPECT_GE(p[i], 0);
            EXPECT_LE(p[i], 192);
            EXPECT_GE(p[i + 1], 0);
            EXPECT_LE(p[i + 1], 209);
        }
        // The sum's sign depends on which way round the points run, so its absolute value is
        // halved.
        area += std::abs(a) / 2;
        ++pieces;
    }
    EXPECT_GT(pieces, 1);
    // The areas must add up to 40128, the whole card.
    EXPECT_NEAR(area, 192 * 209, 1e-6) << "together the pieces cover the card once";
    // Gives up the test's own hold on the drawn card before the effect runs to its end.
    texture.reset();
    framesUntil([&] { return done; });
    EXPECT_TRUE(done);
}

struct ShatterCase {
    bool mine;
    double outY;
    double speed;
};

class ShatterPace : public HitEffects, public ::testing::WithParamInterface<ShatterCase> {};

TEST_P(ShatterPace, TheCardLeavesItsRowAndTheClipEndsAtItsLastFrame) {
    const auto& c = GetParam();
    // The speed setting keeps the battle bundle at 30 x speed.
    GpuBundleManager::o().getBundle("battle_normal")->setFps(static_cast<unsigned>(30 * c.speed));
    auto card = c.mine ? mine : oppo;
    auto bomb = std::make_shared<SBombCard>();
    int calls = 0;
    bomb->bomb(card.get(), [&] { ++calls; });
    // Hidden and moved as soon as bomb() returns: from here on the player sees the pieces, not the
    // card.
    EXPECT_FALSE(card->visible());
    EXPECT_DOUBLE_EQ(card->y(), c.outY);
    auto clip = bomb->clip().lock();
    ASSERT_TRUE(clip);
    const int total = clip->totalFrames();
    int lastFrame = 0;
    const int frames = framesUntil([&] {
        // Noted before the callback is checked, so lastFrame holds the latest frame seen while the
        // clip could still be reached.
        if (auto live = bomb->clip().lock()) lastFrame = live->currentFrame();
        return calls > 0;
    });
    // Lets go of the test's own reference; otherwise the clip could not expire below.
    clip.reset();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastFrame, total - 1) << "seen just before its last frame ends it";
    // Going from frame 1 to the last takes total - 1 steps, at speed 2 half as many display
    // frames. A clip of 31 frames would take 30 at speed 1 and 15 at speed 2, give or take one.
    EXPECT_NEAR(frames, std::ceil((total - 1) / c.speed), 1);
    EXPECT_TRUE(bomb->clip().expired()) << "removed and disposed";
    EXPECT_TRUE(bomb->texture().expired()) << "the drawn card is freed";
    EXPECT_EQ(gpuLayer->getChildByName("mc_cardsplit"), nullptr);
    EXPECT_FALSE(card->visible());
    for (int i = 0; i < 30; ++i) ui().frame();
    EXPECT_EQ(calls, 1);
}

// My card leaves downward to y 660, the opponent's upward to -228.3; the third row repeats the
// opponent's at double speed.
INSTANTIATE_TEST_SUITE_P(Rows, ShatterPace,
                         ::testing::Values(ShatterCase{true, 660, 1}, ShatterCase{false, -228.3, 1},
                                           ShatterCase{false, -228.3, 2}));

// ---- what goes missing

TEST_F(HitEffects, AClipThatCannotBeMadeEndsItsStepAtOnceWithALogLine) {
    // Widens access to the inherited step function, so one step can be tried with a clip name that
    // does not exist.
    struct Probe : SHitEffectShui {
        using SHitEffectBase::_showCpuEffect;
        using SHitEffectShui::SHitEffectShui;
    };
    auto probe = std::make_shared<Probe>(screenView.get(), mine.get(), oppo.get(), nullptr);
    int calls = 0;
    // The step's callback must run within the call although no clip is returned: the effect's next
    // step hangs on it, and without it a hit would not end.
    EXPECT_EQ(probe->_showCpuEffect(mine.get(), "battle.skill_hitcard_none", [&] { ++calls; }), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logHas("[WARN] [SHitEffect] water: no clip battle.skill_hitcard_none; its step ends at once"));
}

TEST_F(HitEffects, WithoutItsGpuArtAHitStillEndsAndGivesTheRateBack) {
    // Held from before the reset, as the manager can no longer hand it out when its rate is
    // checked at the end.
    auto bundle = smallcard();
    GpuBundleManager::reset();
    start(3, mine, oppo);
    ASSERT_GT(runToEnd(), 0);
    EXPECT_EQ(completions, 1);
    // Losing the art must not change the outcome of the hit: the target still goes.
    EXPECT_FALSE(oppo->visible());
    EXPECT_TRUE(logHas("[WARN] [SHitEffect] thunder: bundle smallcard is not loaded; its art is left out"));
    EXPECT_EQ(bundle->fps(), FORMER_FPS);
}

struct MissingView {
    const char* what;
};

class HitMissingView : public HitEffects, public ::testing::WithParamInterface<MissingView> {};

TEST_P(HitMissingView, FinishesAtOnceWithALogLine) {
    const std::string what = GetParam().what;
    std::shared_ptr<SHitEffectBase> e;
    auto cb = [this] { ++completions; };
    // Each case takes away one thing the effect needs: the target, the attacker, the screen, or
    // the GPU layer the screen points to.
    if (what == "target") e = SHitEffectBase::make(2, screenView.get(), mine.get(), nullptr, cb);
    else if (what == "attacker") e = SHitEffectBase::make(2, screenView.get(), nullptr, oppo.get(), cb);
    else if (what == "screen") e = SHitEffectBase::make(2, nullptr, mine.get(), oppo.get(), cb);
    else {
        screenView->battleGpuView = nullptr;
        e = SHitEffectBase::make(2, screenView.get(), mine.get(), oppo.get(), cb);
    }
    // Making the effect already raises the rate, so even one that cannot play has to give it back.
    EXPECT_EQ(smallcard()->fps(), 30u);
    e->showEffect();
    // Called back inside showEffect, with no frame turned.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(smallcard()->fps(), FORMER_FPS);
    EXPECT_TRUE(
        logHas("[WARN] [SHitEffect] fire: the battle screen, its GPU layer or a card view is missing; "
               "finished at once"));
    // Restores the pointer that the "layer" case cleared, so the screen is whole again for
    // TearDown.
    screenView->battleGpuView = gpuLayer.get();
}

INSTANTIATE_TEST_SUITE_P(Views, HitMissingView,
                         ::testing::Values(MissingView{"target"}, MissingView{"attacker"}, MissingView{"screen"},
                                           MissingView{"layer"}));

struct DisposeCase {
    int element;
    int afterFrames;
    bool dropViews;  // the views are let go as well, not only disposed
};

class DisposeMidHit : public HitEffects, public ::testing::WithParamInterface<DisposeCase> {};

// Takes the views away at a chosen frame, the way a battle's end would, and expects the running
// effect to notice, call back once and stop touching them.
TEST_P(DisposeMidHit, StopsEverythingAndGivesTheRateBack) {
    const auto& c = GetParam();
    auto effect = start(c.element, mine, oppo);
    for (int i = 0; i < c.afterFrames; ++i) ui().frame();
    // If the effect were already over, the rest would prove nothing about an interruption.
    ASSERT_EQ(completions, 0);
    // As the battle's end does: the GPU layer first, then the screen with its cards.
    gpuLayer->dispose();
    screenView->dispose();
    screenView->removeFromParent();
    // Here the last owners let go as well, so the raw pointers given to the effect no longer lead
    // to live views, and it must not follow them.
    if (c.dropViews) {
        for (auto& v : cards) v->dispose();
        cards.clear();
        mine.reset();
        oppo.reset();
        screenView.reset();
        // Taken out of its parent first, since the parent would otherwise still hold the layer
        // after the reset.
        if (auto* parent = gpuLayer->parent()) parent->removeChild(gpuLayer.get());
        gpuLayer.reset();
    }
    // Leaves ample time for pending steps, sounds and tweens to run into the missing views or to
    // call back again.
    for (int i = 0; i < 90; ++i) ui().frame();
    EXPECT_EQ(completions, 1) << "ended at once, never again";
    EXPECT_TRUE(effect->finished());
    EXPECT_EQ(smallcard()->fps(), FORMER_FPS);
    EXPECT_TRUE(logHas(std::string("[WARN] [SHitEffect] ") + effect->elementName() +
                       ": the battle's views went away mid-effect; finished at once"));
}

// The moments fall in different stages. With frames of 1/30 s, wind at frame 3 is 0.1 s in, still
// in the 0.25 s lift, while at frame 14, about 0.47 s in, the lead-in of about 0.37 s is over.
INSTANTIATE_TEST_SUITE_P(Moments, DisposeMidHit,
                         ::testing::Values(DisposeCase{4, 3, false}, DisposeCase{4, 14, true}, DisposeCase{1, 20, true},
                                           DisposeCase{7, 40, false}, DisposeCase{2, 30, true},
                                           DisposeCase{5, 12, true}));

}  // namespace
}  // namespace zentrove::test
