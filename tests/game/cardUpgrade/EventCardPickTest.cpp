// The event card pick against a scripted server: what the module shows and hands back to its caller, the rows
// of every owned card with the filters and the numeric sorts, the one pick with its preview, the hint, the
// rules, and a failed card list, on a card table of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "game/cardUpgrade/CardListScreenTest.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/cardUpgrade/CModuleEventCardSelect.h"
#include "game/support/GameUiTest.h"
#include "game/support/OptionPicker.h"
#include "game/ui/card/CardView.h"
#include "game/ui/cardUpgrade/CardEventSelectView.h"
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

using C = CSelectListItemTypeConsts;

// Numbers go into the row as text, so a level of 3 is stored as "3" and any code that orders rows
// has to convert before comparing. The maximum level of 5, the needed experience and the pictures
// are the same in every row, so no test can tell two rows apart by them.
Json form(int id, int type, int level, int rarity, int group, int element, int power, int leadership = 3) {
    return {{"cardid", std::to_string(id)},
            {"cardtype", std::to_string(type)},
            {"level", std::to_string(level)},
            {"rarity", std::to_string(rarity)},
            {"awaken", "0"},
            {"groupid", std::to_string(group)},
            {"elementalid", std::to_string(element)},
            {"leadership", std::to_string(leadership)},
            {"power", std::to_string(power)},
            {"cardmaxlevel", "5"},
            {"needexp", "100"},
            {"skilleffecttype", "0"},
            {"headpic", "card_head_201_1.png"},
            {"originpic", "card_big_201_1.jpg"},
            {"thumbnail", "card_small_201_1.jpg"}};
}

// An owned card carries no level, rarity or power of its own, so those have to come from the table
// row with the same cardid. The extra keys are written last and replace the defaults: {"exp", 30}
// turns exp from 0 into 30, and {"vipcard", 1} turns false into the number 1.
Json owned(int oid, int cardid, const Json& extra = Json::object()) {
    Json c = {{"uid", 101}, {"cardorderid", oid}, {"cardid", cardid}, {"exp", 0}, {"vipcard", false}};
    for (const auto& [k, v] : extra.items()) c[k] = v;
    return c;
}

// The hero's record: the server's fields (text, as it may send them) over its table row.
Json hero(int oid, int level) {
    // None of the rows SetUp puts in the table has cardid 1011, so this record brings its own
    // type, rarity, level and power. Its maximum level of 60 differs from the 5 of the table rows,
    // which lets a test see which source a listed value came from.
    return {{"uid", 101},         {"cardorderid", oid},
            {"cardid", 1011},     {"cardtype", "101"},
            {"exp", 5},           {"level", std::to_string(level)},
            {"rarity", "3"},      {"groupid", "1"},
            {"elementalid", "6"}, {"leadership", "1"},
            {"power", "40"},      {"cardmaxlevel", "60"},
            {"vipcard", false},   {"headpic", "card_head_1011.png"}};
}

// Fixture for entering the module over a known scene and watching what it hands back. A test sets
// the card list with own or answer, enters with open, then taps parts or calls the view's
// handlers, and reads the rows, the pick and afCalls. The order matters: open asserts that the
// screen shows, which needs a good card list already set.
class EventCardPickTest : public CardListScreenTest<CModuleEventCardSelect, CardEventSelectView> {
protected:
    void SetUp() override {
        CardListScreenTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be looked up here before anything else is built on it.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"card.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The call is virtual, and SetUp runs after construction, so a derived fixture can keep
        // the real picker by returning false. In that case picker stays null.
        if (recordPicker()) {
            picker = replaceWithRecorder(modules, "CModuleScrollSelector");
            ASSERT_TRUE(picker);
        }
        // Types and stats chosen so that text and number orders differ: power 9, 12, 80, 700; types 202, 8003, 10001.
        putTable("cardbase", Json::array({form(2021, 202, 1, 4, 1, 1, 12), form(80031, 8003, 3, 4, 2, 2, 9),
                                          form(100011, 10001, 2, 4, 1, 2, 700), form(3011, 301, 1, 5, 2, 1, 80),
                                          form(4011, 401, 1, 2, 3, 3, 100)}));
        ASSERT_NO_FATAL_FAILURE(addLanguageTexts({{"CARD_NAME_202", "赤焰"},
                                                  {"CARD_NAME_8003", "幽影"},
                                                  {"CARD_NAME_10001", "雷霆"},
                                                  {"CARD_NAME_301", "星辰"},
                                                  {"CARD_NAME_401", "寒霜"},
                                                  {"CARD_NAME_101", "英雄"}}));
        // Reset once the test's table and names are in place, and again in TearDown, so that card
        // data held from one test's table does not carry over into another.
        CardDataManager::reset();
        // The call layer goes over the scripted server now; the card list waits until a test answers it.
        scripted();
        // The starter scene is pushed before any entry. Tests compare the running scene with it to
        // tell that nothing was shown yet, or that the screen has gone again.
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }
    void TearDown() override {
        CardListScreenTest::TearDown();
        CardDataManager::reset();
    }
    virtual bool recordPicker() const { return true; }

