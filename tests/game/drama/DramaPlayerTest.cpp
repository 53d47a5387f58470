// The drama player on the screen: the module over a running scene, the chain
// of entries through its views, the letterbox card's timings, the speaker
// boxes' heads and backgrounds, and the end callback, from the demo tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/drama/CModuleDrama.h"
#include "game/module/drama/DramasHelper.h"
#include "game/support/GameUiTest.h"
#include "game/ui/drama/DramaDialogView1.h"
#include "game/ui/drama/DramaDialogView2.h"
#include "game/ui/drama/DramaDialogView3.h"
#include "game/ui/drama/DramaDialogView4.h"
#include "game/ui/drama/DramaHeadLoader.h"
#include "game/ui/drama/DramaMainUI.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using json = zentrove::Json;
namespace fs = std::filesystem;
namespace display = zentrove::platform::display;

namespace {

// Expected texts are written as language keys and resolved here, so the checks follow the wording
// of the loaded table instead of repeating it.
std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

// Each test drives the drama with play, tap and advance, whose argument counts milliseconds, and
// reads the result through layer() and currentId(). The callback that play hands over records into
// calls and leftBeforeCallback.
class DramaPlayer : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the rest would run on a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"drama.bundle"}));
        std::vector<std::string> media = {"drama_bg_forest.jpg", "gtxAndroid/drama_bg_storm.gtx",
                                          "gtxiOs/drama_bg_storm.gtx", "gtxWindows/drama_bg_storm.gtx"};
        for (const char* t : {"201", "202", "10002"}) media.push_back(std::string("drama/") + t + ".png");
        ASSERT_NO_FATAL_FAILURE(copyMedia(media));
        paired = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(paired);
        advance(10);
    }

    CModuleDrama* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleDrama>(CModuleDrama::NAME);
    }
    // Null while no drama is up, and several tests rely on that. It is asked afresh each time,
    // because a later enter brings a new layer.
    std::shared_ptr<DramaMainUI> layer() { return module() ? module()->layer() : nullptr; }
    std::string currentId() {
        auto l = layer();
        return l && l->current() ? l->current()->id : "<none>";
    }
    // Enters the drama with a callback that counts its calls; turns the loop until it shows.
    void play(const json& id) {
        // The lambda looks at the module while the callback is running, so leftBeforeCallback
        // tells whether the layer had already gone at that moment, not merely some time later.
        callback = ParamRef::callback([this](const json&) {
            ++calls;
            leftBeforeCallback = !module()->playing() && !layer();
        });
        // The id goes in as the Json it was given, so a test can enter with text such as "517" or
        // with a number such as 39.
        CEngine::enterModule(CModuleDrama::NAME, {{"dramaID", id}, {"callback", ParamRef::ref(callback)}});
        // Waits at most 50 turns of 10 ms. The loop also stops once playing() is false, since a
        // drama with nothing to show ends without ever having a current entry. It leaves as soon
        // as an entry is up, so the timings in the tests count from about that moment.
        for (int i = 0; i < 50 && module()->playing() && !(layer() && layer()->current()); ++i) advance(10);
    }
    // A tap in the middle of the screen, where every view takes it.
    void tap() { ASSERT_TRUE(ui().tapAt(480, 320)) << ui().lastFailure(); }
    // Puts fixture rows before the first lookup builds the index.
    void useTable(json rows) {
        // A test may already have played from the demo table. Without the reset that index would
        // stay in use and the new rows would never be seen.
        DramasHelper::reset();
        putTable(DramasHelper::DRAMA_TABLE, std::move(rows));
    }
    // Every value is text. A next id of "0" ends the chain and a card of "0" means no speaker. In
    // these tests type "3" is the letterbox card, "4" the plain box of DramaDialogView3 and "0"
    // the left speaker box, while "6" and "9" are types the player does not know.
    static json row(const std::string& id, const std::string& next, const std::string& type,
                    const std::string& text = "DRAMA_517", const std::string& card = "0") {
        return {{"id", id}, {"nextid", next}, {"type", type}, {"cardid", card}, {"text", text}, {"title", ""}};
    }

    std::shared_ptr<QCpuGpuScene> paired;
    // Shared with the parameters given to the module, so a test can replace the function behind a
    // callback that has already been handed over.
    std::shared_ptr<ParamRef::Callback> callback;
    // play does not clear this count. A test that plays several dramas sets it back to 0 itself,
    // or relies on the earlier ones never having called back.
    int calls = 0;
    bool leftBeforeCallback = false;
};

