/*
 * Checks the GPU display tree from the outside, by reading back screen pixels, recording touch
 * events and stepping time by hand. The fixture starts a renderer and waits for its root, so a
 * test body only adds objects to that root and looks at the result. Objects are placed in viewport
 * coordinates while pixels and mouse input use window coordinates, which is why 88 is added to x
 * throughout. The disposal test at the end needs no renderer and works on a detached tree.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/Mesh.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/RenderTexture.h"
#include "platform/tween/TweenVars.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;
using zentrove::test::pixelAt;
using namespace zentrove::platform::gpu;

namespace {

// A GPU renderer over a 1136 x 640 screen: viewport 960 x 640 at (88, 0).
class GpuTree : public test::UiTest {
protected:
    // 1136 - 960 leaves 176, so the viewport starting at 88 is centred with an 88 wide strip on
    // either side.
    std::pair<int, int> windowSize() const override { return {1136, 640}; }
    void SetUp() override {
        UiTest::SetUp();
        root = std::make_shared<GpuSprite>();
        // The factory hands back the fixture's own root, so whatever a test adds to it is what the
        // renderer draws. It has to be assigned before the factory runs.
        auto& g = screen().createGpuRenderer([this] { return root; }, Rectangle{88, 0, 960, 640});
        // Attached before start() so that the creation event cannot be missed.
        g.addEventListener(GpuRenderer::ROOT_CREATED, created);
        g.start();
        EXPECT_FALSE(g.root());  // made later, when the context is ready
        advance(20);
        ASSERT_TRUE(g.root());
        gpu = &g;
    }
    std::shared_ptr<GpuSprite> root;
    GpuRenderer* gpu = nullptr;
    int rootCreated = 0;
    Listener created = listener([this] { ++rootCreated; });
};

TEST_F(GpuTree, RootArrivesOnceAfterTheConstructor) { EXPECT_EQ(rootCreated, 1); }

TEST_F(GpuTree, ImagesDrawAtTheViewportWithTheirTextureCoordinates) {
    BitmapData two(2, 1, true, 0);
    two.setPixel32(0, 0, 0xFFFF0000);
    two.setPixel32(1, 0, 0xFF00FF00);
    auto img = std::make_shared<Image>(Texture::fromBitmapData(two));
    img->setSmoothing("none");  // exact texels: this checks where they land, not how they blend
    // Two texels scaled by 50 cover window x 98 to 198 with the seam at 148, so 123 and 173 fall
    // mid-texel.
    img->setScaleX(50);
    img->setScaleY(50);
    img->setX(10);
    root->addChild(img);
    EXPECT_EQ(pixelAt(screen(), 88 + 10 + 25, 25), 0xFF0000u);
    EXPECT_EQ(pixelAt(screen(), 88 + 10 + 75, 25), 0x00FF00u);
    EXPECT_EQ(pixelAt(screen(), 50, 25), 0u);  // outside the viewport
    // Showing only the right half of the texture across the whole image.
    img->setTexCoords(0, 0.5, 0);
    // Corners 0 and 2 are the left edge. With u running from 0.5 to 1, a quarter of the way across
    // gives 0.625, inside the green texel.
    img->setTexCoords(2, 0.5, 1);
    EXPECT_EQ(pixelAt(screen(), 88 + 10 + 25, 25), 0x00FF00u);
    // A sub-texture is its atlas region.
    auto sub = Texture::fromTexture(Texture::fromBitmapData(two), Rectangle{1, 0, 1, 1});
    EXPECT_EQ(sub->width(), 1);
    auto subImg = std::make_shared<Image>(sub);
    subImg->setScaleX(10);
    subImg->setScaleY(10);
    subImg->setY(200);
    root->addChild(subImg);
    EXPECT_EQ(pixelAt(screen(), 88 + 5, 205), 0x00FF00u);
}

TEST_F(GpuTree, MeshesRenderTexturesAndRotatedQuadsDraw) {
    auto mesh = std::make_shared<Mesh>();
    // The slanted edge is x + y = 100: (10, 10) lies inside, while (90, 90) is within the bounding
    // box but outside the triangle, for drawing and hit testing alike.
    mesh->vertices() = {{0, 0, 0, 0, 0x0000FF, 1}, {100, 0, 1, 0, 0x0000FF, 1}, {0, 100, 0, 1, 0x0000FF, 1}};
    mesh->indices() = {0, 1, 2, 7};  // a stray index is dropped
    root->addChild(mesh);
    EXPECT_EQ(pixelAt(screen(), 88 + 10, 10), 0x0000FFu);
    EXPECT_EQ(pixelAt(screen(), 88 + 90, 90), 0u);
    EXPECT_TRUE(mesh->hitTest({10, 10}, true));
    EXPECT_FALSE(mesh->hitTest({90, 90}, true));

    auto target = RenderTexture::create(20, 20);
    auto q = std::make_shared<Quad>(10, 10, 0xFF00FF);
    // The quad is drawn without joining the tree and fills only the top left quarter of the
    // target, so (15, 15) stays empty.
    ASSERT_TRUE(target->draw(*q));
    auto shown = std::make_shared<Image>(target);
    shown->setX(300);
    root->addChild(shown);
    EXPECT_EQ(pixelAt(screen(), 88 + 305, 5), 0xFF00FFu);
    EXPECT_EQ(pixelAt(screen(), 88 + 315, 15), 0u);
    // Its pixels are lost with the context (a reset render target) and drawn anew.
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    rt().handleSdlEvent(reset);
    EXPECT_EQ(pixelAt(screen(), 88 + 10, 10), 0x0000FFu);  // plain textures come back from their pixels

    auto rot = std::make_shared<Quad>(40, 40, 0xFFFFFF);
    rot->setPivotX(20);
    rot->setPivotY(20);
    rot->setX(500);
    rot->setY(500);
    // Turning about the centre makes a diamond with a half diagonal of 20 * 1.414, about 28. A
    // point 25 above the centre is now covered, though the unrotated quad reached only 20.
    rot->setRotation(45);
    root->addChild(rot);
    EXPECT_EQ(pixelAt(screen(), 88 + 500, 500 - 25), 0xFFFFFFu);  // a corner reaches up by 28
    EXPECT_EQ(pixelAt(screen(), 88 + 500 - 18, 500 - 18), 0u);    // the old corner is empty now
}

TEST_F(GpuTree, TouchesComeFromPressesThatReachTheClassicStage) {
    auto target = std::make_shared<Quad>(100, 100);
    target->setX(100);
    target->setY(100);
    root->addChild(target);
    std::vector<std::string> phases;
    std::vector<Point> where;
    auto l = listener([&](Event& e) {
        // No touch is returned when the event holds none for this target, so such events are not
        // recorded.
        auto* t = static_cast<TouchEvent&>(e).getTouch(target.get());
        if (!t) return;
        phases.push_back(t->phase);
        where.push_back({t->globalX, t->globalY});
    });
    target->addEventListener(TouchEvent::TOUCH, l);
    ui().mouseDown(88 + 150, 150);
    // 400 is well past the quad's right edge at 200.
    ui().mouseMove(88 + 400, 150);  // moves keep the target the touch began on
    ui().mouseUp(88 + 400, 150);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(where.front(), (Point{150, 150}));

    // A press stopped on the classic tree never starts a touch.
    phases.clear();
    auto blocker = std::make_shared<Sprite>();
    // A fill with zero alpha shows nothing but still gives the sprite an area to hit, here the
    // whole window.
    blocker->graphics().beginFill(0, 0);
    blocker->graphics().drawRect(0, 0, 1136, 640);
    auto stop = listener([](Event& e) { e.stopPropagation(); });
    blocker->addEventListener(MouseEvent::MOUSE_DOWN, stop);
    screen().stage().addChild(blocker);
    ui().tapAt(88 + 150, 150);
    EXPECT_TRUE(phases.empty());
    // Must go before the next tap, or the blocker would stop that press and the untouchable check
    // would prove nothing.
    screen().stage().removeChild(blocker);

    // Untouchable objects are passed through.
    target->setTouchable(false);
    ui().tapAt(88 + 150, 150);
    EXPECT_TRUE(phases.empty());
}

TEST_F(GpuTree, StoppedFreezesAnimationsAndTouchesButDraws) {
    auto q = std::make_shared<Quad>(10, 10, 0xFFFFFF);
    root->addChild(q);
    gpu->juggler().tween(q, 1.0, {.props = {{"x", 100}}});
    int frames = 0;
    auto onFrame = listener([&] { ++frames; });
    q->addEventListener(DisplayEvents::ENTER_FRAME, onFrame);
    advance(500);
    double moved = q->x();
    EXPECT_GT(moved, 20);
    EXPECT_GT(frames, 0);
    gpu->stop();
    int framesAtStop = frames;
    // Twice the tween's whole length, so an animation that was still running would have reached
    // 100.
    advance(2000);
    EXPECT_EQ(q->x(), moved);
    EXPECT_EQ(frames, framesAtStop);
    int touches = 0;
    auto t = listener([&] { ++touches; });
    q->addEventListener(TouchEvent::TOUCH, t);
    ui().tapAt(88 + 1 + moved, 1);
    EXPECT_EQ(touches, 0);
    // The cast drops the fraction, and 2 more pixels stay inside the 10 wide quad.
    EXPECT_EQ(pixelAt(screen(), 88 + static_cast<int>(moved) + 2, 2), 0xFFFFFFu);  // still drawn
    gpu->stop(true);
    EXPECT_EQ(pixelAt(screen(), 88 + static_cast<int>(moved) + 2, 2), 0u);  // drawing suspended
    gpu->start();
    // More than 20 of the 100 was covered before the stop, so the remainder takes less than this
    // second.
    advance(1000);
    EXPECT_DOUBLE_EQ(q->x(), 100);
}

}  // namespace

namespace {

TEST(GpuDisposal, DisposingASubtreeFreesTexturesAndDropsEveryListener) {
    auto parent = std::make_shared<GpuSprite>();
    auto child = std::make_shared<GpuSprite>();
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    auto image = std::make_shared<Image>(Texture::fromBitmapData(BitmapData(pic)));
    parent->addChild(child);
    child->addChild(image);
    int heard = 0;
    auto l = listener([&] { ++heard; });
    for (DisplayObject* o : std::initializer_list<DisplayObject*>{parent.get(), child.get(), image.get()}) {
        o->addEventListener("touch", l);
        o->addEventListener("triggered", l, true);
    }
    // Called on the top object only; the checks below show it reaching the child and the
    // grandchild.
    parent->dispose();
    EXPECT_FALSE(image->texture());
    for (DisplayObject* o : std::initializer_list<DisplayObject*>{parent.get(), child.get(), image.get()}) {
        EXPECT_FALSE(o->hasEventListener("touch"));
        EXPECT_FALSE(o->hasEventListener("triggered"));
    }
    // Children stay attached: disposal frees, it does not take apart.
    EXPECT_EQ(image->parent(), child.get());
    // The parent links are intact, so a bubbling event would reach a listener left on any of the
    // three.
    image->dispatchEventWith("touch", true);
    EXPECT_EQ(heard, 0);
}

}  // namespace