    // A deck card (2), a VIP card (3), the hero at level 20 (4), a card the table lacks (5), and the rest.
    Json usual() {
        // The first argument is the cardorderid, which is what rowIds, marked and select work
        // with; the second is the cardid that leads to the table row. Seven cards are sent but six
        // can be listed, since 999999 has no row.
        return Json::array({owned(1, 2021), owned(2, 80031), owned(3, 100011, {{"vipcard", 1}}), hero(4, 20),
                            owned(5, 999999), owned(6, 3011, {{"exp", 30}}), owned(7, 4011)});
    }
    void own(const Json& items) { answer({{"allcards", items}, {"cardcap", 60}}); }
    // The card list's reply from now on; before the first, its requests wait unanswered.
    void answer(Json reply) {
        allCards = std::move(reply);
        // The handler reads allCards when a request arrives, not when it is registered, and
        // returns a copy of it. It captures the fixture, so it is only good for the length of the
        // test.
        scripted().onRequest(CModuleEventCardSelect::ROUTE_ALL_CARDS, [this](const Json&) { return allCards; });
    }

    // Enters with af recording its parameter (and whether the starter shows again by then), the given extra keys.
    void enter(Json params = Json::object()) {
        // The member keeps the callback alive after enter returns, because the module calls it
        // much later, on exit. Each call adds one entry to both vectors, so afSawStarter[i]
        // belongs to afCalls[i].
        afHandle = ParamRef::callback([this](const Json& p) {
            afCalls.push_back(p);
            afSawStarter.push_back(QELDirector::o().runningScene() == starter);
        });
        // The test is for the key, not for its value: a caller that passes af as null keeps the
        // null, and no recording callback is put in its place.
        if (!params.contains("af")) params["af"] = ParamRef::ref(afHandle);
        CEngine::enterModule(CModuleEventCardSelect::NAME, params);
        settle(400);
    }
    // The assertions return only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
    // without that a test would go on and use a view that is not there.
    void open(Json params = Json::object()) {
        ASSERT_NO_FATAL_FAILURE(enter(std::move(params)));
        ASSERT_TRUE(view() && view()->stage()) << "the screen did not show";
        settle(400);
    }
    bool loadingShown() {
        return CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading")->isEnter();
    }
    // Reads the marks from the row data, not from the drawn rows, and keeps the list's order.
    // Whether a drawn row follows its data is checked separately through rowOf.
    std::vector<int64_t> marked() {
        std::vector<int64_t> v;
        for (const auto& r : view()->dataProvider())
            if (LooseValue::flag(LooseValue::field(r, "isSelected")))
                v.push_back(CardUpgradeRules::num(r, "cardorderid"));
        return v;
    }
    // Grey is recognised by the button having some filter, whichever it is. It says nothing about
    // whether the button takes taps.
    bool startGrey() { return !view()->part("startBtn")->filters().empty(); }
    // The card view and the "nocard" part must have swapped places for this to be true. A false
    // result does not prove that "nocard" is visible, which is why some tests check that part as
    // well.
    bool previewShown() { return view()->cardView()->visible() && !view()->part("nocard")->visible(); }
    // Looks up the screen's own entry by its value and gives it straight to the view's handler, so
    // no picker has to open. A value that is not in the list is a non-fatal failure: the test is
    // marked failed but runs on.
    void pickFilter(int kind, int value) {
        for (const auto& e : *view()->filterEntries(kind))
            if (LooseValue::whole(e["value"]) == value) {
                view()->_onFilterListChanged(e);
                settle();
                return;
            }
        ADD_FAILURE() << "no filter item " << kind << "/" << value;
    }
    // The entry is made here and not looked up, so a type that the screen's list does not have,
    // such as 99, can be sent too.
    void pickSort(int type) {
        view()->_onSortListChanged({{"type", type}, {"value", type}});
        settle();
    }
    std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

