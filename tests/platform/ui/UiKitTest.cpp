#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/Quad.h"
#include "platform/ui/Check.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TiledRowsLayout.h"
#include "platform/ui/VerticalLayout.h"
#include "support/GpuStageTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::ui;
using platform::gpu::TouchPhase;

namespace {

TEST(ListCollectionTest, ChangesAnnounceWhatChangedAndWhere) {
    ListCollection c(Json::array({1, 2, 3}));
    std::vector<std::string> seen;
    auto l = listener([&](Event& e) { seen.push_back(e.type() + ":" + e.data().dump()); });
    for (const char* t : {ListCollection::ADD_ITEM, ListCollection::REMOVE_ITEM, ListCollection::REPLACE_ITEM,
                          ListCollection::RESET, ListCollection::CHANGE})
        c.addEventListener(t, l);
    c.addItemAt(9, 1);
    c.removeItemAt(0);
    c.setItemAt("x", 2);
    c.addItemAt(7, 99);  // clamped to the end
    EXPECT_EQ(c.data(), (Json{9, 2, "x", 7}));
    EXPECT_EQ(c.getItemIndex("x"), 2);
    EXPECT_EQ(c.getItemIndex(42), -1);
    c.removeAll();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"addItem:1", "change:null", "removeItem:0", "change:null", "replaceItem:2",
                                        "change:null", "addItem:3", "change:null", "reset:null", "change:null"}));
}

TEST(ListCollectionTest, IndexesOutsideAndNonArraysAreHarmless) {
    ListCollection bad(Json{{"not", "an array"}});
    EXPECT_EQ(bad.length(), 0);
    EXPECT_TRUE(bad.getItemAt(0).is_null());
    EXPECT_TRUE(bad.getItemAt(-1).is_null());
    EXPECT_EQ(bad.itemAt(3), nullptr);
    int changes = 0;
    auto l = listener([&] { ++changes; });
    bad.addEventListener(ListCollection::CHANGE, l);
    EXPECT_TRUE(bad.removeItemAt(0).is_null());
    bad.setItemAt(1, 5);
    bad.removeAll();
    EXPECT_EQ(changes, 0);
}

TEST(LayoutTest, PlacesItemsAndFindsTheOnesInView) {
    VerticalLayout v;
    v.gap = 10;
    v.paddingTop = 5;
    HorizontalLayout h;
    h.gap = 4;
    h.paddingLeft = 2;
    struct Case {
        ListLayout* layout;
        int count;
        double scroll;
        int first, last;
    };
    // Items 100 x 50; views 300 x 120.
    const Case cases[] = {
        {&v, 100, 0, 0, 2},                        // 5..55, 65..115 in view; 125 not
        {&v, 100, 54, 0, 3},                       // item 0 still shows its last pixel
        {&v, 100, 60, 1, 3},                       // 60..180: items 1 (65) and 2 (125)
        {&v, 2, 500, 2, 2},                        // past the end
        {&v, 0, 0, 0, 0},     {&h, 100, 0, 0, 3},  // 2..102, 106..206, 210..310
        {&h, 100, 104, 1, 4},                      // 104..404
    };
    for (const Case& c : cases) {
        auto [f, l] = c.layout->visibleRange(c.count, 100, 50, c.scroll, c.scroll, 300, 120);
        EXPECT_EQ(f, c.first) << c.layout->isVertical() << " at " << c.scroll;
        EXPECT_EQ(l, c.last) << c.layout->isVertical() << " at " << c.scroll;
    }
    EXPECT_DOUBLE_EQ(v.positionOf(3, 100, 50).y, 5 + 3 * 60);
    EXPECT_DOUBLE_EQ(h.positionOf(3, 100, 50).x, 2 + 3 * 104);
    EXPECT_DOUBLE_EQ(v.contentSize(4, 100, 50).second, 5 + 4 * 50 + 3 * 10);
    EXPECT_DOUBLE_EQ(h.contentSize(4, 100, 50).first, 2 + 4 * 100 + 3 * 4);
    EXPECT_DOUBLE_EQ(v.contentSize(0, 100, 50).second, 5);
}

