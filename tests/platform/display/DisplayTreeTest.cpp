/*
 * Builds small display trees on a test stage and checks what they announce, which object a point
 * hits and what they draw. Input enters through mouse calls on the screen or as a plain point
 * given to Stage::targetAt, and drawing is read back as pixels of the frame or of picture data.
 * Most scenes are made of filled boxes whose overlaps and colours tell the cases apart. The search
 * by name runs without the fixture, on the same tree built once from classic and once from GPU
 * sprites.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Fonts.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/GpuSprite.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;
using zentrove::test::pixelAt;

namespace {

// The rectangle is drawn from the sprite's own origin, while x and y move the sprite. A point
// inside a box therefore has local coordinates that start at 0,0.
SpritePtr box(const std::string& name, double x, double y, double w, double h, uint32_t rgb = 0xFF0000) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(rgb, 1);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

class DisplayTree : public test::UiTest {};

TEST_F(DisplayTree, AddedToStageReachesEveryDescendantInsideTheAddition) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Shape>();
    inner->addChild(leaf);
    outer->addChild(inner);
    std::vector<std::string> seen;
    auto note = [&](const std::string& who) {
        // The name is captured by value, since the parameter it refers to may be gone when an
        // event arrives; the list is shared by reference.
        return listener([&seen, who](Event& e) { seen.push_back(who + ":" + e.type()); });
    };
    auto l1 = note("outer"), l2 = note("inner"), l3 = note("leaf");
    // Each node gets its own listener, used for both event types, so an entry tells who heard
    // what.
    std::vector<std::pair<DisplayObject*, Listener>> wiring{{outer.get(), l1}, {inner.get(), l2}, {leaf.get(), l3}};
    for (auto& [node, l] : wiring) {
        node->addEventListener(DisplayEvents::ADDED_TO_STAGE, l);
        node->addEventListener(DisplayEvents::REMOVED_FROM_STAGE, l);
    }
    // The subtree was put together before it met the stage, so this one call has to tell all
    // three, container before child, and be done when it returns.
    screen().stage().addChild(outer);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer:addedToStage", "inner:addedToStage", "leaf:addedToStage"}));
    seen.clear();
    // The outer sprite stays on the stage and hears nothing; the removed sprite and its leaf both
    // do.
    outer->removeChild(inner);
    EXPECT_EQ(seen, (std::vector<std::string>{"inner:removedFromStage", "leaf:removedFromStage"}));
    seen.clear();
    auto offStage = std::make_shared<Sprite>();
    offStage->addChild(inner);  // not on a stage: nothing announced
    EXPECT_TRUE(seen.empty());
}

TEST_F(DisplayTree, AChildOutlivingItsContainerHasNoParent) {
    auto child = std::make_shared<Sprite>();
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
        EXPECT_EQ(child->parent(), parent.get());
    }
    // The block's end freed the container, while the test still owns the child. parent() gives a
    // raw pointer, so the container must clear it as it goes or it would point at freed memory.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
}

TEST_F(DisplayTree, AContainerNeverGoesIntoItsOwnSubtree) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    a->addChild(b);
    // Both wrong additions are ignored and change nothing. Accepted, they would close a loop of
    // owning pointers and of parents, which no walk up the tree could leave.
    b->addChild(a);
    a->addChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0);
    // The container has one child, at index 0, so both indexes are out of range and give null.
    EXPECT_EQ(a->removeChildAt(5), nullptr);
    EXPECT_EQ(a->getChildAt(-1), nullptr);
}

TEST_F(DisplayTree, TransformsMapPointsBothWays) {
    auto parent = box("p", 100, 50, 10, 10);
    parent->setScaleX(2);
    parent->setScaleY(2);
    auto child = box("c", 10, 0, 20, 10);
    child->setRotation(90);
    parent->addChild(child);
    screen().stage().addChild(parent);
    // The local point 10,0 turned by 90 degrees is 0,10; the child's position makes it 10,10, the
    // parent's scale 20,20 and the parent's position 120,70.
    Point g = child->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 100 + 2 * 10, 1e-9);
    EXPECT_NEAR(g.y, 50 + 2 * 10, 1e-9);
    // The way back undoes the same steps in reverse order and must give the starting point.
    Point back = child->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // Rotated by 90 degrees the child is 10 wide and 20 high in its parent.
    EXPECT_NEAR(child->width(), 10, 1e-9);
    EXPECT_NEAR(child->height(), 20, 1e-9);
    // A negative scale mirrors but keeps the size positive.
    child->setRotation(0);
    // Mirrored, the drawing covers -20 to 0, still 20 wide. The parent's scale of 2 does not
    // count, as width is measured in the parent's coordinates.
    child->setScaleX(-1);
    EXPECT_NEAR(child->width(), 20, 1e-9);
    child->setWidth(40);
    // 40 over a content width of 20 gives a scale of 2, and the mirroring's sign is kept.
    EXPECT_DOUBLE_EQ(child->scaleX(), -2);
}

TEST_F(DisplayTree, MouseEventsCaptureTargetAndBubble) {
    auto outer = box("outer", 0, 0, 200, 200);
    auto button = box("button", 50, 50, 40, 40);
    outer->addChild(button);
    screen().stage().addChild(outer);
    std::vector<std::string> order;
    auto cap = listener([&](Event& e) { order.push_back("capture:" + e.type()); });
    auto at = listener([&](Event& e) { order.push_back("target:" + e.type()); });
    auto bub = listener([&](Event& e) { order.push_back("bubble:" + e.type()); });
    auto st = listener([&](Event& e) { order.push_back("stage:" + e.type()); });
    // The third argument asks for the capture phase, in which the event passes the container on
    // its way down to the button.
    outer->addEventListener(MouseEvent::MOUSE_DOWN, cap, true);
    button->addEventListener(MouseEvent::MOUSE_DOWN, at);
    outer->addEventListener(MouseEvent::MOUSE_DOWN, bub);
    screen().stage().addEventListener(MouseEvent::MOUSE_DOWN, st);
    // This point lies in the button, which covers 50 to 90 both ways. The container is thus heard
    // twice, before and after the target, and the stage last.
    screen().mouseDown(60, 60);
    EXPECT_EQ(order, (std::vector<std::string>{"capture:mouseDown", "target:mouseDown", "bubble:mouseDown",
                                               "stage:mouseDown"}));
}

TEST_F(DisplayTree, AViewMayLetGoOfItselfAndItsParentFromItsOwnTap) {
    // Only the tree holds the panel and its button; the button's listener
    // takes the panel off the stage, so both would be freed mid-delivery.
    auto panel = box("panel", 0, 0, 200, 200);
    auto button = box("button", 50, 50, 40, 40);
    panel->addChild(button);
    screen().stage().addChild(panel);
    // Weak pointers watch the two sprites without keeping them alive.
    std::weak_ptr<Sprite> weakPanel = panel, weakButton = button;
    int bubbledOnStage = 0;
    auto close = listener([&](Event& e) {
        auto* target = static_cast<DisplayObject*>(e.currentTarget());
        auto* p = target->parent();
        // The removal gets an owning pointer, so the panel lives at least as long as this call,
        // though the tree gives up its own.
        p->parent()->removeChild(p->shared_from_this());
    });
    auto st = listener([&] { ++bubbledOnStage; });
    button->addEventListener(MouseEvent::MOUSE_DOWN, close);
    screen().stage().addEventListener(MouseEvent::MOUSE_DOWN, st);
    // From here on the tree alone owns both sprites, which makes the removal inside the listener
    // the critical case.
    panel.reset();
    button.reset();
    screen().mouseDown(60, 60);
    EXPECT_EQ(bubbledOnStage, 1);  // the path fixed at the start is walked to its end
    // Whatever kept them alive during delivery must have let go by the time mouseDown returns.
    EXPECT_TRUE(weakPanel.expired());
    EXPECT_TRUE(weakButton.expired());
}

TEST_F(DisplayTree, ClickNeedsPressAndReleaseOnTheSameObject) {
    auto a = box("a", 0, 0, 50, 50);
    auto b = box("b", 100, 0, 50, 50);
    screen().stage().addChild(a);
    screen().stage().addChild(b);
    int clicksA = 0, clicksB = 0;
    auto la = listener([&] { ++clicksA; });
    auto lb = listener([&] { ++clicksB; });
    a->addEventListener(MouseEvent::CLICK, la);
    b->addEventListener(MouseEvent::CLICK, lb);
    screen().mouseDown(10, 10);
    // Pressed on one box and released on the other: neither is clicked.
    screen().mouseUp(110, 10);
    EXPECT_EQ(clicksA + clicksB, 0);
    screen().mouseDown(10, 10);
    // The release is 10 pixels from the press but on the same box; the object counts, not the
    // exact point.
    screen().mouseUp(20, 20);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(DisplayTree, TargetsFollowMouseEnabledMouseChildrenAndClipping) {
    auto under = box("under", 0, 0, 100, 100);
    auto over = box("over", 0, 0, 100, 100);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0xFF, 1);
    shape->graphics().drawRect(0, 0, 30, 30);
    over->addChild(shape);
    screen().stage().addChild(under);
    screen().stage().addChild(over);
    Stage& st = screen().stage();
    EXPECT_EQ(st.targetAt(10, 10), over.get());  // a shape hands the press to its container
    over->setMouseEnabled(false);
    EXPECT_EQ(st.targetAt(10, 10), under.get());  // passes through a disabled sprite
    over->setMouseEnabled(true);
    auto inner = box("inner", 0, 0, 20, 20);
    over->addChild(inner);
    EXPECT_EQ(st.targetAt(5, 5), inner.get());
    over->setMouseChildren(false);
    // The inner box is still the one under the point, but its container now takes the press in its
    // place.
    EXPECT_EQ(st.targetAt(5, 5), over.get());
    over->setMouseChildren(true);
    over->setScrollRect(Rectangle{0, 0, 10, 10});
    EXPECT_EQ(st.targetAt(50, 50), under.get());  // outside the scroll rectangle
    over->setScrollRect(std::nullopt);
    auto mask = box("mask", 0, 0, 15, 15);
    screen().stage().addChild(mask);
    // A hidden mask takes no presses itself, yet its area still limits where the masked sprite can
    // be hit.
    mask->setVisible(false);
    over->setMask(mask);
    EXPECT_EQ(st.targetAt(50, 50), under.get());
    EXPECT_EQ(st.targetAt(5, 5), inner.get());
    // A point on no object gives the stage itself, not null.
    EXPECT_EQ(st.targetAt(500, 500), &st);
}

TEST_F(DisplayTree, AnObjectScaledToNothingIsNeverHit) {
    auto under = box("under", 0, 0, 100, 100);
    // At its parent's origin: a squeezed transform must not map every point onto it.
    auto shrunk = box("shrunk", 0, 0, 20, 20);
    auto inner = box("inner", 0, 0, 20, 20);
    shrunk->addChild(inner);
    screen().stage().addChild(under);
    screen().stage().addChild(shrunk);
    Stage& st = screen().stage();
    // These first checks show that the box can be hit at full size, so the misses below come from
    // the scale.
    EXPECT_EQ(st.targetAt(5, 5), inner.get());
    EXPECT_EQ(st.targetAt(50, 50), under.get());
    // One axis at 0 is enough to flatten the object: its transform then has no inverse, and a
    // global point cannot be turned into a local one.
    for (auto [sx, sy] : {std::pair{0.0, 0.0}, std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
        shrunk->setScaleX(sx);
        shrunk->setScaleY(sy);
        // Includes 0,0, the very point onto which the object shrinks.
        for (auto [x, y] : {std::pair{5.0, 5.0}, std::pair{0.0, 0.0}, std::pair{50.0, 50.0}, std::pair{90.0, 10.0}})
            EXPECT_EQ(st.targetAt(x, y), under.get()) << sx << "x" << sy << " at " << x << "," << y;
        // Nested inside another sprite, the same.
        under->addChild(shrunk);
        EXPECT_EQ(st.targetAt(50, 50), under.get()) << "nested, " << sx << "x" << sy;
        // Adding it to the stage again takes it out of the other sprite and puts it back on top
        // for the next pair of scales.
        screen().stage().addChild(shrunk);
    }
    // The way back to full size must work too: a scale of 0 may not lose anything for good.
    shrunk->setScaleX(1);
    shrunk->setScaleY(1);
    EXPECT_EQ(st.targetAt(5, 5), inner.get());
}

TEST_F(DisplayTree, RectanglesDrawWithAlphaAndClipToScrollRects) {
    auto red = box("red", 10, 10, 100, 100, 0xFF0000);
    screen().stage().addChild(red);
    EXPECT_EQ(pixelAt(screen(), 50, 50), 0xFF0000u);
    EXPECT_EQ(pixelAt(screen(), 5, 5), 0x000000u);
    red->setAlpha(0.5);
    uint32_t half = pixelAt(screen(), 50, 50);
    // Half of 255 over black is 127.5; the tolerance leaves room for rounding in the blend.
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 128, 2);
    red->setAlpha(1);
    // Scrolled by 50: the part from 50 on shows at the object's origin, clipped to 20 x 20.
    red->setScrollRect(Rectangle{50, 50, 20, 20});
    // The first drawing ended at 100, so a new one is made that fills the scrolled part from 50
    // on.
    red->graphics().clear();
    red->graphics().beginFill(0x00FF00, 1);
    red->graphics().drawRect(50, 50, 100, 100);
    // The box stands at 10,10, so screen point 15,15 is 5 into the view and shows local 55,55,
    // which is green.
    EXPECT_EQ(pixelAt(screen(), 15, 15), 0x00FF00u);
    // Local 75,75 was drawn as well, but the view ends at 70.
    EXPECT_EQ(pixelAt(screen(), 35, 35), 0x000000u);
}

TEST_F(DisplayTree, AMaskClipsWhatItMasksAndIsNotDrawnItself) {
    // As a scrolled list has them: the content, then its mask above it as a sibling.
    auto holder = box("holder", 0, 0, 1, 1, 0x000000);
    auto content = box("content", 10, 10, 100, 40, 0x00FF00);
    auto mask = box("mask", 10, 10, 60, 40, 0x0000FF);
    holder->addChild(content);
    holder->addChild(mask);
    screen().stage().addChild(holder);
    EXPECT_EQ(pixelAt(screen(), 30, 30), 0x0000FFu) << "not yet a mask: drawn like any box";
    content->setMask(mask);
    // The mask lies above the content, yet green shows: a mask stops being drawn as soon as it
    // serves as one.
    EXPECT_EQ(pixelAt(screen(), 30, 30), 0x00FF00u);
    // The content reaches to 110 and the mask to 70, so x = 90 is cut away.
    EXPECT_EQ(pixelAt(screen(), 90, 30), 0x000000u) << "clipped to the mask";
    EXPECT_TRUE(mask->isMask());
    // Taking the mask off makes it an ordinary box again, blue above the green.
    content->setMask(nullptr);
    EXPECT_FALSE(mask->isMask());
    EXPECT_EQ(pixelAt(screen(), 30, 30), 0x0000FFu);
    // A masked object that goes releases its mask to be drawn again.
    content->setMask(mask);
    holder->removeChild(content.get());
    // Drops the last reference the test holds. The destroyed content must clear the mask's mark,
    // or the box would stay undrawn with nothing left to mask.
    content.reset();
    EXPECT_FALSE(mask->isMask());
}

TEST_F(DisplayTree, ATextGivenANewColourIsDrawnInIt) {
    auto tf = std::make_shared<TextField>();
    tf->setSize(40);
    tf->setTextColor(0xFFFFFF);
    tf->setWidth(200);
    tf->setHeight(60);
    tf->setText("WWWW");
    screen().stage().addChild(tf);
    // The pixels of the text's area that are mostly red, and those that are white.
    auto count = [&](bool red) {
        // Draws anew for each count, so the surface read next shows the colour just set.
        screen().renderFrame();
        SDL_Surface* frame = screen().readFrame();
        int n = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 200; ++x) {
                const uint32_t p =
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch)[x];
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
                // Glyph edges blend into the background, so loose bounds are used: strong red with
                // little green is red, strong in both is white.
                n += red ? (r > 160 && g < 60) : (r > 160 && g > 160);
            }
        }
        SDL_FreeSurface(frame);
        return n;
    };
    // Proves first that white text is drawn; without this, finding no white at the end would show
    // nothing.
    ASSERT_GT(count(false), 50);
    tf->setTextColor(0xFF0000);
    EXPECT_GT(count(true), 50);
    // No white may remain, as it would if the text drawn earlier were used again after the change
    // of colour.
    EXPECT_EQ(count(false), 0);
}

TEST_F(DisplayTree, GreyFilterDrawsAGreyCopy) {
    auto s = box("s", 0, 0, 20, 20, 0xFF0000);
    screen().stage().addChild(s);
    // Four rows of five factors, for red, green, blue and alpha. The first three rows are alike,
    // so each channel gets the same weighted sum, while the alpha row leaves alpha as it was.
    s->setFilters({ColorMatrixFilter(
        {0.3086, 0.694, 0.082, 0, 0, 0.3086, 0.694, 0.082, 0, 0, 0.3086, 0.694, 0.082, 0, 0, 0, 0, 0, 1, 0})});
    uint32_t p = pixelAt(screen(), 10, 10);
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    EXPECT_NEAR(r, 79, 2);  // 0.3086 * 255
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    // The grey copy is kept while nothing changes, and made again when the drawing does.
    EXPECT_EQ(pixelAt(screen(), 10, 10), p);
    s->graphics().clear();
    s->graphics().beginFill(0x00FF00, 1);
    s->graphics().drawRect(0, 0, 20, 20);
    uint32_t green = pixelAt(screen(), 10, 10);
    EXPECT_NEAR(static_cast<int>(green & 0xFF), 177, 2);  // 0.694 * 255
    // Moving the sprite must take the grey picture along: the same colour at the new place and
    // nothing left at the old one.
    s->setX(100);
    EXPECT_EQ(pixelAt(screen(), 110, 10), green);
    EXPECT_EQ(pixelAt(screen(), 10, 10), 0u);
}

TEST_F(DisplayTree, TextFieldMeasuresWrapsAndAutoSizes) {
    auto tf = std::make_shared<TextField>();
    tf->setSize(20);
    tf->setTextColor(0xFFFFFF);
    tf->setText("");
    // Empty text has no height at all, not the height of one empty line.
    EXPECT_EQ(tf->textHeight(), 0);
    tf->setText("Hello 你好");
    double oneLine = tf->textHeight();
    EXPECT_GT(oneLine, 15);
    EXPECT_GT(tf->textWidth(), 40);
    tf->setAutoSize("left");
    // The field is 4 pixels wider in all than its text.
    EXPECT_NEAR(tf->width(), tf->textWidth() + 4, 1e-9);
    // Automatic sizing is switched off first, so that the width set below stays and forces the
    // text to wrap.
    tf->setAutoSize("none");
    tf->setWordWrap(true);
    tf->setWidth(60);
    tf->setText("one two three four five six");
    EXPECT_GT(tf->numLines(), 2);
    // More than two lines must be higher than two single ones.
    EXPECT_GT(tf->textHeight(), 2 * oneLine);
    screen().stage().addChild(tf);
    screen().renderFrame();
    // Measuring alone would not show that wrapped text is drawn, so pixels that are not black are
    // counted; the mask leaves the top byte out.
    SDL_Surface* s = screen().readFrame();
    int lit = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 60; ++x)
            if (reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF) ++lit;
    SDL_FreeSurface(s);
    EXPECT_GT(lit, 50);
}

TEST_F(DisplayTree, AFontFileThatWillNotOpenDrawsNoText) {
    // Registering a path that cannot be opened is no error here; it shows later as a width of 0
    // and missing glyphs.
    Fonts::registerFont("broken", (appDir() / "no-such-font.ttf").string());
    auto tf = std::make_shared<TextField>();
    tf->setFont("broken");
    tf->setText("still here");
    EXPECT_EQ(tf->textWidth(), 0);
    EXPECT_FALSE(Fonts::hasGlyphs("broken", "a"));
    screen().stage().addChild(tf);
    // Drawing a field whose font never opened must pass quietly.
    screen().renderFrame();
    tf->setFont("another");  // an unknown name takes the default font
    EXPECT_GT(tf->textWidth(), 0);
}

TEST_F(DisplayTree, PictureDataTakesADrawingUnderAMatrix) {
    auto s = box("s", 300, 300, 10, 10, 0x0000FF);
    BitmapData data(40, 40, true, 0);
    ASSERT_TRUE(data.draw(*s, Matrix::translation(5, 5)));  // its own position is not applied
    // The 10 x 10 box drawn at 5,5 covers 5 to 15, so 7,7 is blue with full alpha and 20,20 stays
    // transparent.
    EXPECT_EQ(data.getPixel32(7, 7), 0xFF0000FFu);
    EXPECT_EQ(data.getPixel32(20, 20) >> 24, 0u);
    // Opaque picture data keeps its white where nothing is drawn.
    BitmapData opaque(40, 40, false, 0xFFFFFFFF);
    ASSERT_TRUE(opaque.draw(*s));
    // With no matrix the box covers 0 to 10 despite its position of 300,300, so 30,30 keeps the
    // white fill.
    EXPECT_EQ(opaque.getPixel32(30, 30), 0xFFFFFFFFu);
    EXPECT_EQ(opaque.getPixel32(2, 2), 0xFF0000FFu);
    // Shown by a bitmap.
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, false, 0xFF00FF00));
    bmp->setX(200);
    screen().stage().addChild(bmp);
    EXPECT_EQ(pixelAt(screen(), 201, 1), 0x00FF00u);
    EXPECT_FALSE(BitmapData::decode("not a picture"));
}

// root: panel [inner [deep], twice], twice, other [deep, onlyHere]; each node keyed by its path.
std::map<std::string, DisplayObjectPtr> namedTree(const std::function<ContainerPtr()>& make) {
    // The map shares ownership of the nodes, so a test can look up the expected one by path while
    // the tree stays alive.
    std::map<std::string, DisplayObjectPtr> at;
    auto node = [&](const std::string& path, const std::string& parent) {
        auto n = make();
        // The part after the last slash is the name. For "root" rfind finds none, and npos + 1
        // wraps to 0, which keeps the whole path.
        n->setName(path.substr(path.rfind('/') + 1));
        // A parent must be made before its children, since at() throws for an unknown path.
        // Children stand in the order of the calls.
        if (!parent.empty()) std::static_pointer_cast<DisplayObjectContainer>(at.at(parent))->addChild(n);
        at[path] = n;
    };
    node("root", "");
    // This order is what the search cases rest on: the panel's subtree comes before its sibling
    // "twice" and before "other".
    for (const char* p : {"root/panel", "root/twice", "root/other"}) node(p, "root");
    node("root/panel/inner", "root/panel");
    node("root/panel/inner/deep", "root/panel/inner");
    node("root/panel/twice", "root/panel");
    node("root/other/deep", "root/other");
    node("root/other/onlyHere", "root/other");
    return at;
}

TEST(FindDescendant, AChildWinsElseTheChildrensSubtreesInOrderOnBothTrees) {
    const struct {
        const char* name;
        const char* found;  // "" for none
    } cases[] = {
        {"twice", "root/twice"},            // a child of root beats a namesake in an earlier child's subtree
        {"deep", "root/panel/inner/deep"},  // an earlier subtree beats a later one, however deep
        {"onlyHere", "root/other/onlyHere"},
        {"root", ""},  // root itself is not matched
        {"missing", ""},
    };
    // Each entry makes an empty container of its kind, so both kinds get the same tree and the
    // same cases.
    const std::pair<const char*, std::function<ContainerPtr()>> trees[] = {
        {"classic", [] { return std::make_shared<Sprite>(); }},
        {"gpu", [] { return std::make_shared<gpu::GpuSprite>(); }},
    };
    for (const auto& [tree, make] : trees) {
        auto at = namedTree(make);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(tree) + " " + c.name);
            // The expected node is given by its full path while the search gets the bare name, so
            // the check tells which of two namesakes was found.
            const DisplayObjectPtr expected = *c.found ? at.at(c.found) : nullptr;
            EXPECT_EQ(findDescendant(at.at("root"), c.name), expected);
            // The same search through a raw pointer has to agree with the one through a shared
            // pointer.
            EXPECT_EQ(findDescendant(at.at("root").get(), c.name), expected);
        }
    }
    // A shape can hold no children and a null root has none; both give null.
    EXPECT_EQ(findDescendant(std::make_shared<Shape>(), "any"), nullptr) << "no container";
    EXPECT_EQ(findDescendant(DisplayObjectPtr(), "any"), nullptr);
}

}  // namespace