    std::shared_ptr<RecordingModule> picker;
    std::shared_ptr<QCpuLayerScene> starter;
    std::shared_ptr<ParamRef::Callback> afHandle;
    // Grows with each af call and is not cleared on a new entry; a test that enters several times
    // clears it or counts the earlier calls in.
    std::vector<Json> afCalls;
    std::vector<bool> afSawStarter;
    Json allCards;
};

TEST_F(EventCardPickTest, ListsEveryKnownOwnedCardRarityFirstThenType) {
    Json items = usual();
    // 2^32 + 2021: no card, though cut to 32 bits it would read as 2021.
    items.push_back({{"uid", 101}, {"cardorderid", 8}, {"cardid", 4294969317LL}, {"exp", 0}, {"vipcard", false}});
    own(items);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(loadingShown());
    // Rarity 5 (301), then rarity 4 by type as numbers (202, 8003, 10001), the hero (rarity 3), then 401.
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{6, 1, 2, 3, 4, 7}))
        << "the unknown cards 999999 and 2^32+2021 are left out";
    const auto& rows = view()->dataProvider();
    EXPECT_EQ(CardUpgradeRules::num(rows[0], "exp"), 30);
    // The expected order is 6, 1, 2, 3, 4, 7, so index 4 is the hero and index 0 the card with exp
    // 30. If the order changes, these indexes have to change with it.
    EXPECT_EQ(CardUpgradeRules::num(rows[4], "level"), 20) << "the hero's level is its record's";
    EXPECT_EQ(CardUpgradeRules::num(rows[4], "cardmaxlevel"), 60);
    EXPECT_TRUE(marked().empty());
    auto* vip = rowOf(3);
    ASSERT_TRUE(vip);
    EXPECT_TRUE(vip->part("vipLogo") && vip->part("vipLogo")->visible()) << "a VIP card shows the VIP logo";
    auto* plain = rowOf(1);
    ASSERT_TRUE(plain);
    // A plain row passes either way: with no logo part at all, or with one that is hidden.
    EXPECT_FALSE(plain->part("vipLogo") && plain->part("vipLogo")->visible());
    EXPECT_TRUE(startGrey());
    EXPECT_FALSE(previewShown());
    EXPECT_TRUE(view()->part("nocard")->visible());
    EXPECT_FALSE(view()->part("nocardMC")->visible());
    EXPECT_FALSE(view()->filterBar()->visible());
    EXPECT_FALSE(view()->catcher()->visible());
}

