/*
 * Tests the static helpers that cut and draw images, grey out controls, take snapshots and choose
 * fonts. Most checks work on small drawings whose sizes and colours can be worked out by hand, so
 * a wrong crop, scale or offset shows as a wrong pixel or width. Some helpers are steered by
 * static hooks, the watermark source and the missing-font callback, and by the global font
 * registry. The hooks set here hold lambdas, some capturing locals, so each test puts them back to
 * null before it ends.
 */
#include <gtest/gtest.h>

#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/CInteractiveObjUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "platform/display/Fonts.h"
#include "platform/display/Sprite.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Quad.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

class Helpers : public test::UiTest {};

// The offset and the half scale are there to tell the view's own coordinates from those of its
// parent: on a parent it is 960 * 0.5 = 480 wide, while its drawing still spans 960.
std::shared_ptr<Sprite> quarters() {
    // 960 x 640: red top-left 480 x 320, blue elsewhere.
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0x0000FF, 1);
    s->graphics().drawRect(0, 0, 960, 640);
    s->graphics().beginFill(0xFF0000, 1);
    s->graphics().drawRect(0, 0, 480, 320);
    s->setX(77);
    s->setScaleX(0.5);
    return s;
}

TEST_F(Helpers, ABarShowsTheLeftPartOfItsTexture) {
    platform::gpu::Image img(Texture::fromBitmapData(BitmapData(100, 10, true, 0xFFFFFFFF)));
    // The ratio is held between 0 and 1 and then multiplied by the full width: 1.5 gives 200, 0.25
    // gives 50 and -0.2 gives 0. The right-hand texture coordinates follow the ratio, so the bar
    // is cropped instead of squeezed.
    CToolGpuImage::cutImageWidth(img, 1.5, 200);
    EXPECT_EQ(img.width(), 200);
    EXPECT_EQ(img.getTexCoords(1), (Point{1, 0}));
    CToolGpuImage::cutImageWidth(img, 0.25, 200);
    EXPECT_EQ(img.width(), 50);
    // Corners 1 and 3 lie on the right edge and corner 2 on the left, which stays at 0 whatever
    // the ratio.
    EXPECT_EQ(img.getTexCoords(3), (Point{0.25, 1}));
    EXPECT_EQ(img.getTexCoords(2), (Point{0, 1}));
    CToolGpuImage::cutImageWidth(img, -0.2, 200);
    EXPECT_EQ(img.width(), 0);
}

TEST_F(Helpers, GreyAndDisableSwitchesFiltersAndInput) {
    auto button = std::make_shared<Sprite>();
    GlowFilter glow;
    glow.color = 0xFFCC00;
    button->setFilters({glow});
    // The flag means enabled: false greys the control and blocks its input, true gives both back.
    CInteractiveObjUtils::setGreyAndDisable(*button, false);
    EXPECT_EQ(button->filters(), CImageUtils::GetGreyFilter());
    EXPECT_FALSE(button->mouseEnabled());
    EXPECT_FALSE(button->mouseChildren());
    // Enabling clears the whole filter list instead of taking out the grey filter alone, so a
    // caller that needs its own filters must set them again.
    button->setFilters({glow, CImageUtils::GetGreyFilter().front()});
    CInteractiveObjUtils::setGreyAndDisable(*button, true);
    EXPECT_TRUE(button->filters().empty());  // the glow goes too
    EXPECT_TRUE(button->mouseEnabled());
    EXPECT_TRUE(button->mouseChildren());
    auto matrix = [](const CImageUtils::Filters& f) { return std::get<ColorMatrixFilter>(f.front()).matrix(); };
    // The matrix has rows of five, the fifth entry being the offset added to the channel. Index 4
    // is therefore the red offset and index 9 the green one, while index 1 is the share of green
    // that goes into red.
    EXPECT_DOUBLE_EQ(matrix(CImageUtils::GetGreyFilter(20))[4], 20);
    EXPECT_DOUBLE_EQ(matrix(CImageUtils::GetGreyFilter())[1], 0.694);
    EXPECT_DOUBLE_EQ(matrix(CImageUtils::GetBrigtnessFilter())[9], -100);
}

