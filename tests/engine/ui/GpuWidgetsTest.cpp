/*
 * Tests the GPU widgets by their state and by the pixels they draw: buttons, the gauge, the
 * triangle fan, the perspective image and the frame watches on clips. The GpuWidgets fixture
 * starts a renderer over an empty root sprite, so a test can add a widget to root, send touches or
 * time through gpu and read colours back from the screen. Checks of plain numbers do without the
 * tree. The last test has its own fixture and boots the engine instead, because it looks at the
 * components that the engine start registers for bundles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CToolReel.h"
#include "engine/ui/func/CToolGpuReel.h"
#include "engine/ui/gpu/BundleButton.h"
#include "engine/ui/gpu/Gauge.h"
#include "engine/ui/gpu/QEL3DImage.h"
#include "engine/ui/gpu/QELButton.h"
#include "engine/ui/gpu/QELTriangleFan.h"
#include "platform/display/BitmapData.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "support/GpuBundleFiles.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;
using platform::gpu::GpuRenderer;

namespace {

// The colour is given with its alpha, 0xFFFF8000 for instance, while the pixels read back from the
// screen are compared without it, as 0xFF8000.
std::shared_ptr<Texture> solid(int w, int h, uint32_t argb) {
    BitmapData b(w, h, true, argb);
    return Texture::fromBitmapData(b);
}

class GpuWidgets : public test::UiTest {
protected:
    // The renderer gets its root through the callback, so root has to exist before the start, and
    // time must pass before the renderer is asked for it. A failed assertion here keeps the test
    // body from running, so no test meets a null gpu.
    void SetUp() override {
        UiTest::SetUp();
        root = std::make_shared<gpu::GpuSprite>();
        auto& g = screen().createGpuRenderer([this] { return root; }, Rectangle{0, 0, 960, 640});
        g.start();
        advance(20);
        ASSERT_TRUE(g.root());
        gpu = &g;
    }
    std::shared_ptr<gpu::GpuSprite> root;
    GpuRenderer* gpu = nullptr;
};

TEST_F(GpuWidgets, APressedBundleButtonShowsItsSkinSmallerInAnUnchangedFrame) {
    auto skin = std::make_shared<gpu::Quad>(60, 40);
    auto button = std::make_shared<BundleButton>(skin, "ignored", "ignored");
    button->setX(100);
    button->setY(100);
    root->addChild(button);
    EXPECT_EQ(button->width(), 60);
    // The touch is at the button's middle, 100 + 30 and 100 + 20. The skin shrinks to 0.9 of its
    // size, 60 to 54 and 40 to 36, and half of what is lost on each axis, 3 and 2, becomes its
    // offset.
    gpu->touchBegan(130, 120);
    EXPECT_DOUBLE_EQ(skin->width(), 54);
    EXPECT_DOUBLE_EQ(skin->height(), 36);
    EXPECT_DOUBLE_EQ(button->width(), 60);
    EXPECT_DOUBLE_EQ(button->height(), 40);
    EXPECT_DOUBLE_EQ(skin->x(), 3);  // centred in the frame
    EXPECT_DOUBLE_EQ(skin->y(), 2);
    gpu->touchEnded(130, 120);
    EXPECT_DOUBLE_EQ(skin->width(), 60);
    EXPECT_DOUBLE_EQ(button->width(), 60);
    EXPECT_DOUBLE_EQ(button->height(), 40);
    EXPECT_DOUBLE_EQ(skin->x(), 0);
}

TEST_F(GpuWidgets, AScaledButtonKeepsItsFrameWhilePressed) {
    // Placed at twice its size, as a bundle placing may scale it.
    auto skin = std::make_shared<gpu::Quad>(60, 40);
    auto button = std::make_shared<BundleButton>(skin);
    button->setScaleX(2);
    button->setScaleY(2);
    root->addChild(button);
    EXPECT_DOUBLE_EQ(button->width(), 120);
    gpu->touchBegan(60, 40);
    EXPECT_DOUBLE_EQ(button->width(), 120);
    EXPECT_DOUBLE_EQ(button->height(), 80);
    // The skin's width is measured inside the button, so the button's scale of 2 does not enter:
    // 54 here stands for 108 on the screen, within a frame that stays 120.
    EXPECT_DOUBLE_EQ(skin->width(), 54);
    gpu->touchEnded(60, 40);
    EXPECT_DOUBLE_EQ(button->width(), 120);
    EXPECT_DOUBLE_EQ(button->height(), 80);
    EXPECT_DOUBLE_EQ(skin->width(), 60);
}

TEST_F(GpuWidgets, AButtonThatKeepsItsScaleWhenDownDoesNotChange) {
    auto skin = std::make_shared<gpu::Quad>(60, 40);
    auto button = std::make_shared<BundleButton>(skin);
    button->setScaleWhenDown(1);
    root->addChild(button);
    gpu->touchBegan(30, 20);
    EXPECT_EQ(skin->scaleX(), 1);
    EXPECT_EQ(skin->width(), 60);
    // Shows that the touch did reach the button, so the unchanged skin comes from the scale of 1
    // and not from a missed press.
    EXPECT_EQ(button->currentState(), platform::ui::Button::STATE_DOWN);
}

TEST_F(GpuWidgets, ASmallButtonStillTakesTouchesOverNinetyByNinety) {
    auto button = std::make_shared<QELButton>();
    button->setDefaultIcon(std::make_shared<gpu::Quad>(30, 30));
    button->setX(300);
    button->setY(300);
    root->addChild(button);
    EXPECT_EQ(button->minTouchWidth(), 90);
    EXPECT_EQ(button->minTouchHeight(), 90);
    Rectangle area = button->touchArea();
    // The 30-pixel icon is widened to 90 by (90 - 30) / 2 = 30 on each side. With the button at
    // 300 the area runs from 270 to 360 on the stage: 272 and 358 lie just inside, 265 outside.
    EXPECT_EQ(area, (Rectangle{-30, -30, 90, 90}));
    int taps = 0;
    auto l = listener([&] { ++taps; });
    button->addEventListener(platform::ui::Button::TRIGGERED, l);
    gpu->touchBegan(272, 272);
    gpu->touchEnded(272, 272);
    gpu->touchBegan(358, 358);
    gpu->touchEnded(358, 358);
    EXPECT_EQ(taps, 2);
    gpu->touchBegan(265, 315);
    gpu->touchEnded(265, 315);
    EXPECT_EQ(taps, 2);
    // A screen may lower it afterwards.
    button->setMinTouchWidth(60);
    button->setMinTouchHeight(60);
    // With a minimum of 60 the margin is only 15, so the area starts at 285 and the tap at 272,
    // which counted before, now misses.
    gpu->touchBegan(272, 272);
    gpu->touchEnded(272, 272);
    EXPECT_EQ(taps, 2);
}

TEST_F(GpuWidgets, ADisabledBundleButtonShowsItsSkinAtFullSizeFromTheCorner) {
    auto skin = std::make_shared<gpu::Quad>(60, 40);
    auto button = std::make_shared<BundleButton>(skin);
    root->addChild(button);
    // Scale and pivot are put out of order first, as an interrupted press might leave them, so
    // that the checks prove that disabling sets them back.
    skin->setScaleX(0.5);
    skin->setPivotX(7);
    skin->setPivotY(3);
    button->setIsEnabled(false);
    EXPECT_EQ(button->currentIcon(), skin);
    EXPECT_EQ(skin->scaleX(), 1);
    EXPECT_EQ(skin->pivotX(), 0);
    EXPECT_EQ(skin->pivotY(), 0);
}

// Wraps a child in a sprite, the form in which initialization() of the gauge and the fan takes its
// content.
std::shared_ptr<gpu::GpuSprite> contentOf(const DisplayObjectPtr& child) {
    auto c = std::make_shared<gpu::GpuSprite>();
    c->addChild(child);
    return c;
}

// The gauge scales itself by the ratio and moves the right-hand texture coordinates by the same
// ratio, so the two cancel out and the picture is cut off instead of squeezed. At 0.25 a 200-pixel
// bar is 50 wide and shows texture from 0 to 0.25. Corners 0 and 2 are the left ones and must stay
// at 0.
TEST_F(GpuWidgets, AGaugeShowsTheLeftShareOfItsBarUnsqueezed) {
    auto bar = std::make_shared<gpu::Image>(solid(200, 10, 0xFF00FF00));
    Gauge gauge;
    gauge.initialization(contentOf(bar));
    EXPECT_EQ(bar->parent(), &gauge);
    gauge.setRatio(0.25);
    EXPECT_DOUBLE_EQ(gauge.width(), 50);
    EXPECT_EQ(gauge.scaleX(), 0.25);
    EXPECT_EQ(bar->getTexCoords(0), (Point{0, 0}));
    EXPECT_EQ(bar->getTexCoords(1), (Point{0.25, 0}));
    EXPECT_EQ(bar->getTexCoords(2), (Point{0, 1}));
    EXPECT_EQ(bar->getTexCoords(3), (Point{0.25, 1}));
    EXPECT_EQ(gauge.editableProperties(), (Json{{"ratio", 0.25}}));
    gauge.setRatio(1.5);
    EXPECT_EQ(gauge.ratio(), 1);
    EXPECT_DOUBLE_EQ(gauge.width(), 200);
    EXPECT_EQ(bar->getTexCoords(3), (Point{1, 1}));
    // Ratios are limited to 0 to 1, so -1 is held as 0. That makes the setRatio(0) further down a
    // repeated value.
    gauge.setRatio(-1);
    EXPECT_EQ(gauge.scaleX(), 0);
    // The same value again changes nothing, not even a scale set meanwhile.
    gauge.setScaleX(0.7);
    gauge.setRatio(0);
    EXPECT_EQ(gauge.scaleX(), 0.7);
    gauge.setEditableProperties({{"ratio", 0.5}});
    EXPECT_EQ(gauge.ratio(), 0.5);
    EXPECT_EQ(gauge.scaleX(), 0.5);
}

TEST_F(GpuWidgets, TheTriangleFanTakesItsPointsOverTheTexture) {
    QELTriangleFan fan;
    fan.setPointList("0,0,100,0,100,50");
    EXPECT_TRUE(fan.vertices().empty());  // kept until a texture comes
    fan.initialization(contentOf(std::make_shared<gpu::Image>(solid(200, 100, 0xFFFF0000))));
    ASSERT_TRUE(fan.texture());
    ASSERT_EQ(fan.vertices().size(), 3u);
    // Each row is x, y, u, v. A point's coordinates are its place divided by the texture's size of
    // 200 x 100, so 100, 50 gives 0.5, 0.5.
    const double expect[3][4] = {{0, 0, 0, 0}, {100, 0, 0.5, 0}, {100, 50, 0.5, 0.5}};
    for (int i = 0; i < 3; ++i) {
        const auto& v = fan.vertices()[i];
        EXPECT_EQ(v.x, expect[i][0]);
        EXPECT_EQ(v.y, expect[i][1]);
        EXPECT_EQ(v.u, expect[i][2]);
        EXPECT_EQ(v.v, expect[i][3]);
    }
    EXPECT_EQ(fan.indices(), (std::vector<int>{0, 1, 2}));
    // Words and numbers beyond range count as 0.
    fan.setPointList("nan,inf,x,1e999");
    // Four entries make two points: an unreadable entry still takes its place in the list as 0, so
    // the numbers after it keep their axes.
    ASSERT_EQ(fan.vertices().size(), 2u);
    for (const auto& v : fan.vertices()) {
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
    }
    // Numbers are taken in pairs, so the odd third one is dropped. The one point left cannot make
    // a triangle, hence no indices.
    fan.setPointList("0,0,100");
    ASSERT_EQ(fan.vertices().size(), 1u);
    EXPECT_TRUE(fan.indices().empty());
    fan.setEditableProperties({{"pointList", ""}});
    ASSERT_EQ(fan.vertices().size(), 4u);
    EXPECT_EQ(fan.vertices()[2].x, 200);
    EXPECT_EQ(fan.vertices()[2].u, 1);
    // Each triangle starts at point 0, so four corners need two triangles that share the edge from
    // 0 to 2.
    EXPECT_EQ(fan.indices(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(fan.editableProperties(), (Json{{"pointList", ""}}));

    // A region of an atlas: coordinates over the atlas's size.
    auto atlas = solid(400, 200, 0xFF0000FF);
    fan.setTexture(Texture::fromTexture(atlas, {100, 50, 100, 50}));
    fan.setPointList("0,0,100,50,0,50");
    // The point 100, 50 is divided by the atlas's 400 x 200, not by the region's 100 x 50, which
    // gives 0.25 on both axes. The region's own offset is not part of these coordinates; with it u
    // would be 0.5.
    EXPECT_EQ(fan.vertices()[1].u, 0.25);
    EXPECT_EQ(fan.vertices()[1].v, 0.25);
    fan.setPointList("");
    EXPECT_EQ(fan.vertices()[2].u, 0.25);
    EXPECT_EQ(fan.vertices()[2].x, 100);
}

TEST_F(GpuWidgets, AFanOnAnAtlasRegionDrawsThatRegionsOwnPixels) {
    // A 400 x 100 atlas: red | green | blue | yellow, 100 pixels each.
    BitmapData pixels(400, 100, true, 0xFFFF0000);
    pixels.fillRect({100, 0, 100, 100}, 0xFF00FF00);
    pixels.fillRect({200, 0, 100, 100}, 0xFF0000FF);
    pixels.fillRect({300, 0, 100, 100}, 0xFFFFFF00);
    auto atlas = Texture::fromBitmapData(pixels);
    auto fan = std::make_shared<QELTriangleFan>();
    fan->setX(100);
    fan->setY(100);
    root->addChild(fan);
    // The atlas's left half: the whole rectangle shows red then green.
    fan->setTexture(Texture::fromTexture(atlas, {0, 0, 200, 100}));
    EXPECT_EQ(test::pixelAt(screen(), 150, 150), 0xFF0000u);
    EXPECT_EQ(test::pixelAt(screen(), 250, 150), 0x00FF00u);
    // A region further in: its points are its own pixels, from its top-left corner.
    fan->setTexture(Texture::fromTexture(atlas, {200, 0, 200, 100}));
    fan->setPointList("0,0,200,0,200,100,0,100");
    // Stage x 150 is 50 pixels into the fan and so atlas column 250, which is blue; x 250 is
    // column 350, yellow. If the region's offset of 200 were lost, red and green would show
    // instead.
    EXPECT_EQ(test::pixelAt(screen(), 150, 150), 0x0000FFu);
    EXPECT_EQ(test::pixelAt(screen(), 250, 150), 0xFFFF00u);
    // Without a texture it shows nothing, its points kept.
    fan->setTexture(nullptr);
    EXPECT_EQ(test::pixelAt(screen(), 150, 150), 0u);
    EXPECT_EQ(fan->pointList(), "0,0,200,0,200,100,0,100");
}

TEST_F(GpuWidgets, TheFanGlowsFromItsLayoutBlur) {
    QELTriangleFan fan;
    fan.setFilterAlpha(0.5);
    // An alpha alone makes no filter. Only once a blur has been given does setFilterAlpha()
    // produce one: a glow with its own colour that takes over the blur's width.
    EXPECT_FALSE(fan.filter());
    gpu::GpuBundleFilter blur;
    blur.type = "blur";
    blur.blurX = 4;
    fan.setBundleFilter(blur);
    fan.setFilterAlpha(0.8);
    ASSERT_TRUE(fan.filter());
    EXPECT_EQ(fan.filter()->type, "glow");
    EXPECT_EQ(fan.filter()->color, 0xFFCC00u);
    EXPECT_EQ(fan.filter()->alpha, 0.8);
    EXPECT_EQ(fan.filter()->blurX, 4);
}

TEST_F(GpuWidgets, TheFansGlowIsDrawnAroundItInItsColour) {
    auto fan = std::make_shared<QELTriangleFan>();
    fan->setTexture(solid(100, 100, 0xFF0000FF));
    fan->setX(100);
    fan->setY(100);
    root->addChild(fan);
    gpu::GpuBundleFilter blur;
    blur.type = "blur";
    blur.blurX = blur.blurY = 8;
    fan->setBundleFilter(blur);
    fan->setFilterAlpha(0);
    EXPECT_EQ(test::pixelAt(screen(), 98, 150), 0u);  // an unseen glow
    fan->setFilterAlpha(1);
    // Two pixels left of the fan's edge, so only the glow can colour it. The fan is blue and the
    // glow has no blue, so a blue part of 0 shows that this is the glow and not the picture
    // smeared outwards.
    uint32_t beside = test::pixelAt(screen(), 98, 150);
    EXPECT_GT((beside >> 16) & 0xFF, 60u);  // 0xFFCC00, fading out
    EXPECT_GT((beside >> 8) & 0xFF, 45u);
    EXPECT_EQ(beside & 0xFF, 0u);
    EXPECT_EQ(test::pixelAt(screen(), 150, 150), 0x0000FFu);  // the fan itself on top
}

TEST_F(GpuWidgets, ThePerspectiveImageCoversItsPictureUnturnedAndNothingEdgeOn) {
    auto tex = solid(192, 209, 0xFFFF8000);
    auto img = std::make_shared<QEL3DImage>(tex, false, 96, 104.5);
    const auto& c = img->corners();
    // Corners are measured from the image's centre in halves of the 960 x 640 stage, with y
    // pointing up: x is -96 / 480 = -0.2 and y is 104.5 / 320. They run top left, bottom left,
    // bottom right, top right, as the texture coordinates show.
    EXPECT_DOUBLE_EQ(c[0].x, -0.2);
    EXPECT_DOUBLE_EQ(c[0].y, 104.5 / 320);
    EXPECT_DOUBLE_EQ(c[2].x, -0.2 + 192.0 / 480);
    EXPECT_DOUBLE_EQ(c[2].y, 104.5 / 320 - 209.0 / 320);
    EXPECT_EQ(c[1].u, 0);
    EXPECT_EQ(c[1].v, 1);
    EXPECT_EQ(c[3].u, 1);
    EXPECT_EQ(c[3].v, 0);
    img->setX(100);
    img->setY(50);
    Rectangle shown = img->shownBounds();
    EXPECT_NEAR(shown.x, 100, 1e-9);
    EXPECT_NEAR(shown.y, 50, 1e-9);
    EXPECT_NEAR(shown.width, 192, 1e-9);
    EXPECT_NEAR(shown.height, 209, 1e-9);
    // The image reports no bounds of its own to its containers although it is drawn; where it
    // really appears has to be asked of shownBounds().
    EXPECT_TRUE(img->localBounds().isEmpty());

    // Its containers' transformation is not applied.
    auto holder = std::make_shared<gpu::GpuSprite>();
    holder->setX(300);
    holder->setScaleX(2);
    holder->addChild(img);
    root->addChild(holder);
    // If the holder counted, the picture would start at 300 + 2 * 100 = 500 and this place would
    // be empty. The two checks after it lie just outside the picture's real span, 100 to 292.
    EXPECT_EQ(test::pixelAt(screen(), 196, 154), 0xFF8000u);
    EXPECT_EQ(test::pixelAt(screen(), 98, 154), 0u);
    EXPECT_EQ(test::pixelAt(screen(), 294, 154), 0u);

    // Edge-on the picture has no width, so both the bounds and the drawn pixels must vanish.
    img->setRotationY(90);
    EXPECT_TRUE(img->shownBounds().isEmpty());
    EXPECT_EQ(test::pixelAt(screen(), 196, 154), 0u);

    // Half turned: narrower, about its centre, still there.
    img->setRotationY(45);
    Rectangle half = img->shownBounds();
    // Without perspective the width would be 192 * cos 45° = about 136. Perspective enlarges the
    // nearer half, so width and centre are only checked within wide limits.
    EXPECT_LT(half.width, 192);
    EXPECT_GT(half.width, 100);
    EXPECT_NEAR(half.x + half.width / 2, 196, 20);
    EXPECT_EQ(test::pixelAt(screen(), 196, 154), 0xFF8000u);
}

TEST_F(GpuWidgets, APerspectiveImageLyingFlatShowsEveryPixelOfItsPictureWithoutSeams) {
    // At fractional places and of sizes whose mesh cells end between pixels:
    // a mesh of triangles may leave lines of the background between its cells.
    struct Case {
        int w, h;
        double x, y;
    };
    for (const auto& c : {Case{192, 208, 100, 50}, Case{192, 208, 100.4, 50.6}, Case{192, 208, 120.25, 60.75},
                          Case{291, 437, 24, 80}}) {
        // The images of all cases have the same colour, so one left over from the case before
        // could fill the holes that this test looks for.
        root->removeChildren();
        auto img = std::make_shared<QEL3DImage>(solid(c.w, c.h, 0xFFFF8000));
        img->setX(c.x);
        img->setY(c.y);
        root->addChild(img);
        const Rectangle shown = img->shownBounds();
        // Inside the picture, clear of its edges.
        const int left = static_cast<int>(shown.x) + 2, top = static_cast<int>(shown.y) + 2;
        // Two pixels are left off at each edge, where a fractional place may blend the picture
        // with the background. The height is also limited so that no row beyond 636 of the 640 is
        // read.
        const int w = static_cast<int>(shown.width) - 4, h = std::min(static_cast<int>(shown.height) - 4, 636 - top);
        const test::FramePixels frame(screen());
        const int holes = frame.count(left, top, w, h, [](uint32_t p) { return p != 0xFF8000u; });
        EXPECT_EQ(holes, 0) << c.w << " x " << c.h << " at " << c.x << ", " << c.y;
    }
}

TEST_F(GpuWidgets, ThePerspectiveImageOfAnAtlasRegionShowsTheWholeAtlas) {
    // The quad is as large as the atlas and its coordinates span all of it.
    BitmapData pixels(200, 100, true, 0xFFFF0000);
    pixels.fillRect({100, 0, 100, 100}, 0xFF00FF00);
    auto atlas = Texture::fromBitmapData(pixels);
    auto img = std::make_shared<QEL3DImage>(Texture::fromTexture(atlas, {0, 0, 100, 100}));
    // The width comes from the atlas's 200 pixels and not from the region's 100, so the green
    // half, which lies outside the region, is drawn as well.
    EXPECT_DOUBLE_EQ(img->corners()[2].x - img->corners()[0].x, 200.0 / 480);
    img->setX(100);
    img->setY(50);
    root->addChild(img);
    EXPECT_EQ(test::pixelAt(screen(), 150, 100), 0xFF0000u);
    EXPECT_EQ(test::pixelAt(screen(), 250, 100), 0x00FF00u);
}

TEST_F(GpuWidgets, ThePerspectiveImageCentreDefaultsAndOwnership) {
    auto tex = solid(192, 209, 0xFFFFFFFF);
    QEL3DImage a(tex, true, 96);
    EXPECT_EQ(a.centerX(), 96);
    EXPECT_EQ(a.centerY(), 104.5);
    // NaN stands for a centre that was not given and becomes half the texture's width, 192 / 2 =
    // 96. For image a the missing centerY likewise becomes 209 / 2 = 104.5.
    QEL3DImage b(tex, false, std::nan(""), 0);
    EXPECT_EQ(b.centerX(), 96);
    // The second constructor argument tells whether the image owns its texture. Image b does not
    // and goes first, so the shared texture must survive it; a owns the texture and disposes it
    // along with itself.
    b.dispose();
    EXPECT_FALSE(tex->disposed());
    EXPECT_FALSE(b.gpuTexture());
    a.dispose();
    EXPECT_TRUE(tex->disposed());
}

// Builds a clip of five empty frames, enough to follow its frame number. A failed load is reported
// with EXPECT because ASSERT returns without a value, which a function with a result does not
// allow.
std::shared_ptr<gpu::GpuBundle> clipBundle() {
    test::GpuBundleFiles b;
    Json frames = Json::array();
    for (int i = 0; i < 5; ++i) frames.push_back({{"children", Json::array()}});
    b.symbols = {{"mc_count", {{"kind", "clip"}, {"frames", frames}}}};
    std::string error;
    auto bundle = gpu::GpuBundle::load("clips", b.files(), 30, &error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
}

TEST_F(GpuWidgets, AFrameWatchCallsBackAtItsFrameAndStopsWhenAsked) {
    auto bundle = clipBundle();
    auto clip = bundle->createMovieClip("mc_count");
    root->addChild(clip);
    std::vector<int> calls;
    // The third argument tells whether the clip stops at the watched frame. The first watch lets
    // it run on from 2, the second holds it at 4, so later steps move nothing and no further calls
    // come.
    CToolGpuReel::playToFrame(clip, 2, false, [&] { calls.push_back(2); });
    CToolGpuReel::playToFrame(clip, 4, true, [&] { calls.push_back(clip->currentFrame()); });
    CToolGpuReel::playToFrame(clip, 9, true, [&] { calls.push_back(9); });  // never shown
    for (int i = 0; i < 10; ++i) gpu->advanceTime(1.0 / 30);
    EXPECT_EQ(calls, (std::vector<int>{2, 4}));
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 4);
    // A watch does not start a stopped clip.
    CToolGpuReel::playToFrame(clip, 5, false, [&] { calls.push_back(5); });
    // The clip still stands at 4, so these steps must not reach the new watch. After play() a
    // single step of 1/30 second shows frame 5 and calls it.
    for (int i = 0; i < 5; ++i) gpu->advanceTime(1.0 / 30);
    EXPECT_EQ(calls.size(), 2u);
    clip->play();
    gpu->advanceTime(1.0 / 30);
    EXPECT_EQ(calls.back(), 5);
    // Not a clip: logged, nothing watched.
    CToolGpuReel::playToFrame(std::make_shared<gpu::Quad>(1, 1), 1, true, [&] { calls.push_back(-1); });
    EXPECT_TRUE(logHas("[ERROR] CToolGpuReel.playToFrame: not a timeline clip"));
}

TEST_F(GpuWidgets, TheSharedFrameWatcherFollowsBundleClipsToo) {
    auto bundle = clipBundle();
    auto clip = bundle->createMovieClip("mc_count");
    root->addChild(clip);
    int at3 = 0, ended = 0;
    zentrove::ui::CToolReel::o().playToFrameBundleReel(clip.get(), 3, true, [&] { ++at3; });
    for (int i = 0; i < 4; ++i) gpu->advanceTime(1.0 / 30);
    EXPECT_EQ(at3, 1);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    clip->play();
    zentrove::ui::CToolReel::o().playToEnd(clip.get(), [&] { ++ended; });
    // From frame 3 two steps reach the last frame, 5. The third goes past it, and the end must
    // still have been reported once only.
    for (int i = 0; i < 3; ++i) gpu->advanceTime(1.0 / 30);
    EXPECT_EQ(ended, 1);
}

class GpuBundleComponents : public test::UiTest {};

// Which class a symbol becomes is settled by what has been registered, so the engine has to boot
// before the bundle is loaded and its sprite created. Otherwise the casts below would not find
// these classes.
TEST_F(GpuBundleComponents, TheEngineStartRegistersTheGaugeTheFanAndTheBundleButton) {
    ASSERT_TRUE(ui().bootEngine());
    test::GpuBundleFiles b;
    // The two pictures, 200 and 100 pixels wide, end up in one atlas, which is why the fan's
    // coordinates below are divided by 300.
    b.pictures = {{"img_bar", 200, 8, 0xFF00FF00}, {"img_card", 100, 50, 0xFFFFFFFF}};
    b.symbols = {{"img_bar", {{"kind", "image"}, {"texture", "img_bar"}}},
                 {"img_card", {{"kind", "image"}, {"texture", "img_card"}}},
                 {"comp_gauge_hp", {{"kind", "component"}, {"children", {{{"symbol", "img_bar"}}}}}},
                 {"comp_trifan_piece", {{"kind", "component"}, {"children", {{{"symbol", "img_card"}}}}}},
                 {"btn_go", {{"kind", "button"}, {"children", {{{"symbol", "img_card"}}}}}},
                 {"spr_all",
                  {{"kind", "sprite"},
                   {"children",
                    {{{"symbol", "comp_gauge_hp"}, {"name", "hp"}, {"x", 7}, {"editableProperties", {{"ratio", 0.5}}}},
                     {{"symbol", "comp_trifan_piece"},
                      {"name", "piece"},
                      {"editableProperties", {{"pointList", "0,0,50,0,50,25"}}}},
                     {{"symbol", "btn_go"}, {"name", "goButton"}}}}}}};
    std::string error;
    auto bundle = gpu::GpuBundle::load("c", b.files(), 30, &error);
    ASSERT_TRUE(bundle) << error;
    auto spr = bundle->createSprite("spr_all");
    auto hp = std::dynamic_pointer_cast<Gauge>(spr->getChildByName("hp"));
    ASSERT_TRUE(hp);
    EXPECT_EQ(hp->x(), 7);
    EXPECT_EQ(hp->ratio(), 0.5);
    // The ratio of 0.5 from the layout has already been applied when createSprite() returns: half
    // of the 200-pixel bar.
    EXPECT_DOUBLE_EQ(hp->width(), 100);
    auto piece = std::dynamic_pointer_cast<QELTriangleFan>(spr->getChildByName("piece"));
    ASSERT_TRUE(piece);
    ASSERT_EQ(piece->vertices().size(), 3u);
    EXPECT_DOUBLE_EQ(piece->vertices()[1].u, 50.0 / 300);  // over the atlas, 300 pixels wide
    auto go = std::dynamic_pointer_cast<BundleButton>(spr->getChildByName("goButton"));
    ASSERT_TRUE(go);
    EXPECT_EQ(go->classLink, "btn_go");
    EXPECT_TRUE(go->defaultIcon());
}

}  // namespace