// One screen is opened and left four times. Closing reports noSelect as true even when a card was
// picked; only the start button hands over the pick's cardorderid and cardid.
TEST_F(EventCardPickTest, ExitHandsTheCallerItsObjectOnceTheSceneBelowShows) {
    struct Case {
        const char* what;
        int64_t pick;  // 0: none
        const char* button;
        Json expected;
    } cases[] = {
        {"closed without a pick", 0, "closeButton", {{"noSelect", true}}},
        {"closed with a pick", 2, "closeButton", {{"noSelect", true}}},
        {"started with a pick", 2, "startBtn", {{"noSelect", false}, {"cardorderid", 2}, {"cardid", 80031}}},
        {"started with the hero", 4, "startBtn", {{"noSelect", false}, {"cardorderid", 4}, {"cardid", 1011}}},
    };
    own(usual());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The vectors are emptied on each pass so that the size of 1 below counts the calls of
        // this case alone.
        afCalls.clear();
        afSawStarter.clear();
        ASSERT_NO_FATAL_FAILURE(open());
        if (c.pick) {
            ASSERT_NO_FATAL_FAILURE(select(c.pick));
        }
        ASSERT_TRUE(tapPart(c.button));
        settle(400);
        EXPECT_FALSE(module()->isEnter());
        EXPECT_FALSE(module()->view());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        ASSERT_EQ(afCalls.size(), 1u);
        // The whole object is compared, so an additional key fails the case, and so does an id
        // handed over as the text "80031" and not as a number.
        EXPECT_EQ(afCalls[0], c.expected);
        EXPECT_TRUE(afSawStarter[0]) << "af runs after the scene below shows again";
    }
}

TEST_F(EventCardPickTest, StartWithoutAPickDoesNothing) {
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(tapPart("startBtn")) << "the grey start still takes the tap";
    EXPECT_TRUE(module()->isEnter());
    EXPECT_TRUE(afCalls.empty());
    EXPECT_EQ(ui().shownMessage(), "");
    // With no card left by the filters, the notice shows and start stays grey and silent.
    pickFilter(C::SSLIST_FILTER_LEVEL, 5);
    EXPECT_TRUE(view()->dataProvider().empty());
    EXPECT_TRUE(view()->part("nocardMC")->visible());
    EXPECT_TRUE(startGrey());
    ASSERT_TRUE(tapPart("startBtn"));
    EXPECT_TRUE(module()->isEnter());
    EXPECT_TRUE(afCalls.empty());
}

// Follows the pick through three taps: card 1 sets it, card 7 moves it, card 7 again clears it. At
// each step the row marks, the view's pick, the start button and the preview have to agree.
TEST_F(EventCardPickTest, OnePickAtATimeWithItsPreview) {
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(1));
    EXPECT_EQ(marked(), std::vector<int64_t>{1});
    ASSERT_TRUE(view()->pick());
    EXPECT_EQ(CardUpgradeRules::num(*view()->pick(), "cardorderid"), 1);
    EXPECT_FALSE(startGrey());
    EXPECT_TRUE(previewShown());
    ASSERT_TRUE(view()->cardView()->cardinfo());
    EXPECT_EQ(view()->cardView()->cardinfo()->cardid(), 2021);
    // Another row takes the pick; the first row is drawn unmarked again.
    ASSERT_NO_FATAL_FAILURE(select(7));
    EXPECT_EQ(marked(), std::vector<int64_t>{7});
    EXPECT_EQ(CardUpgradeRules::num(*view()->pick(), "cardorderid"), 7);
    EXPECT_EQ(view()->cardView()->cardinfo()->cardid(), 4011);
    auto* first = rowOf(1);
    ASSERT_TRUE(first);
    // Asks the drawn row itself. The data could already be unmarked while the row on screen still
    // showed the old mark.
    EXPECT_FALSE(first->marked());
    // The picked row again clears the pick.
    ASSERT_NO_FATAL_FAILURE(select(7));
    EXPECT_TRUE(marked().empty());
    EXPECT_FALSE(view()->pick());
    EXPECT_TRUE(startGrey());
    EXPECT_FALSE(previewShown());
    EXPECT_TRUE(view()->part("nocard")->visible());
}

TEST_F(EventCardPickTest, ThePreviewOpensTheDetailsOfThePick) {
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(6));
    ASSERT_TRUE(ui().tap(*view()->cardView())) << ui().lastFailure();
    settle(400);
    ASSERT_EQ(details->entered(), 1);
    // Order id 6 is the card with cardid 3011, so this shows that the details get the picked
    // card's record and not its place in the list.
    EXPECT_EQ(LooseValue::whole(details->lastEnter()["card"]["cardid"]), 3011);
}

