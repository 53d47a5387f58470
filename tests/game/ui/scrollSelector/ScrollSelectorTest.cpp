/*
 * Opens the option picker through its module, as a caller in the game does, and checks its layout,
 * its marks, what a tap does and how it closes. Entering the module starts loading the art, and
 * the overlay appears on the running scene some turns of the loop later, so the tests wait for it
 * before they touch a row. The option array is shared with the caller when passed by reference:
 * the picker writes the new marks into it, and the callback hands back the chosen option. Several
 * tests close, fail or lose the picker midway and then open it again, to show that no old state
 * blocks the next opening.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/support/GameUiTest.h"
#include "game/ui/scrollSelector/ScrollSelectList.h"
#include "game/ui/scrollSelector/ScrollSelectUnit.h"
#include "game/ui/scrollSelector/ScrollSelectView.h"
#include "platform/display/TextField.h"

using namespace zentrove;
using namespace zentrove::platform::display;
namespace fs = std::filesystem;

namespace {

// Each value is the option's position, so a test can tell which of two options with the same text
// was tapped.
Json options(const std::vector<std::string>& texts) {
    auto a = Json::array();
    for (size_t i = 0; i < texts.size(); ++i) a.push_back({{"text", texts[i]}, {"value", static_cast<int>(i)}});
    return a;
}

// The game's screen with a classic scene running and the picker's art in the
// application folder, not loaded yet: the picker loads it itself.
class ScrollSelector : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base SetUp() returns from that function alone. Without this check
        // the steps below would run on a screen that was not set up.
        if (HasFatalFailure()) return;
        fs::create_directories(appDir() / "asset/bundle");
        fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/card_selector.bundle",
                      appDir() / "asset/bundle/card_selector.bundle");
        scene = std::make_shared<QCpuLayerScene>("pickerScreen");
        // A scene has to be running before a picker opens, because the overlay goes onto that
        // scene's above layer.
        QELDirector::o().pushScene(scene);
        advance(100);
        callback = ParamRef::callback([this](const Json& item) {
            chosen.push_back(item);
            // The picker is still on the screen while the callback runs.
            shownDuringCallback.push_back(view() != nullptr && view()->stage() != nullptr);
        });
    }
    void TearDown() override {
        // As members these would last until the fixture object is destroyed, which is after the
        // base TearDown(). The callback also holds a pointer to this fixture.
        callback.reset();
        scene.reset();
        GameUiTest::TearDown();
    }

    void open(const std::shared_ptr<Json>& items) {
        // Both values go in as references. The picker works on the caller's own array, and the
        // fixture keeps the callback alive.
        CEngine::enterModule(CModuleScrollSelector::NAME,
                             {{"data", ParamRef::ref(items)}, {"callback", ParamRef::ref(callback)}});
    }
    // Opens and turns the loop until the overlay is shown.
    void openAndWait(const std::shared_ptr<Json>& items) {
        open(items);
        // Turns the loop in steps of 10 ms for at most one second, and stops as soon as the
        // overlay is on the stage.
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage());
        ui().frame();
    }
    CModuleScrollSelector* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleScrollSelector>(CModuleScrollSelector::NAME);
    }
    // Null before the art has come and after the picker has closed. The module owns the view, so
    // ask again after each step that may close it.
    ScrollSelectView* view() { return module() ? module()->view().get() : nullptr; }
    std::vector<ScrollSelectUnit*> rows() {
        std::vector<ScrollSelectUnit*> out;
        for (auto* n : ui().findAll("ScrollSelectView/**"))
            if (auto* r = dynamic_cast<ScrollSelectUnit*>(n)) out.push_back(r);
        return out;
    }
    // Matches by the row's own index, so the result does not depend on the order in which the tree
    // is searched.
    ScrollSelectUnit* rowOf(int index) {
        for (auto* r : rows())
            if (r->index() == index) return r;
        return nullptr;
    }
    // Counts overlays that can be seen. One that is in the tree but hidden is left out.
    int overlaysShown() {
        int n = 0;
        for (auto* v : ui().findAll("ScrollSelectView"))
            if (test::UiDriver::isShown(*v)) ++n;
        return n;
    }

    std::shared_ptr<QCpuLayerScene> scene;
    std::shared_ptr<ParamRef::Callback> callback;
    std::vector<Json> chosen;
    std::vector<bool> shownDuringCallback;
};

// A row is 60 high and the list stops growing at 450. Seven options give 420, eight would need 480
// and are cut to 450. The list is centred on the 640 high stage: three options are 180 high, so y
// is (640 - 180) / 2 = 230. Its x of 184 is (960 - 591) / 2 without the half pixel.
TEST_F(ScrollSelector, ListIsCentredAndSizedByTheNumberOfOptions) {
    struct Case {
        int count;
        double y, height;
    } cases[] = {{1, 290, 60}, {3, 230, 180}, {7, 110, 420}, {8, 95, 450}, {20, 95, 450}};
    for (auto c : cases) {
        std::vector<std::string> texts;
        for (int i = 0; i < c.count; ++i) texts.push_back("option " + std::to_string(i));
        auto items = std::make_shared<Json>(options(texts));
        openAndWait(items);
        auto* v = view();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->parent(), &scene->aboveLayer()) << c.count;
        const auto& list = v->textList();
        EXPECT_DOUBLE_EQ(list->x(), 184) << c.count;
        EXPECT_DOUBLE_EQ(list->y(), c.y) << c.count;
        EXPECT_DOUBLE_EQ(v->topBorder()->x(), 184);
        EXPECT_DOUBLE_EQ(v->topBorder()->y(), c.y - 2) << c.count;
        EXPECT_DOUBLE_EQ(v->bottomBorder()->y(), c.y + c.height) << c.count;
        EXPECT_DOUBLE_EQ(v->topBorder()->width(), 591);
        // Both borders above the list, the catcher beneath it.
        EXPECT_GT(v->getChildIndex(v->topBorder().get()), v->getChildIndex(list.get()));
        EXPECT_GT(v->getChildIndex(v->bottomBorder().get()), v->getChildIndex(list.get()));
        ASSERT_NE(v->background(), nullptr);
        EXPECT_EQ(v->background()->name(), "mask_btn");
        auto catcher = v->background()->getBounds(nullptr);
        EXPECT_GE(catcher.width, 960);
        EXPECT_GE(catcher.height, 640);
        // The window over the rows: the visible height, the rest scrolls.
        ASSERT_NE(list->scrollBox(), nullptr);
        EXPECT_EQ(list->scrollBox()->scrollHeight, c.height) << c.count;
        EXPECT_EQ(list->scrollBox()->scrollWidth, 591) << c.count;
        // The grid knows all the options, also those beyond the window: 20 options count as 20
        // although 450 shows seven and a half rows.
        EXPECT_EQ(list->scrollBox()->reuseItemNum(), c.count);
        // Closes the picker so that the next case starts a new one with its own options.
        CEngine::exitModule(CModuleScrollSelector::NAME);
        EXPECT_EQ(overlaysShown(), 0);
    }
}

// An option without isSelected is treated like one set to false: no mark and white text.
TEST_F(ScrollSelector, RowsShowTheirTextAndMark) {
    auto items = std::make_shared<Json>(Json::array({
        {{"text", "Fire"}},
        {{"text", "Water"}, {"isSelected", true}},
        {{"text", "Wind"}, {"isSelected", false}},
    }));
    openAndWait(items);
    struct Case {
        int index;
        const char* text;
        bool marked;
    } cases[] = {{0, "Fire", false}, {1, "Water", true}, {2, "Wind", false}};
    for (auto c : cases) {
        auto* row = rowOf(c.index);
        ASSERT_NE(row, nullptr) << c.index;
        ASSERT_NE(row->textField(), nullptr);
        EXPECT_EQ(row->textField()->text(), c.text);
        EXPECT_EQ(static_cast<uint32_t>(row->textField()->textColor()), c.marked ? 0xF6AB09u : 0xFFFFFFu) << c.index;
        ASSERT_NE(row->checkMark(), nullptr);
        EXPECT_EQ(row->checkMark()->visible(), c.marked) << c.index;
        // With its children shut off from the mouse, a click on the text or the mark arrives at
        // the row itself.
        EXPECT_FALSE(row->mouseChildren());
        // Its own choice handler and the layer's click sound.
        EXPECT_EQ(row->listenerCount("click"), 2u) << c.index;
    }
    EXPECT_EQ(view()->background()->listenerCount("click"), 2u);
}

// Marks go by text, not by position. Tapping the third option also marks the first, since both
// read "Gold", and clears "Silver". The callback still gets the tapped option, with value 2.
TEST_F(ScrollSelector, TapMarksEveryOptionOfThatTextCallsBackAndThenCloses) {
    auto items = std::make_shared<Json>(options({"Gold", "Silver", "Gold"}));
    (*items)[1]["isSelected"] = true;
    openAndWait(items);
    auto* row = rowOf(2);
    ASSERT_NE(row, nullptr);
    auto c = test::UiDriver::screenCentre(*row);
    // Press and release are sent one by one, with no frame asked for, so the state between the
    // callback and the closing timer can be checked.
    ui().mouseDown(c.x, c.y);
    ui().mouseUp(c.x, c.y);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["text"], "Gold");
    EXPECT_EQ(chosen[0]["value"], 2);
    EXPECT_EQ(shownDuringCallback, std::vector<bool>{true});
    // The caller's array carries the new marks.
    EXPECT_EQ((*items)[0]["isSelected"], true);
    EXPECT_EQ((*items)[1]["isSelected"], false);
    EXPECT_EQ((*items)[2]["isSelected"], true);
    // Still there until the zero-delay timer runs.
    EXPECT_EQ(overlaysShown(), 1);
    ui().frame();
    EXPECT_EQ(overlaysShown(), 0);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(chosen.size(), 1u);

    // Opened again, the marks show the choice.
    openAndWait(items);
    EXPECT_TRUE(rowOf(0)->checkMark()->visible());
    EXPECT_FALSE(rowOf(1)->checkMark()->visible());
    EXPECT_TRUE(rowOf(2)->checkMark()->visible());
}

TEST_F(ScrollSelector, TapOnTheCatcherClosesWithoutCallback) {
    auto items = std::make_shared<Json>(options({"One", "Two"}));
    (*items)[1]["isSelected"] = true;
    // A copy of the values, not a second reference, so that the comparison at the end would show
    // any mark that changed.
    const auto before = *items;
    openAndWait(items);
    // A weak pointer watches the view without keeping it alive. It expires only when nobody holds
    // the view any more.
    std::weak_ptr<ScrollSelectView> overlay = module()->view();
    // The list starts at x 184, so this point lies outside the options and hits the catcher.
    ui().tapAt(40, 40);
    // Gone with the tap that closed it, and nothing was touched after.
    EXPECT_TRUE(overlay.expired());
    ui().frame();
    EXPECT_EQ(overlaysShown(), 0);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(*items, before);
}

TEST_F(ScrollSelector, OpeningAgainWhileOpenShowsOnePicker) {
    auto items = std::make_shared<Json>(options({"A", "B"}));
    // Twice before the art has come, then once more while shown.
    open(items);
    open(items);
    for (int i = 0; i < 50; ++i) advance(10);
    EXPECT_EQ(overlaysShown(), 1);
    open(items);
    for (int i = 0; i < 20; ++i) advance(10);
    EXPECT_EQ(overlaysShown(), 1);
    // Counts overlays in the tree whether visible or not, so a second one hidden behind the first
    // would be noticed too.
    EXPECT_EQ(ui().findAll("ScrollSelectView").size(), 1u);
    CEngine::exitModule(CModuleScrollSelector::NAME);
    EXPECT_EQ(overlaysShown(), 0);
}

TEST_F(ScrollSelector, ArtComingAfterTheCloseIsNotShown) {
    auto items = std::make_shared<Json>(options({"A", "B"}));
    open(items);
    EXPECT_EQ(view(), nullptr);  // the bundle is still being read
    // The module is left while its art is still loading. When the bundle arrives it must not bring
    // up a picker that nobody waits for.
    CEngine::exitModule(CModuleScrollSelector::NAME);
    for (int i = 0; i < 50; ++i) advance(10);
    EXPECT_EQ(view(), nullptr);
    EXPECT_TRUE(ui().findAll("ScrollSelectView").empty());
    // A later opening still works.
    openAndWait(items);
    EXPECT_EQ(overlaysShown(), 1);
}

TEST_F(ScrollSelector, ArtThatFailsToLoadDoesNotBlockTheNextOpening) {
    const auto bundle = appDir() / "asset/bundle/card_selector.bundle";
    const auto kept = appDir() / "card_selector.bundle.kept";
    // Moving the bundle away makes the load fail. The failed attempt must not leave the module
    // believing that a load is still under way, or the second opening would wait for it.
    fs::rename(bundle, kept);
    auto items = std::make_shared<Json>(options({"A", "B"}));
    open(items);
    for (int i = 0; i < 50; ++i) advance(10);
    EXPECT_EQ(view(), nullptr);
    EXPECT_TRUE(ui().findAll("ScrollSelectView").empty());
    // The art is there again: the next opening shows the picker.
    fs::rename(kept, bundle);
    openAndWait(items);
    EXPECT_EQ(overlaysShown(), 1);
}

TEST_F(ScrollSelector, PickerTakenDownWithItsSceneOpensAgain) {
    auto items = std::make_shared<Json>(options({"A", "B"}));
    auto other = std::make_shared<QCpuLayerScene>("otherScreen");
    QELDirector::o().pushScene(other);
    advance(100);
    openAndWait(items);
    EXPECT_EQ(view()->parent(), &other->aboveLayer());
    // The screen goes without closing the picker.
    QELDirector::o().popScene();
    advance(100);
    EXPECT_EQ(overlaysShown(), 0);
    openAndWait(items);
    EXPECT_EQ(overlaysShown(), 1);
    EXPECT_EQ(view()->parent(), &scene->aboveLayer());
}

// Data passed by value cannot carry the marks back. The caller's array stays without isSelected,
// and the new mark is found in the module's own items, which are still there after the tap.
TEST_F(ScrollSelector, PlainArrayIsTakenAsACopy) {
    Json plain = options({"Left", "Right"});
    CEngine::enterModule(CModuleScrollSelector::NAME, {{"data", plain}, {"callback", ParamRef::ref(callback)}});
    // The same wait as in openAndWait(), written out because that helper takes a shared array.
    for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
    ASSERT_NE(view(), nullptr);
    ui().frame();
    auto c = test::UiDriver::screenCentre(*rowOf(1));
    ui().tapAt(c.x, c.y);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["text"], "Right");
    EXPECT_FALSE(plain[1].contains("isSelected"));
    ASSERT_NE(module(), nullptr);
    EXPECT_EQ((*module()->items())[1]["isSelected"], true);
}

TEST_F(ScrollSelector, PairedSceneTakesThePickerOnItsClassicAboveLayer) {
    auto pair = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(pair);
    advance(100);
    openAndWait(std::make_shared<Json>(options({"A"})));
    // In a scene that pairs two layers of drawing, the overlay belongs to the classic half, not to
    // the pair itself.
    EXPECT_EQ(view()->parent(), &pair->cpuScene->aboveLayer());
}

// Twelve rows of 60 make 720, more than the window of 450, so there is something to scroll. The
// drag starts on a row and covers 120, the height of two rows, and its release must not count as a
// tap on an option.
TEST_F(ScrollSelector, DragOverTheOptionsChoosesNothing) {
    std::vector<std::string> texts;
    for (int i = 0; i < 12; ++i) texts.push_back("option " + std::to_string(i));
    auto items = std::make_shared<Json>(options(texts));
    openAndWait(items);
    auto c = test::UiDriver::screenCentre(*rowOf(3));
    ui().dragAt(c.x, c.y, 0, -120, 8);
    // Leaves time for a late choice or for the closing timer, either of which would show in the
    // checks below.
    ui().advance(500);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(overlaysShown(), 1);
}

}  // namespace