TEST_F(Helpers, SnapshotsDrawTheViewInItsOwnCoordinates) {
    auto view = quarters();
    auto thumb = CImageUtils::GetThumbBitmapData(*view);
    EXPECT_EQ(thumb->width(), 256);
    EXPECT_EQ(thumb->height(), 170);
    EXPECT_EQ(thumb->getPixel32(255, 169), 0xFFFF0000u);  // still inside the red quarter: not scaled down
    auto snap = CImageUtils::CreateSnapShot(*view);
    EXPECT_EQ(snap->bitmapData()->width(), 480);  // its width on its parent, drawn unscaled
    // Row 330 is below the red quarter, which ends at 320, so the pixel is blue although column
    // 479 is still within the red width.
    EXPECT_EQ(snap->bitmapData()->getPixel32(479, 330), 0xFF0000FFu);
    auto empty = std::make_shared<Sprite>();
    empty->graphics().beginFill(0, 0);
    empty->graphics().drawRect(0, 0, 10, 10);
    // A fully transparent drawing comes out opaque white, so snapshots are laid on a white ground.
    EXPECT_EQ(CImageUtils::CreateSnapShot(*empty)->bitmapData()->getPixel32(5, 5), 0xFFFFFFFFu);

    CImageUtils::watermark = [] { return std::make_shared<BitmapData>(100, 40, false, 0xFF00FF00); };
    std::shared_ptr<BitmapData> shared;
    CImageUtils::GetSnapShotBitmapData(*view, [&](const auto& d) { shared = d; });
    // Cleared before the assertion below, since a fatal failure returns at once and would leave
    // the hook set for later tests.
    CImageUtils::watermark = nullptr;
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->width(), 960);
    // The mark is 100 x 40 and the picture 640 high, so a mark in the bottom left corner covers
    // rows 600 to 639 and this point. Half of green 255 is about 128, with a tolerance of 3 for
    // rounding.
    uint32_t marked = shared->getPixel32(50, 630);  // half-transparent green over blue
    EXPECT_NEAR(static_cast<int>((marked >> 8) & 0xFF), 128, 3);
    EXPECT_EQ(view->numChildren(), 0);  // the mark is taken off again
}

TEST_F(Helpers, FontsAndNewlines) {
    // A carriage return and line feed pair is dropped as a whole, while a line feed alone stays.
    EXPECT_EQ(CFontUtils::fixNewlines("one\r\ntwo\nthree"), "onetwo\nthree");
    std::vector<std::string> missed;
    CFontUtils::missFunc = [&](const std::string& f, const std::string&) { missed.push_back(f); };
    platform::gpu::GpuTextField tf(100, 20, "keep");
    CFontUtils::setGpuEmbeddedFonts(tf);
    // With the wanted font not registered, the field falls back to this device font and the hook
    // is told the name that was missed.
    EXPECT_EQ(tf.fontName(), "宋体");  // not embedded yet
    EXPECT_EQ(missed, std::vector<std::string>{"fzltdhk"});
    Fonts::registerFont("fzltdhk", Fonts::defaultFile());
    CFontUtils::setGpuEmbeddedFonts(tf);
    EXPECT_EQ(tf.text(), "keep");
    EXPECT_EQ(tf.fontName(), "fzltdhk");
    EXPECT_TRUE(CFontUtils::fontCanDisplay("卡牌 card\n"));
    TextField field;
    CFontUtils::setEmbeddedFonts(field, std::string("新的"));
    EXPECT_EQ(field.text(), "新的");
    EXPECT_EQ(field.font(), "fzltdhk");
    const double small = field.textHeight();
    CFontUtils::setFontSize(&field, 30);
    // A null field is accepted and ignored.
    CFontUtils::setFontSize(nullptr, 30);
    // The text takes the size; the default format keeps its own for text set later.
    EXPECT_GT(field.textHeight(), small * 2);
    EXPECT_EQ(field.size(), 12);
    field.setText("新");
    EXPECT_NEAR(field.textHeight(), small, 1);
    CFontUtils::missFunc = nullptr;
}