TEST_F(EventCardPickTest, FiltersCombineAndValueZeroReleasesItsKindOnly) {
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open());
    // The bar and its catcher come and go together; a tap on the catcher hides both.
    ASSERT_TRUE(tapPart("filterButton"));
    EXPECT_TRUE(view()->filterBar()->visible());
    EXPECT_TRUE(view()->catcher()->visible());
    ASSERT_TRUE(ui().tap(*view()->catcher()));
    settle();
    EXPECT_FALSE(view()->filterBar()->visible());
    EXPECT_FALSE(view()->catcher()->visible());
    ASSERT_TRUE(tapPart("filterButton"));
    // Its caption covers the button and opens the same.
    ASSERT_TRUE(tapPart("filterRarityBtnText"));
    EXPECT_FALSE(view()->filterBar()->visible()) << "a bar button hides the bar and opens the picker";
    ASSERT_EQ(picker->entered(), 1);
    // Both sides are pointers, so equality means that the picker receives the very list the screen
    // keeps, not a copy with the same content. Marks set by the picker can therefore be seen by
    // the screen.
    EXPECT_EQ(ParamRef::get<Json>(picker->lastEnter()["data"]), view()->filterEntries(C::SSLIST_FILTER_RARITY));

    ASSERT_NO_FATAL_FAILURE(select(1));
    pickFilter(C::SSLIST_FILTER_RARITY, 4);
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_FALSE(view()->pick()) << "a filter choice clears the pick";
    EXPECT_TRUE(startGrey());
    EXPECT_EQ(view()->text("filterRarityBtnText"), lang("SSLIST_RARITY_4"));
    // Race is matched against groupid. Of the rarity 4 cards, 1 and 3 are in group 1 and card 2 is
    // in group 2, so value 1 gives 1 and 3, and value 2 below gives only 2.
    pickFilter(C::SSLIST_FILTER_RACE, 1);
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{1, 3}));
    // The same kind again replaces its value.
    pickFilter(C::SSLIST_FILTER_RACE, 2);
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{2}));
    // Card 2 has elementalid 2, so with rarity 4 and race 2 still in force nothing is left.
    // Releasing element and race then brings back all three rarity 4 cards.
    pickFilter(C::SSLIST_FILTER_ELEMENT, 1);
    EXPECT_TRUE(view()->dataProvider().empty());
    EXPECT_TRUE(view()->part("nocardMC")->visible());
    pickFilter(C::SSLIST_FILTER_ELEMENT, 0);
    pickFilter(C::SSLIST_FILTER_RACE, 0);
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{1, 2, 3})) << "race released, rarity kept";
    EXPECT_FALSE(view()->part("nocardMC")->visible());
    // The rarity choice sits in the last slot; a released kind holds 0, the same as one that was
    // never chosen.
    EXPECT_EQ(view()->filterStatus(), (std::array<int, 4>{0, 0, 0, 4}));
    // Level compares loosely with the hero's text level.
    pickFilter(C::SSLIST_FILTER_RARITY, 0);
    pickFilter(C::SSLIST_FILTER_LEVEL, 3);
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{2}));
}