TEST_F(DramaPlayer, RegistersUnderItsOwnName) {
    auto* m = CEngine::sharedEngine().moduleManager().getModule(CModuleDrama::NAME);
    ASSERT_TRUE(m);
    EXPECT_TRUE(dynamic_cast<CModuleDrama*>(m));
    EXPECT_EQ(module()->assetList(), std::vector<std::string>{"drama.bundle"});
    // Exiting when not entered does nothing.
    CEngine::exitModule(CModuleDrama::NAME);
    EXPECT_FALSE(module()->playing());
}

TEST_F(DramaPlayer, TheIndexResolvesSpeakersAndTextsOnce) {
    // Rows 2 to 6 differ in their card alone, so any difference in name or head comes from the
    // speaker lookup. Row 1 has card 1, which takes its speaker name from the title.
    useTable(json::array({
        {{"id", "1"},
         {"nextid", "0"},
         {"type", "3"},
         {"cardid", "1"},
         {"text", "DRAMA_503"},
         {"title", "CHAPTER_NAME_ONE"}},
        row("2", "0", "0", "DRAMA_494", "2001"),
        row("3", "0", "0", "DRAMA_494", "0"),
        row("4", "0", "0", "DRAMA_494", "2"),
        row("5", "0", "0", "DRAMA_494", "3"),
        row("6", "0", "0", "DRAMA_494", "99999"),
        row("7", "0", "4", "DRAMA_039"),
    }));
    struct Case {
        const char* id;
        std::string name;
        std::string head;
    } cases[] = {
        {"1", lang("CHAPTER_NAME_ONE"), ""},
        // The card's type from the card table (201), not the id over ten (200).
        {"2", lang("CARD_SHORTNAME_201"), "drama/201.png"},
        {"3", "", ""},
        {"4", lang("DRAMA_000"), ""},
        {"5", lang("DRAMA_037"), ""},
        {"6", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* e = DramasHelper::getDramaById(c.id);
        ASSERT_TRUE(e);
        // Guards against an empty pass: if the language table lacked a key, an empty expected name
        // would match an empty result. Rows 3 and 6 are left out because they really have no
        // speaker. The std::string makes this a comparison of text, not of pointers.
        if (c.id != std::string("3") && c.id != std::string("6")) {
            EXPECT_FALSE(c.name.empty());
        }
        EXPECT_EQ(e->speakername, c.name);
        EXPECT_EQ(e->headpic, c.head);
    }
    EXPECT_EQ(DramasHelper::getDramaById("2")->text, lang("DRAMA_494"));
    EXPECT_EQ(DramasHelper::getDramaById("1")->title, lang("CHAPTER_NAME_ONE"));
    // The raw text of DRAMA_039 holds the placeholder {value1}. The index stores it already filled
    // in, so the views get finished text.
    const auto& param = DramasHelper::getDramaById("7")->text;
    EXPECT_NE(param.find("9999"), std::string::npos) << param;
    EXPECT_EQ(param.find("{value1}"), std::string::npos) << param;

    // Read once: a changed table is not read again in the run.
    putTable(DramasHelper::DRAMA_TABLE, json::array({row("8", "0", "4")}));
    // The rows above went in through putTable alone. useTable would have reset the index and made
    // this check meaningless.
    EXPECT_TRUE(DramasHelper::getDramaById("2"));
    EXPECT_FALSE(DramasHelper::getDramaById("8"));
}

TEST_F(DramaPlayer, LooksUpByNameAndByIdAsNumberOrText) {
    const auto* story = DramasHelper::getDramaByName("story_1_1");
    ASSERT_TRUE(story);
    // A story name leads to a record holding a drama id, not to the drama entry itself. The loop
    // further down follows both steps for other levels.
    EXPECT_EQ(story->dramaid, "232");
    EXPECT_FALSE(DramasHelper::getDramaByName("story_99_1"));
    const auto* asText = DramasHelper::getDramaById("477");
    ASSERT_TRUE(asText);
    // Compares pointers: the number and the text must reach the same stored entry, not two equal
    // copies.
    EXPECT_EQ(DramasHelper::getDramaById(json(477)), asText);
    // Every story level of the demo has its drama.
    for (const char* name : {"story_1_2", "story_4_10", "story_8_6"}) {
        const auto* r = DramasHelper::getDramaByName(name);
        ASSERT_TRUE(r) << name;
        EXPECT_TRUE(DramasHelper::getDramaById(r->dramaid)) << name;
    }

    // The one key that takes a parameter.
    play(39);
    // Entered as a number, the entry still reports its id as text.
    EXPECT_EQ(currentId(), "39");
    auto* content = dynamic_cast<display::TextField*>(ui().find("DramaDialogView3/**/contentTxt"));
    ASSERT_TRUE(content);
    EXPECT_NE(content->text().find("9999"), std::string::npos);
}

TEST_F(DramaPlayer, AOneEntryDramaCallsBackOnceAfterItHasLeft) {
    play("517");
    ASSERT_EQ(currentId(), "517");
    EXPECT_TRUE(ui().visible("DramaDialogView3/**/contentTxt"));
    tap();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(leftBeforeCallback);
    EXPECT_FALSE(ui().find("DramaMainUI"));
    tap();
    // Six seconds is longer than the five-second timer of entry 503, so a leftover timer of that
    // length would show up as a second call.
    advance(6000);
    EXPECT_EQ(calls, 1);
}

TEST_F(DramaPlayer, LayerGoesOnAClassicSceneOrOnTheRootsAboveLayer) {
    play("517");
    ASSERT_TRUE(layer());
    EXPECT_EQ(layer()->parent(), &QCpuRootNode::o().aboveLayer());
    // Leaving this way does not call back, so the count of 1 at the end belongs to the second
    // drama alone.
    CEngine::exitModule(CModuleDrama::NAME);

    // With this scene on top of the stack the layer goes on the scene's own above layer. Over the
    // paired scene, which was on top before, it went on the root's.
    auto classic = std::make_shared<QCpuLayerScene>("classicScene");
    QELDirector::o().pushScene(classic);
    advance(10);
    play("517");
    ASSERT_TRUE(layer());
    EXPECT_EQ(layer()->parent(), &classic->aboveLayer());
    tap();
    EXPECT_EQ(calls, 1);
}

TEST_F(DramaPlayer, TheLetterboxIgnoresTapsInItsFirstSecondAndATenth) {
    play("504");
    ASSERT_EQ(currentId(), "504");
    // The card opens to taps at 1100 ms. The first tap comes at 1000 and is dropped. After 150
    // more the time is 1150, and the next tap counts.
    advance(1000);
    tap();
    EXPECT_EQ(calls, 0);
    // Asked after the tap, this shows that the card was still closed, so the tap was refused and
    // did not simply miss.
    EXPECT_FALSE(layer()->letterbox()->acceptsTaps());
    advance(150);
    EXPECT_TRUE(layer()->letterbox()->acceptsTaps());
    tap();
    EXPECT_EQ(calls, 1);
}

TEST_F(DramaPlayer, Entry503EndsByItselfAfterFiveSecondsOrOnceOnATap) {
    play("503");
    // 4900 ms lies just before the five-second end and 4900 + 200 = 5100 just after it, so the
    // timer is pinned from both sides without a tap.
    advance(4900);
    EXPECT_EQ(calls, 0);
    advance(200);
    EXPECT_EQ(calls, 1);

    // A tap ends it once: with an entry after it, the cancelled timer must not end that one.
    calls = 0;
    useTable(json::array({{{"id", "503"},
                           {"nextid", "2"},
                           {"type", "3"},
                           {"cardid", "1"},
                           {"text", "DRAMA_503"},
                           {"title", "CHAPTER_NAME_ONE"}},
                          row("2", "0", "4")}));
    play("503");
    advance(1200);
    // Kept by reference and fetched before the tap, so the list goes on filling and its size can
    // be read again later.
    const auto& nexts = heard(DramaMainUI::DIALOG_NEXT);
    tap();
    EXPECT_EQ(currentId(), "2");
    EXPECT_EQ(nexts.size(), 1u);
    // 1200 + 5000 = 6200 ms since the card came up, well past the moment its timer would have
    // fired. Entry 2 has no timer of its own, so a change of entry here could come from the old
    // one alone.
    advance(5000);
    EXPECT_EQ(currentId(), "2");
    EXPECT_EQ(nexts.size(), 1u) << "the cancelled timer fired";
    EXPECT_EQ(calls, 0);
    tap();
    EXPECT_EQ(calls, 1);
}

TEST_F(DramaPlayer, ChapterIntroductionsSkipTheTitleFlyOutOtherCardsFlyIt) {
    for (const char* id : {"504", "505", "506"}) {
        SCOPED_TRACE(id);
        calls = 0;
        play(id);
        // The tap below ends the drama and the layer goes. This shared pointer keeps the clip
        // alive so that its title can still be measured afterwards.
        auto title = layer()->letterbox()->clip();
        auto* mc = dynamic_cast<display::DisplayObjectContainer*>(title.get());
        ASSERT_TRUE(mc);
        auto titleMC = mc->getChildByName("titleMC");
        const double x = titleMC->x(), y = titleMC->y();
        advance(1200);
        tap();
        EXPECT_EQ(calls, 1);
        // Exact equality is intended: the title must not have moved at all, and the callback has
        // already come without any further time passing.
        EXPECT_EQ(titleMC->x(), x);
        EXPECT_EQ(titleMC->y(), y);
    }

    calls = 0;
    play("232");
    ASSERT_EQ(currentId(), "232");
    auto* mc = dynamic_cast<display::DisplayObjectContainer*>(layer()->letterbox()->clip().get());
    auto titleMC = mc->getChildByName("titleMC");
    advance(1200);
    tap();
    EXPECT_EQ(currentId(), "232") << "the title flies first";
    // A quarter of a second into the flight the scale lies strictly between its start of 1 and its
    // end of 0.71. After 250 + 300 = 550 ms the title has landed and entry 233 is up.
    advance(250);
    EXPECT_GT(titleMC->scaleX(), 0.71);
    EXPECT_LT(titleMC->scaleX(), 1);
    advance(300);
    EXPECT_EQ(currentId(), "233");
    EXPECT_DOUBLE_EQ(titleMC->x(), 480);
    EXPECT_DOUBLE_EQ(titleMC->y(), 31);
    EXPECT_DOUBLE_EQ(titleMC->scaleX(), 0.71);
    EXPECT_DOUBLE_EQ(titleMC->scaleY(), 0.71);
}

TEST_F(DramaPlayer, LineBreaksOnlyOnTheLetterbox) {
    // The language text holds a backslash followed by the letter n, two characters and not a line
    // break. If it did not, the checks below would prove nothing.
    ASSERT_NE(lang("DRAMA_504").find("\\n"), std::string::npos) << "the fixture text needs a backslash-n";
    // Both entries carry the same text, so the view is the one thing that differs. The first keeps
    // the id 504 because that card skips the title's flight, which lets the tap bring up entry 2
    // at once.
    useTable(json::array({{{"id", "504"},
                           {"nextid", "2"},
                           {"type", "3"},
                           {"cardid", "1"},
                           {"text", "DRAMA_504"},
                           {"title", "CHAPTER_NAME_TWO"}},
                          row("2", "0", "4", "DRAMA_504")}));
    play("504");
    auto* card = layer()->letterbox()->contentTxt();
    ASSERT_TRUE(card);
    EXPECT_NE(card->text().find('\n'), std::string::npos);
    EXPECT_EQ(card->text().find("\\n"), std::string::npos);
    advance(1200);
    tap();
    ASSERT_EQ(currentId(), "2");
    auto* box = dynamic_cast<display::TextField*>(ui().find("DramaDialogView3/**/contentTxt"));
    ASSERT_TRUE(box);
    EXPECT_NE(box->text().find("\\n"), std::string::npos);
}

TEST_F(DramaPlayer, ADoubleTapOnASpeakerBoxAdvancesOneEntry) {
    play("233");
    ASSERT_EQ(currentId(), "233");
    // Boxes are asked for by entry type. The pointer is kept because the second click has to reach
    // this same box after it has been hidden.
    auto box = layer()->speakerBox("0");
    // Both taps reach the box before anything redraws.
    for (int i = 0; i < 2; ++i) {
        display::MouseEvent click(display::MouseEvent::CLICK, 480, 320, false);
        box->dispatchEvent(click);
    }
    // The chain runs 233, 234, 235, so a second click that counted would have left 235 showing.
    EXPECT_EQ(currentId(), "234");
    EXPECT_FALSE(box->visible());
    EXPECT_TRUE(layer()->speakerBox("1")->visible());
}

TEST_F(DramaPlayer, ASpeakerBoxShowsItsTitlePlateOnlyWithATitle) {
    auto titled = row("1", "2", "0");
    titled["title"] = "CHAPTER_NAME_ONE";
    // Both rows have type 0 and so use the same box one after the other. The title of the first
    // must not linger on the second.
    useTable(json::array({titled, row("2", "0", "0")}));
    play("1");
    ASSERT_EQ(currentId(), "1");
    // Gives this box a name of its own, so that the path below can mean no other titleMC on the
    // stage.
    layer()->speakerBox("0")->setName("titledBox");
    const std::string plate = "QELRootNode/**/titledBox/**/titleMC";
    EXPECT_TRUE(ui().visible(plate)) << ui().whyNotVisible(plate);
    EXPECT_EQ(ui().text(plate + "/title").value_or("<none>"), lang("CHAPTER_NAME_ONE"));
    tap();
    ASSERT_EQ(currentId(), "2");
    EXPECT_FALSE(ui().visible(plate)) << "no empty plate";
    EXPECT_EQ(ui().text(plate + "/title").value_or("<none>"), "");
}

TEST_F(DramaPlayer, HeadsStandOnTheBoxLeftMirroredOrRight) {
    play("233");
    auto left = layer()->speakerBox("0");
    // The picture arrives some turns after the entry does, and its size is needed for the checks
    // below.
    for (int i = 0; i < 50 && !left->head()->isLoaded(); ++i) advance(10);
    ASSERT_TRUE(left->head()->isLoaded());
    const auto& data = left->head()->image()->bitmapData();
    const double w = data->width(), h = data->height();
    auto bounds = left->head()->getBounds(left.get());
    // A scale of -1 mirrors the picture, yet its bounds in the box must still start at the left
    // edge: a head 300 wide covers 0 to 300.
    EXPECT_DOUBLE_EQ(left->head()->scaleX(), -1);
    EXPECT_DOUBLE_EQ(bounds.x, 0);
    EXPECT_DOUBLE_EQ(bounds.x + bounds.width, w);
    EXPECT_DOUBLE_EQ(bounds.y + bounds.height, DramaDialogView2::HEAD_BOTTOM);
    EXPECT_EQ(ui().text("DramaDialogView2Left/**/speakerNameTxt"), lang("CARD_SHORTNAME_201"));

    tap();
    ASSERT_EQ(currentId(), "234");
    auto right = layer()->speakerBox("1");
    for (int i = 0; i < 50 && !right->head()->isLoaded(); ++i) advance(10);
    ASSERT_TRUE(right->head()->isLoaded());
    bounds = right->head()->getBounds(right.get());
    EXPECT_DOUBLE_EQ(right->head()->scaleX(), 1);
    // The right head is not mirrored and ends at the stage width of 960, so one 300 wide would
    // start at 660.
    EXPECT_DOUBLE_EQ(bounds.x, 960 - right->head()->image()->bitmapData()->width());
    EXPECT_DOUBLE_EQ(bounds.x + bounds.width, 960);
    EXPECT_DOUBLE_EQ(bounds.y + bounds.height, DramaDialogView2::HEAD_BOTTOM);
    EXPECT_GT(h, 0);

    // A speaker without a head shows none.
    tap();
    ASSERT_EQ(currentId(), "235");
    EXPECT_FALSE(layer()->speakerBox("7")->head()->image());
    // This is the name the index test finds for card 2, a speaker that has no head picture.
    EXPECT_EQ(ui().text("DramaDialogView2LeftPlain/**/speakerNameTxt"), lang("DRAMA_000"));
}

TEST_F(DramaPlayer, TheHeadLoaderShowsOncePerPathAndACachedHeadAtOnce) {
    int shown = 0;
    auto head = std::make_shared<DramaHeadLoader>([&] { ++shown; });
    QCpuRootNode::o().aboveLayer().addChild(head);
    head->setImageSource("drama/202.png");
    for (int i = 0; i < 50 && shown == 0; ++i) advance(10);
    ASSERT_EQ(shown, 1);
    // The loader puts the media folder in front of the path it was given.
    EXPECT_EQ(head->source(), "media/drama/202.png");
    head->setImageSource("drama/202.png");
    advance(100);
    EXPECT_EQ(shown, 1) << "the same path again neither reloads nor reports";

    int cachedShown = 0;
    // This loader is never put on the stage and no turn of the loop runs before the check, so the
    // report must come from within setImageSource.
    auto cached = std::make_shared<DramaHeadLoader>([&] { ++cachedShown; });
    cached->setImageSource("drama/202.png");
    EXPECT_EQ(cachedShown, 1) << "a cached head is shown before the call returns";
    EXPECT_TRUE(cached->isLoaded());

    // No head for nobody, and no load of a missing picture.
    head->setImageSource("");
    EXPECT_FALSE(head->image());
    head->setImageSource("drama/none.png");
    advance(200);
    // Neither clearing the head nor asking for a missing file counts as showing one, so the count
    // stays at 1.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(head->image());
    // The root node outlives the test, while the loader's callback refers to a local variable of
    // it.
    head->removeFromParent(true);
}

TEST_F(DramaPlayer, AGtxBackgroundLivesOnTheGpuSceneForItsEntryAClassicOneStays) {
    EXPECT_TRUE(DramaDialogBase::isGpuBackground("drama_bg_storm.gtx"));
    // The letters gtx within the name are not enough. The ending decides.
    EXPECT_FALSE(DramaDialogBase::isGpuBackground("gtxbg.jpg"));
    EXPECT_FALSE(DramaDialogBase::isGpuBackground("drama_bg_forest.jpg"));

    play("507");
    ASSERT_EQ(currentId(), "507");
    auto gpuBg = layer()->titleBox()->gpuBackground();
    ASSERT_TRUE(gpuBg);
    // The background hangs on the paired GPU scene and not under the drama's layer, so hiding or
    // removing the layer would not take it along. It has to be removed on its own.
    EXPECT_EQ(gpuBg->parent(), &paired->gpuScene->aboveLayer());
    for (int i = 0; i < 50 && !gpuBg->image(); ++i) advance(10);
    EXPECT_TRUE(gpuBg->image()) << "the compressed background never showed";
    tap();
    EXPECT_EQ(currentId(), "508");
    // Gone as soon as the next entry shows, while the drama is still running. The pointer held
    // here lets the test see that it was detached.
    EXPECT_FALSE(gpuBg->parent());
    EXPECT_EQ(paired->gpuScene->aboveLayer().numChildren(), 0);
    tap();
    EXPECT_EQ(calls, 1);

    calls = 0;
    play("590");
    ASSERT_EQ(currentId(), "590");
    auto box = layer()->titleBox();
    EXPECT_FALSE(box->gpuBackground());
    auto classic = box->getChildByName("dramaBackground");
    ASSERT_TRUE(classic);
    EXPECT_EQ(box->getChildIndex(classic.get()), 0) << "beneath the clip";
    tap();
    EXPECT_EQ(currentId(), "591");
    EXPECT_EQ(classic->parent(), box.get()) << "kept until the drama ends";
}

TEST_F(DramaPlayer, ExitedFromOutsideItNeverCallsBack) {
    play("232");
    // Gets past the title card first: 1200 ms until it takes taps, then the tap, then 600 ms for
    // the title to fly out.
    advance(1200);
    tap();
    advance(600);
    ASSERT_EQ(currentId(), "233");
    // Held until the end of the test. It allows the check that the layer was detached, and it
    // keeps the address from being used again, so the later comparison with the new layer means
    // something.
    auto old = layer();
    CEngine::exitModule(CModuleDrama::NAME);
    EXPECT_FALSE(old->parent());
    EXPECT_FALSE(module()->playing());
    EXPECT_FALSE(ui().find("DramaMainUI"));
    advance(10000);
    EXPECT_EQ(calls, 0);

    // The timed card's timer goes with it; a later enter starts afresh.
    play("503");
    const auto& nexts = heard(DramaMainUI::DIALOG_NEXT);
    advance(1000);
    CEngine::exitModule(CModuleDrama::NAME);
    // 1000 + 6000 = 7000 ms after entering, beyond the five seconds at which the card would have
    // moved on.
    advance(6000);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(nexts.empty());
    play("517");
    EXPECT_NE(layer(), old);
    tap();
    EXPECT_EQ(calls, 1);
}

TEST_F(DramaPlayer, ALayerTakenAwayByAnotherPartNeverCallsBack) {
    play("503");
    const auto& nexts = heard(DramaMainUI::DIALOG_NEXT);
    advance(500);
    // Keeps the layer alive after it is taken off the stage. A timer still running would therefore
    // be able to fire, so the silence below shows that it was stopped.
    auto l = layer();
    ASSERT_TRUE(l);
    // Goes round the module altogether. It has to notice by itself that its layer has left and
    // stop playing.
    QCpuRootNode::o().aboveLayer().removeChild(l);
    EXPECT_FALSE(module()->playing());
    advance(6000);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(nexts.empty());
}

TEST_F(DramaPlayer, EnteredAgainTheEarlierDramaStopsQuietly) {
    play("503");
    // play puts a new callback in the member, so the first drama's must be saved here.
    auto first = callback;
    // The first callback would add to the same calls as the second. Swapping its body gives it a
    // count of its own.
    int firstCalls = 0;
    *first = [&](const json&) { ++firstCalls; };
    auto old = layer();
    play("517");
    EXPECT_FALSE(old->parent());
    EXPECT_EQ(currentId(), "517");
    // Long enough for the timer of 503 to have run out had the new drama not stopped it.
    advance(6000);
    EXPECT_EQ(firstCalls, 0);
    tap();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(firstCalls, 0);
}

TEST_F(DramaPlayer, UnknownEntriesAndTypesAreSkippedNeverAHang) {
    // Entry 900 is skipped, 901 shows, and one tap ends the drama. Entries 920 and 921 point at
    // each other, so a walk that simply followed the next ids past unknown types would never come
    // to an end.
    useTable(json::array({row("900", "901", "6"), row("901", "0", "4"), row("910", "0", "6"), row("920", "921", "9"),
                          row("921", "920", "6"), row("930", "939", "4")}));
    struct Case {
        const char* id;
        const char* shown;  // the entry shown, or none: the drama ended at once
        int taps;           // taps until the end
    } cases[] = {
        {"900", "901", 1},       // an unknown type goes on to its next entry
        {"910", nullptr, 0},     // an unknown type at the end ends the drama
        {"555555", nullptr, 0},  // an id the table lacks ends it
        {"920", nullptr, 0},     // a ring of unknown types ends it
        {"930", "930", 1},       // a next id the table lacks ends it after the tap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        calls = 0;
        play(c.id);
        // With nothing to show, the drama has already called back inside play, so the count is not
        // yet expected to be 0 here.
        if (c.shown) {
            EXPECT_EQ(currentId(), c.shown);
            EXPECT_EQ(calls, 0);
        }
        for (int i = 0; i < c.taps; ++i) tap();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(module()->playing());
        advance(100);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(DramaPlayer, ASecondTitleCardShowsItsTextAndTakesATap) {
    // Neither id is a chapter introduction, so the first title flies out before the second card
    // comes up on the same letterbox.
    useTable(json::array({{{"id", "940"},
                           {"nextid", "941"},
                           {"type", "3"},
                           {"cardid", "1"},
                           {"text", "DRAMA_503"},
                           {"title", "CHAPTER_NAME_ONE"}},
                          {{"id", "941"},
                           {"nextid", "0"},
                           {"type", "3"},
                           {"cardid", "1"},
                           {"text", "DRAMA_517"},
                           {"title", "CHAPTER_NAME_TWO"}}}));
    play("940");
    advance(1200);
    tap();
    advance(600);
    ASSERT_EQ(currentId(), "941");
    auto card = layer()->letterbox();
    EXPECT_TRUE(card->letterboxUp());
    auto* content = card->contentTxt();
    ASSERT_TRUE(content);
    // The content must be visible and fully opaque again for the second card, whatever state the
    // first one left it in.
    EXPECT_TRUE(content->visible());
    EXPECT_DOUBLE_EQ(content->alpha(), 1);
    EXPECT_EQ(content->text(), lang("DRAMA_517"));
    // The flight takes more than 250 of the 600 ms just passed, so this card has been up for less
    // than 350. The tap still counts: the opening wait of 1100 ms does not apply again.
    tap();
    EXPECT_EQ(calls, 1);
}

TEST_F(DramaPlayer, ASpeakerBoxMatchesItsReferencePicture) {
    play("233");
    auto box = layer()->speakerBox("0");
    auto bg = box->getChildByName("dramaBackground");
    ASSERT_TRUE(bg);
    auto* picture = dynamic_cast<QCpuImageLoader*>(bg.get());
    // Head and background load separately. A shot taken before both are there would differ from
    // the reference.
    for (int i = 0; i < 100 && !(box->head()->isLoaded() && picture->isLoaded()); ++i) advance(10);
    ASSERT_TRUE(box->head()->isLoaded());
    ASSERT_TRUE(picture->isLoaded());
    advance(50);
    test::TempDir dir;
    const auto shot = dir.path() / "drama_dialog.png";
    const auto reference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "drama_dialog.png";
    ASSERT_TRUE(ui().screenshot(shot.string()));
    const auto pair = test::shotBesideReference(shot, reference);
    ASSERT_TRUE(pair);
    // The pictures need not be identical: a number of differing pixels below the limit is
    // accepted.
    EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
}

}  // namespace