TEST(LayoutTest, TiledRowsFillRowsOrPages) {
    // Rows: items 90 x 60 in square tiles of 90, 3 to a row of 300 (290 used, centred).
    TiledRowsLayout rows;
    rows.gap = 10;
    rows.setViewSize(300, 200);
    EXPECT_EQ(rows.columns(90, 60), 3);
    EXPECT_DOUBLE_EQ(rows.positionOf(4, 90, 60).x, 5 + 100);
    EXPECT_DOUBLE_EQ(rows.positionOf(4, 90, 60).y, 100 + 15);
    EXPECT_DOUBLE_EQ(rows.contentSize(7, 90, 60).second, 3 * 100 - 10);
    EXPECT_EQ(rows.visibleRange(7, 90, 60, 0, 150, 300, 200), (std::pair<int, int>{3, 7}));
    EXPECT_DOUBLE_EQ(rows.scrollPositionFor(5, 90, 60).y, 100);

    // Pages: one item of the view's size per page, side by side.
    TiledRowsLayout pages;
    pages.paging = TiledRowsLayout::PAGING_HORIZONTAL;
    pages.useSquareTiles = false;
    pages.gap = 100;
    pages.setViewSize(784, 472);
    EXPECT_EQ(pages.columns(784, 472) * pages.rowsPerPage(784, 472), 1);
    EXPECT_DOUBLE_EQ(pages.positionOf(2, 784, 472).x, 2 * 784);
    EXPECT_DOUBLE_EQ(pages.positionOf(2, 784, 472).y, 0);
    EXPECT_DOUBLE_EQ(pages.contentSize(3, 784, 472).first, 3 * 784);
    EXPECT_EQ(pages.visibleRange(3, 784, 472, 784, 0, 784, 472), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(pages.visibleRange(3, 784, 472, 800, 0, 784, 472), (std::pair<int, int>{1, 3}));
    EXPECT_DOUBLE_EQ(pages.scrollPositionFor(2, 784, 472).x, 2 * 784);

    // Small tiles, two pages of 2 x 2 centred in 500 x 300.
    TiledRowsLayout grid;
    grid.paging = TiledRowsLayout::PAGING_HORIZONTAL;
    grid.useSquareTiles = false;
    grid.verticalAlign = TiledRowsLayout::ALIGN_MIDDLE;
    grid.gap = 20;
    grid.setViewSize(500, 300);
    EXPECT_EQ(grid.columns(200, 100), 2);
    EXPECT_EQ(grid.rowsPerPage(200, 100), 2);
    EXPECT_DOUBLE_EQ(grid.positionOf(5, 200, 100).x, 500 + 40 + 220);  // page 1, row 0, column 1
    EXPECT_DOUBLE_EQ(grid.positionOf(7, 200, 100).y, 40 + 120);        // page 1, row 1
}

class UiKit : public test::GpuStageTest {
protected:
    // A 200 x 100 box on the stage that snaps to its four pages of content.
    std::shared_ptr<ScrollContainer> pagedBox() {
        auto box = std::make_shared<ScrollContainer>();
        box->setWidth(200);
        box->setHeight(100);
        box->setSnapToPages(true);
        box->addChild(std::make_shared<gpu::Quad>(800, 100));
        root->addChild(box);
        return box;
    }
};

TEST_F(UiKit, AScrollContainerScrollsItsContentWithinItsRange) {
    auto box = std::make_shared<ScrollContainer>();
    box->setWidth(300);
    box->setHeight(200);
    box->setVerticalScrollPolicy(Scroller::POLICY_OFF);
    auto wide = std::make_shared<gpu::Quad>(900, 500);
    box->addChild(wide);
    EXPECT_EQ(box->numContentChildren(), 1);
    EXPECT_EQ(wide->parent(), &box->viewPort());
    root->addChild(box);
    EXPECT_DOUBLE_EQ(box->maxHorizontalScrollPosition(), 600);
    EXPECT_DOUBLE_EQ(box->maxVerticalScrollPosition(), 300);
    int scrolls = 0;
    auto l = listener([&] { ++scrolls; });
    box->addEventListener(Scroller::SCROLL, l);
    gpu->touchBegan(200, 100);
    gpu->touchMoved(170, 60);  // starts the drag across only: vertical is off
    gpu->touchMoved(120, 20);
    EXPECT_DOUBLE_EQ(box->horizontalScrollPosition(), 50);
    EXPECT_DOUBLE_EQ(box->verticalScrollPosition(), 0);
    EXPECT_DOUBLE_EQ(box->viewPort().x(), -50);
    EXPECT_EQ(scrolls, 1);
    gpu->touchEnded(120, 20);
    for (int i = 0; i < 300 && box->isScrolling(); ++i) frame();
    EXPECT_GE(box->horizontalScrollPosition(), 50);
    EXPECT_LE(box->horizontalScrollPosition(), 600);
    // Clipped to its view: a point beyond it is not its to take.
    EXPECT_EQ(box->hitTest({350, 50}, true), nullptr);
    box->scrollToPosition(1e6, 0, 0.5);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_DOUBLE_EQ(box->horizontalScrollPosition(), 600);
}

TEST_F(UiKit, PagesSnapOnRelease) {
    auto box = pagedBox();
    gpu->touchBegan(150, 50);
    gpu->touchMoved(130, 50);
    gpu->touchMoved(60, 50);  // 70 across: nearer page 0, but slow
    advance(500);
    gpu->touchEnded(60, 50);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_DOUBLE_EQ(box->horizontalScrollPosition(), 0);
    gpu->touchBegan(150, 50);
    gpu->touchMoved(130, 50);
    gpu->touchMoved(0, 50);  // 130 across: page 1
    advance(500);
    gpu->touchEnded(0, 50);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_DOUBLE_EQ(box->horizontalScrollPosition(), 200);
    EXPECT_EQ(box->horizontalPageIndex(), 1);
}

TEST_F(UiKit, APressThatStopsAPageTurnLeavesTheContentOnAPageWhenLifted) {
    auto box = pagedBox();
    box->scrollToPageIndex(1, 0, 0.5);
    for (int i = 0; i < 3; ++i) frame();
    double between = box->horizontalScrollPosition();
    ASSERT_GT(between, 0);
    ASSERT_LT(between, 100);
    gpu->touchBegan(150, 50);
    EXPECT_DOUBLE_EQ(box->horizontalScrollPosition(), between);
    gpu->touchEnded(150, 50);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_DOUBLE_EQ(box->horizontalScrollPosition(), 0);
    EXPECT_FALSE(box->isScrolling());
}

TEST_F(UiKit, ACheckTogglesOnEveryTapAndAnnouncesIt) {
    auto check = std::make_shared<Check>();
    auto off = std::make_shared<gpu::Quad>(40, 40, 0xFF0000);
    auto on = std::make_shared<gpu::Quad>(40, 40, 0x00FF00);
    check->setDefaultIcon(off);
    check->setDefaultSelectedIcon(on);
    check->setX(10);
    check->setY(10);
    root->addChild(check);
    int changes = 0;
    auto l = listener([&] { ++changes; });
    check->addEventListener(Check::CHANGE, l);
    EXPECT_EQ(check->currentIcon(), off);
    gpu->touchBegan(30, 30);
    gpu->touchEnded(30, 30);
    EXPECT_TRUE(check->isSelected());
    EXPECT_EQ(check->currentIcon(), on);
    gpu->touchBegan(30, 30);
    gpu->touchEnded(30, 30);
    EXPECT_FALSE(check->isSelected());
    EXPECT_EQ(check->currentIcon(), off);
    // A press that leaves the box is no tap.
    gpu->touchBegan(30, 30);
    gpu->touchMoved(300, 300);
    gpu->touchEnded(300, 300);
    EXPECT_FALSE(check->isSelected());
    EXPECT_EQ(changes, 2);
}

TEST_F(UiKit, AProgressBarFillsByItsValue) {
    auto bar = std::make_shared<ProgressBar>();
    bar->setX(100);
    bar->setY(100);
    bar->setWidth(200);
    bar->setHeight(20);
    bar->setMinimum(10);
    bar->setMaximum(50);
    root->addChild(bar);
    struct Case {
        double value;
        double ratio;
    };
    for (Case c : {Case{10, 0}, Case{20, 0.25}, Case{40, 0.75}, Case{99, 1}, Case{-5, 0}}) {
        bar->setValue(c.value);
        EXPECT_DOUBLE_EQ(bar->ratio(), c.ratio) << c.value;
        // The fill is green, the background dark grey: look at both sides of where the fill ends.
        int end = 100 + static_cast<int>(200 * c.ratio);
        if (c.ratio > 0) {
            EXPECT_EQ(test::pixelAt(screen(), end - 2, 110), 0x33CC33u) << c.value;
        }
        if (c.ratio < 1) {
            EXPECT_EQ(test::pixelAt(screen(), end + 2, 110), 0x333333u) << c.value;
        }
    }
}

TEST_F(UiKit, ALabelShowsItsText) {
    auto label = std::make_shared<Label>();
    label->setText("金币 120");
    root->addChild(label);
    EXPECT_EQ(label->text(), "金币 120");
    EXPECT_EQ(label->textField().text(), "金币 120");
}

SDL_Event textEvent(Uint32 type, const char* text) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    else SDL_strlcpy(e.edit.text, text, sizeof(e.edit.text));
    return e;
}

SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

TEST_F(UiKit, ATextInputTakesTypingAndACompositionOnlyWhileFocused) {
    auto input = std::make_shared<TextInput>();
    input->setX(50);
    input->setY(50);
    root->addChild(input);
    int changes = 0;
    auto l = listener([&] { ++changes; });
    input->addEventListener(TextInput::CHANGE, l);
    rt().handleSdlEvent(textEvent(SDL_TEXTINPUT, "lost"));
    EXPECT_EQ(input->text(), "");
    // A tap focuses it.
    gpu->touchBegan(60, 60);
    gpu->touchEnded(60, 60);
    ASSERT_TRUE(input->hasFocus());
    EXPECT_TRUE(SDL_IsTextInputActive());
    rt().handleSdlEvent(textEvent(SDL_TEXTINPUT, "ab"));
    EXPECT_EQ(input->text(), "ab");
    // An input method composes, then commits.
    rt().handleSdlEvent(textEvent(SDL_TEXTEDITING, "ni"));
    EXPECT_EQ(input->text(), "ab");
    EXPECT_EQ(input->compositionText(), "ni");
    EXPECT_EQ(input->textField().text(), "abni");
    rt().handleSdlEvent(key(SDLK_BACKSPACE));  // the composition's, not the text's
    EXPECT_EQ(input->text(), "ab");
    rt().handleSdlEvent(textEvent(SDL_TEXTEDITING, "你"));
    rt().handleSdlEvent(textEvent(SDL_TEXTINPUT, "你"));
    EXPECT_EQ(input->text(), "ab你");
    EXPECT_EQ(input->compositionText(), "");
    rt().handleSdlEvent(key(SDLK_BACKSPACE));
    EXPECT_EQ(input->text(), "ab");
    EXPECT_EQ(changes, 3);
    // Another input takes the focus away.
    auto other = std::make_shared<TextInput>();
    root->addChild(other);
    other->setFocus();
    EXPECT_FALSE(input->hasFocus());
    rt().handleSdlEvent(textEvent(SDL_TEXTINPUT, "x"));
    EXPECT_EQ(input->text(), "ab");
    EXPECT_EQ(other->text(), "x");
    root->removeChild(other);
    EXPECT_EQ(TextInput::focused(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(UiKit, ATextInputDroppedByItsChangeListenerIsNotTouchedAfterwards) {
    auto input = std::make_shared<TextInput>();
    root->addChild(input);
    input->setFocus();
    bool heard = false;
    auto l = listener([&] {
        heard = true;
        root->removeChild(input);
        input.reset();
    });
    input->addEventListener(TextInput::CHANGE, l);
    rt().handleSdlEvent(textEvent(SDL_TEXTEDITING, "ni"));
    rt().handleSdlEvent(textEvent(SDL_TEXTINPUT, "你"));
    EXPECT_TRUE(heard);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(TextInput::focused(), nullptr);
}

TEST_F(UiKit, TheDriverTypesIntoAGpuTextInput) {
    auto input = std::make_shared<TextInput>();
    input->setName("nameInput");
    root->addChild(input);
    std::string longText = "玩家的名字很长很长很长很长很长很长";  // more than one system text event holds
    ASSERT_GT(longText.size(), 31u);
    EXPECT_TRUE(ui().type("nameInput", longText));
    EXPECT_EQ(input->text(), longText);
    EXPECT_FALSE(ui().type("noSuchInput", "x"));
}

}  // namespace