TEST_F(EventCardPickTest, SortsCompareNumbersAndAFilterRebuildsInRarityOrder) {
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(tapPart("sortButton"));
    ASSERT_EQ(picker->entered(), 1);
    const auto& entries = *view()->sortEntries();
    std::vector<int> types;
    for (const auto& e : entries) {
        types.push_back(LooseValue::whole(e["type"]));
        // On opening, the only marked entry is rarity falling, which matches the order the rows
        // are first listed in.
        EXPECT_EQ(LooseValue::flag(e["isSelected"]), LooseValue::whole(e["type"]) == C::SSLIST_SORT_RARITY_HL);
    }
    // Type 28 is not offered, so the entry at index 7 below is type 29.
    EXPECT_EQ(types, (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 29}));
    EXPECT_EQ(LooseValue::text(entries[7]["text"]), lang("SSLIST_SORT_POWER_LH"));

    struct Case {
        int sort;
        std::vector<int64_t> order;
        const char* why;
    } cases[] = {
        {C::SSLIST_SORT_POWER_HL, {3, 7, 6, 4, 1, 2}, "700, 100, 80, 40, 12, 9: 12 above 9"},
        {C::SSLIST_SORT_POWER_LH, {2, 1, 4, 6, 7, 3}, "9 below 12 below 700"},
        {C::SSLIST_SORT_LEVEL_HL, {4, 2, 3, 1, 6, 7}, "the hero's 20 above 3; ties by type rising"},
        {C::SSLIST_SORT_LEVEL_LH, {1, 6, 7, 3, 2, 4}, "levels 1 (types 202, 301, 401), 2, 3, then 20"},
        {C::SSLIST_SORT_RARITY_LH, {7, 4, 1, 2, 3, 6}, "rarity rising, types as numbers: 202, 8003, 10001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts with a pick, since otherwise the check that sorting clears it would
        // pass without showing anything.
        ASSERT_NO_FATAL_FAILURE(select(1));
        pickSort(c.sort);
        EXPECT_EQ(rowIds(), c.order);
        EXPECT_FALSE(view()->pick()) << "a sort choice clears the pick";
        EXPECT_TRUE(marked().empty());
    }
    pickSort(C::SSLIST_SORT_POWER_HL);
    // Level 0 filters nothing out, yet the choice still rebuilds the list, and the power order
    // from the line before is lost.
    pickFilter(C::SSLIST_FILTER_LEVEL, 0);
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{6, 1, 2, 3, 4, 7})) << "a filter rebuilds in rarity order";
    pickSort(99);  // no such order: nothing moves
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{6, 1, 2, 3, 4, 7}));
}

// An empty text counts the same as no adv at all. With a text, the screen puts its own heading
// line in front of what the caller passed.
TEST_F(EventCardPickTest, TheAdvantageHintShowsOnlyWithAText) {
    struct Case {
        const char* what;
        Json params;
        bool shown;
        std::string text;
    } cases[] = {
        {"no adv", Json::object(), false, ""},
        {"empty adv", {{"adv", ""}}, false, ""},
        {"adv", {{"adv", "攻击提升20%"}}, true, "我方优势：\n攻击提升20%"},
    };
    own(usual());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(open(c.params));
        auto adv = view()->part("advText");
        ASSERT_TRUE(adv);
        EXPECT_EQ(adv->visible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(view()->text("advText"), c.text);
        }
        // Leaves directly through the engine so that the next case enters anew with its own
        // parameters.
        CEngine::exitModule(CModuleEventCardSelect::NAME, {{"noSelect", true}});
        settle(400);
    }
}

TEST_F(EventCardPickTest, TheBeforeStepHoldsTheScreenUntilItContinues) {
    own(usual());
    Json continuation;
    // The callback writes into a local of this test, and bf holds it until the test ends. The
    // module calls it during the entry, so the continuation is filled once enter returns.
    auto bf = ParamRef::callback([&](const Json& cont) { continuation = cont; });
    ASSERT_NO_FATAL_FAILURE(enter({{"bf", ParamRef::ref(bf)}, {"adv", "防御提升"}}));
    ASSERT_TRUE(ParamRef::isRef(continuation)) << "bf is called with a continuation";
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(QELDirector::o().runningScene(), starter) << "nothing shows before the continuation";
    // Only this call lets the screen come up; the settling done by enter was not enough, as the
    // check on the running scene above shows.
    ASSERT_TRUE(ParamRef::call(continuation));
    settle(400);
    ASSERT_TRUE(view() && view()->stage());
    EXPECT_EQ(QELDirector::o().runningScene(), std::static_pointer_cast<IScene>(module()->scene()));
    EXPECT_EQ(view()->text("advText"), "我方优势：\n防御提升");
    EXPECT_TRUE(view()->part("advText")->visible());
    // Taken after the first continuation has pushed the scene, so that a second push would show up
    // as a greater depth.
    const auto depth = QELDirector::o().sceneStack().size();
    ASSERT_TRUE(ParamRef::call(continuation));
    settle(100);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), depth) << "a second call pushes nothing more";
    ASSERT_TRUE(tapPart("closeButton"));
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    ASSERT_EQ(afCalls.size(), 1u);
}