TEST_F(Helpers, HtmlTextsTakeTheEmbeddedFontInPlaceOfTheArtsFont) {
    std::vector<std::string> missed;
    CFontUtils::missFunc = [&](const std::string&, const std::string& txt) { missed.push_back(txt); };
    // Registered before any text is set, so the first calls find the font and report nothing
    // missed.
    Fonts::registerFont("fzltdhk", Fonts::defaultFile());
    TextField field;
    field.setHtmlText("<font face=\"FZLanTingHei-EB-GBK\" color=\"#ff0000\">old</font>");
    CFontUtils::setEmbeddedFontsForHtmlTxt(field, std::string("<font face=\"FZLanTingHei-EB-GBK\">卡牌</font>"));
    EXPECT_EQ(field.htmlText(), "<font face=\"fzltdhk\">卡牌</font>");
    EXPECT_EQ(field.text(), "卡牌");
    EXPECT_EQ(field.defaultTextFormat().font, "fzltdhk");
    EXPECT_TRUE(field.embedFonts());
    EXPECT_TRUE(missed.empty());  // the check reads the text, not the markup
    // Without a text of its own the field's HTML is used.
    CFontUtils::setEmbeddedFontsForHtmlTxt(field);
    EXPECT_EQ(field.text(), "卡牌");
    // A character the font lacks sends the field to the device glyphs.
    CFontUtils::setEmbeddedFontsForHtmlTxt(field, std::string("<b>\xF0\x9F\x98\x80</b>"));
    EXPECT_FALSE(field.embedFonts());
    // One entry in total: the two earlier calls added none.
    EXPECT_EQ(missed.size(), 1u);
    CFontUtils::missFunc = nullptr;
    Fonts::reset();
}

TEST_F(Helpers, GpuDrawingsAndTheStagePicture) {
    auto& g = screen().createGpuRenderer([] { return std::make_shared<platform::gpu::GpuSprite>(); }, {0, 0, 960, 640});
    advance(20);
    auto q = std::make_shared<platform::gpu::Quad>(30, 20, 0x00FF00);
    q->setX(400);
    q->setScaleX(2);
    std::static_pointer_cast<DisplayObjectContainer>(g.root())->addChild(q);
    // The quad is 30 wide at scale 2, so the image is 60 wide. Drawing must leave the quad where
    // it was, which the check of x guards.
    auto img = CToolGpuImage::drawGpuToImage(*q);
    EXPECT_EQ(img->width(), 60);
    EXPECT_EQ(q->x(), 400);  // restored
    auto shot = CToolGpuImage::takeScreenshot(0.5);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 480);
    // At half scale the quad covers x from 200 to 230 and y from 0 to 10, so (205, 5) is inside it
    // and (5, 5) shows the opaque black stage.
    EXPECT_EQ(shot->getPixel32(200 + 5, 5), 0xFF00FF00u);
    EXPECT_EQ(shot->getPixel32(5, 5), 0xFF000000u);
    auto tile = CToolGpuImage::Tile(BitmapData(8, 4, false, 0xFFFF0000), 3, 2);
    // Three copies across and two down: 8 * 3 = 24 and 4 * 2 = 8.
    EXPECT_EQ(tile->width(), 24);
    EXPECT_EQ(tile->height(), 8);
    auto classic = quarters();
    auto tex = CToolGpuImage::drawCpuToTexture(*classic);
    // The texture takes the width with the view's own scale applied, 960 * 0.5.
    EXPECT_EQ(tex->width(), 480);
}

}  // namespace