TEST_F(EventCardPickTest, AnEntryWithoutAfCallsNothingOnExit) {
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(tapPart("closeButton"));
    ASSERT_EQ(afCalls.size(), 1u);
    // The next entry brings no af: the last one's is not kept.
    ASSERT_NO_FATAL_FAILURE(open({{"af", nullptr}}));
    ASSERT_TRUE(tapPart("closeButton"));
    EXPECT_EQ(afCalls.size(), 1u);
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
}

TEST_F(EventCardPickTest, AFailedCardListShowsNothingAndGivesTheBundleBack) {
    // A bundle with no count is taken as 0 uses. The tests compare with a value read beforehand,
    // so uses held by others do not matter.
    const auto uses = [] { return GpuBundleManager::o().count("card_upgrade_item").value_or(0); };
    struct Case {
        const char* what;
        Json reply;
    } cases[] = {
        {"an error code", {{"errcode", 500}, {"errmsg", "busy"}}},
        {"not an object", Json::array({1, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = uses();
        answer(c.reply);
        // The module is still entered from the previous case here, as nothing exits it in between;
        // a new entry has to work from that state as well.
        ASSERT_NO_FATAL_FAILURE(enter());
        settle(400);
        EXPECT_FALSE(loadingShown());
        EXPECT_FALSE(module()->view());
        EXPECT_FALSE(module()->scene());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        EXPECT_EQ(ui().shownMessage(), "") << "not even a message";
        EXPECT_TRUE(module()->isEnter()) << "the module stays entered";
        EXPECT_TRUE(afCalls.empty());
        EXPECT_EQ(uses(), before) << "the failed entry gives its use of the bundle back";
    }
    // A later entry with a good reply shows the screen; leaving it gives that use back too.
    const int before = uses();
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(uses(), before + 1);
    ASSERT_TRUE(tapPart("closeButton"));
    settle(400);
    EXPECT_EQ(uses(), before);
    // The single call comes from the last exit. The failed entries before it add none.
    EXPECT_EQ(afCalls.size(), 1u);
}

// Without a connection the card list fails at once, before the art has loaded: the outcome still waits for the
// art, the use of the bundle goes back, and a later exit calls no "af" of the failed entry.
TEST_F(EventCardPickTest, AFailureAnsweredAtOnceWaitsForTheArtAndGivesTheBundleBack) {
    const auto uses = [] { return GpuBundleManager::o().count("card_upgrade_item").value_or(0); };
    const int before = uses();
    // The connection has to go before the entry, so that the card list request fails as soon as it
    // is made.
    CRemoteCall::o().disconnect();
    ASSERT_NO_FATAL_FAILURE(enter());
    settle(400);
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(module()->view());
    EXPECT_TRUE(module()->isEnter());
    EXPECT_EQ(uses(), before) << "the failed entry gives its use of the bundle back";
    CEngine::exitModule(CModuleEventCardSelect::NAME, {{"noSelect", true}});
    settle(100);
    EXPECT_TRUE(afCalls.empty());
}

TEST_F(EventCardPickTest, LeftWhileLoadingShowsNothingLaterAndGivesTheBundleBack) {
    const auto uses = [] { return GpuBundleManager::o().count("card_upgrade_item").value_or(0); };
    const int before = uses();
    // The card list waits unanswered.
    afHandle = ParamRef::callback([this](const Json& p) { afCalls.push_back(p); });
    // No reply has been set, so the request stays open and the loading display with it; the exit
    // below therefore happens in the middle of the entry.
    CEngine::enterModule(CModuleEventCardSelect::NAME, {{"af", ParamRef::ref(afHandle)}});
    settle(200);
    EXPECT_TRUE(loadingShown());
    CEngine::exitModule(CModuleEventCardSelect::NAME, {{"noSelect", true}});
    settle(100);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(uses(), before);
    // The reply carries a full, good card list, so a module that still acted on it would build the
    // screen and fail the checks below.
    EXPECT_TRUE(scripted().reply(CModuleEventCardSelect::ROUTE_ALL_CARDS, {{"allcards", usual()}}));
    settle(400);
    EXPECT_FALSE(module()->view()) << "a late reply touches nothing";
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
}

TEST_F(EventCardPickTest, TheRulesCoverTheScreenUntilClosed) {
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(tapPart("ruleBtn"));
    // EXPECT_DOUBLE_EQ allows next to no difference, so the cover's alpha has to have come to rest
    // before it is compared with 0.6.
    settle(1200);
    ASSERT_TRUE(view()->ruleCover());
    EXPECT_DOUBLE_EQ(view()->ruleCover()->alpha(), 0.6);
    EXPECT_EQ(ui().shownMessage("RuleBox"), lang("EVENT_CARD_SELECT_RULE"));
    ASSERT_TRUE(ui().tap("RuleBox")) << ui().lastFailure();
    settle(800);
    EXPECT_FALSE(view()->ruleCover());
}

TEST_F(EventCardPickTest, TheScreenWithAPickAndAHintMatchesTheReference) {
    // These are the pictures that form names in each table row. They are put in place before the
    // screen opens, so that rows and preview can draw them.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_201_1.png", "card_big_201_1.jpg", "card_small_201_1.jpg"}));
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open({{"adv", "攻击提升20%"}}));
    ASSERT_NO_FATAL_FAILURE(select(1));
    // Selecting a row may move the list, so it is put back to the top; the picture then does not
    // depend on the scroll position.
    gpu()->ScrollToDisplayIndex(0);
    settle(800);
    test::expectScreenLikeReference(ui(), "event_card_pick.png");
}

// With the real option picker: its marks stay on the lists the screen keeps.
class EventCardPickRealPickerTest : public EventCardPickTest {
protected:
    // picker is null in this fixture, so its tests look at OptionPicker and the lists' marks and
    // not at recorded entries.
    bool recordPicker() const override { return false; }
    void choose(const std::string& opener, const std::string& option) {
        ASSERT_TRUE(tapPart(opener));
        // Waits in steps of 10, at most 100 of them, and stops as soon as the picker shows. The
        // assertion after the loop tells a picker that came late or not at all from a missing
        // option.
        for (int i = 0; i < 100 && !OptionPicker::shown(); ++i) advance(10);
        ASSERT_TRUE(OptionPicker::shown()) << opener;
        ui().frame();
        auto* row = OptionPicker::row(ui(), option);
        ASSERT_NE(row, nullptr) << option;
        ASSERT_TRUE(ui().tap(*row)) << ui().lastFailure();
        settle(600);
    }
    static std::vector<int> markedTypes(const Json& list) {
        std::vector<int> out;
        for (const auto& e : list)
            if (LooseValue::flag(e["isSelected"])) out.push_back(LooseValue::whole(e["type"]));
        return out;
    }
};

TEST_F(EventCardPickRealPickerTest, TheSortPickerKeepsMarkingTheLastSortAfterAFilterRebuild) {
    own(usual());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(choose("sortButton", lang("SSLIST_SORT_POWER_HL")));
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{3, 7, 6, 4, 1, 2}));
    ASSERT_TRUE(tapPart("filterButton"));
    ASSERT_NO_FATAL_FAILURE(choose("filterRarityBtnText", lang("SSLIST_RARITY_4")));
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{1, 2, 3})) << "rarity order again, types rising";
    EXPECT_EQ(view()->text("filterRarityBtnText"), lang("SSLIST_RARITY_4"));
    // The mark stands for the last sort chosen, not for the order now shown: the filter has put
    // the rows back in rarity order, while power falling stays marked.
    EXPECT_EQ(markedTypes(*view()->sortEntries()), std::vector<int>{C::SSLIST_SORT_POWER_HL});
    const auto& rarity = *view()->filterEntries(C::SSLIST_FILTER_RARITY);
    std::vector<int> marked;
    for (const auto& e : rarity)
        if (LooseValue::flag(e["isSelected"])) marked.push_back(LooseValue::whole(e["value"]));
    EXPECT_EQ(marked, std::vector<int>{4});
}

}  // namespace
}  // namespace zentrove::test
