/*
 * Checks asset bundles from their encoded layout up to what they show on the screen, and the
 * controls that take touches there. demo() describes a small bundle in memory; tests spoil or
 * replace one part of it before loading and compare the error or notice that results. The fixture
 * starts a renderer with an empty root, and Notices collects platform messages so that reports can
 * be counted. Asset manager tests step the runtime by hand: rt().turn() starts a queue, whose
 * pictures are then pending on the workers, and advance() lets them finish and be built, so the
 * place of these calls decides which state a check sees.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/WorkerPool.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/bundle/BitmapFont.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleComponent.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/BundleTextField.h"
#include "platform/display/gpu/bundle/GpuBundleAssetManager.h"
#include "platform/display/gpu/bundle/GpuBundleRuntime.h"
#include "platform/display/gpu/bundle/Scale9Image.h"
#include "platform/ui/Button.h"
#include "support/GpuBundleFiles.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::gpu;
using json = zentrove::Json;
using test::GpuBundleFiles;

namespace {

// Platform notices captured, so a test can tell that a fault was reported once.
struct Notices {
    std::vector<std::string> lines;
    Notices() {
        // The sink keeps the address of this object, so a Notices must not be copied or moved
        // while it listens.
        setNoticeSink([this](const std::string& t) { lines.push_back(t); });
    }
    // Without this the next notice would call into a destroyed object.
    ~Notices() { setNoticeSink(nullptr); }
    int count(const std::string& part) const {
        int n = 0;
        // Adds one for each line that contains the part, however often it occurs there.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

// Other tests lean on details of this bundle: img_red is the first picture, the digits are 6 and 4
// pixels wide, and mc_blink has its child "a" at 0, then at 5, then no child at all. Symbols may
// name one listed after them, as comp_box does with img_bar.
GpuBundleFiles demo() {
    GpuBundleFiles b;
    b.pictures = {{"img_red", 20, 10, 0xFFFF0000},
                  {"img_bar", 200, 8, 0xFF00FF00},
                  {"img_num_0", 6, 9, 0xFFFFFFFF},
                  {"img_num_1", 4, 9, 0xFFFFFFFF}};
    b.symbols = {
        {"img_red", {{"kind", "image"}, {"texture", "img_red"}}},
        {"txt_title", {{"kind", "text"}, {"width", 80}, {"height", 20}, {"text", "hello"}, {"align", "center"}}},
        {"s9_frame",
         {{"kind", "scale9"}, {"texture", "img_red"}, {"grid", {2, 2, 16, 6}}, {"width", 100}, {"height", 40}}},
        {"btn_ok", {{"kind", "button"}, {"children", {{{"symbol", "img_red"}}}}}},
        {"comp_box", {{"kind", "component"}, {"children", {{{"symbol", "img_bar"}}}}}},
        {"img_bar", {{"kind", "image"}, {"texture", "img_bar"}}},
        {"mc_blink",
         {{"kind", "clip"},
          {"frames",
           {{{"label", "start"}, {"children", {{{"symbol", "img_red"}, {"name", "a"}}}}},
            {{"children", {{{"symbol", "img_red"}, {"name", "a"}, {"x", 5}}}}},
            {{"label", "end"}, {"children", json::array()}}}}}},
        {"spr_main",
         {{"kind", "sprite"},
          {"children",
           {{{"symbol", "img_red"},
             {"name", "pic"},
             {"x", 10},
             {"y", 20},
             {"scaleX", 2},
             {"alpha", 0.5},
             {"rotation", 30}},
            {{"symbol", "txt_title"}, {"name", "title"}, {"y", 40}},
            {{"symbol", "btn_ok"}, {"name", "okButton"}, {"x", 100}},
            {{"symbol", "mc_blink"}, {"name", "blink"}},
            {{"symbol", "comp_box"}, {"name", "box"}, {"editableProperties", {{"level", 3}}}}}}}}};
    b.fonts = {{"digits",
                {{"page", "atlas"},
                 {"size", 9},
                 {"lineHeight", 9},
                 {"glyphs", {{{"char", "0"}, {"texture", "img_num_0"}}, {{"char", "1"}, {"texture", "img_num_1"}}}}}}};
    return b;
}

// Goes through encode and read, so a field that either side loses shows up here. The values
// compared are exact in binary, 0.5 included, and the glyph's text "1" has to come back as its
// character code, 49.
TEST(GpuBundleLayout, ReadsWhatItEncodes) {
    auto b = demo();
    std::string error;
    auto layout = GpuBundleLayout::read(GpuBundleLayout::encode(b.layout()), &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->symbols.at("spr_main").children.size(), 5u);
    const auto& pic = layout->symbols.at("spr_main").children[0];
    EXPECT_EQ(pic.name, "pic");
    EXPECT_EQ(pic.x, 10);
    EXPECT_EQ(pic.alpha, 0.5);
    EXPECT_EQ(layout->symbols.at("mc_blink").frames.size(), 3u);
    EXPECT_EQ(layout->fonts.at("digits").glyphs[1].code, static_cast<uint32_t>('1'));
}

// The fault is put into the JSON before it is encoded, so the bytes themselves are well formed and
// the check of the content has to refuse them. The reason is a part of the expected message, not
// the whole of it.
struct LayoutFault {
    const char* what;
    std::function<void(json&)> spoil;
    const char* reason;
};

TEST(GpuBundleLayout, BadLayoutsAreRefusedWithTheirReason) {
    const std::vector<LayoutFault> faults = {
        {"other format", [](json& d) { d["format"] = "x"; }, "another format"},
        {"newer version", [](json& d) { d["version"] = 2; }, "unknown version"},
        {"unknown kind", [](json& d) { d["symbols"]["img_red"]["kind"] = "movie"; }, "unknown kind"},
        {"missing symbol", [](json& d) { d["symbols"]["spr_main"]["children"][0]["symbol"] = "nothing"; }, "lacks"},
        {"holds itself", [](json& d) { d["symbols"]["spr_main"]["children"][0]["symbol"] = "spr_main"; },
         "holds itself"},
        {"clip without frames", [](json& d) { d["symbols"]["mc_blink"]["frames"] = json::array(); }, "at least one"},
        {"huge position", [](json& d) { d["symbols"]["spr_main"]["children"][0]["x"] = 1e300; }, "out of range"},
        {"alpha above 1", [](json& d) { d["symbols"]["spr_main"]["children"][0]["alpha"] = 2; }, "out of range"},
        {"text as position", [](json& d) { d["symbols"]["spr_main"]["children"][0]["x"] = "1"; }, "not a number"},
        {"long name", [](json& d) { d["symbols"]["img_red"]["texture"] = std::string(300, 'a'); }, "too long"},
        {"short grid",
         [](json& d) {
             d["symbols"]["s9_frame"]["grid"] = {1, 2};
         },
         "four numbers"},
        {"bad filter",
         [](json& d) {
             d["symbols"]["spr_main"]["children"][0]["filter"] = {{"type", "wave"}};
         },
         "unknown filter"},
        {"two-character glyph", [](json& d) { d["fonts"]["digits"]["glyphs"][0]["char"] = "01"; }, "one character"},
        {"symbols as list", [](json& d) { d["symbols"] = json::array(); }, "not an object"},
        {"nesting that multiplies",
         [](json& d) {
             // Four levels of 100 children each: 100 million objects from a few kilobytes.
             json hundred = json::array();
             // All children name l0 at first; the loop below renames them for each level before
             // the array is copied into the layout.
             for (int i = 0; i < 100; ++i) hundred.push_back({{"symbol", "l0"}});
             d["symbols"]["l0"] = {{"kind", "image"}, {"texture", "img_red"}};
             // Level 1 holds a hundred of l0, level 2 a hundred of level 1, and so on, which makes
             // 100^4 images at level 4. No symbol contains itself, so the check for cycles does
             // not catch this and the total has to be limited.
             for (int level = 1; level <= 4; ++level) {
                 for (auto& c : hundred) c["symbol"] = std::string("l").append(std::to_string(level - 1));
                 d["symbols"][std::string("l").append(std::to_string(level))] = {{"kind", "sprite"},
                                                                                 {"children", hundred}};
             }
         },
         "too many display objects"},
    };
    for (const auto& f : faults) {
        // A fresh layout for each fault, so that the message found belongs to this fault and not
        // to an earlier one.
        json doc = demo().layout();
        f.spoil(doc);
        std::string error;
        EXPECT_FALSE(GpuBundleLayout::read(GpuBundleLayout::encode(doc), &error)) << f.what;
        EXPECT_NE(error.find(f.reason), std::string::npos) << f.what << ": " << error;
    }
}

// Here the encoded bytes are at fault, except in the last case, which decodes well but holds a
// text where an object is needed. Stray bytes count as corrupt, whereas no bytes at all count as
// truncated, like a layout cut in half.
TEST(GpuBundleLayout, BadBytesAreRefused) {
    Bytes good = GpuBundleLayout::encode(demo().layout());
    Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    Bytes trailing = good;
    // One byte more than the encoding needs: reading must not stop quietly at the end of the data
    // it understands.
    trailing.push_back(0);
    std::string notJson = "not json at all";
    Bytes plain = GpuBundleLayout::encode(json("just a text"));
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {Bytes{1, 2, 3}, "corrupt"}, {truncated, "truncated"}, {trailing, "follow"},
        {Bytes(), "truncated"},      {plain, "not an object"},
    };
    for (const auto& [bytes, reason] : cases) {
        std::string error;
        EXPECT_FALSE(GpuBundleLayout::read(bytes, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

class GpuBundleFixture : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Made before the renderer, whose callback hands out this very sprite as the root.
        root = std::make_shared<GpuSprite>();
        auto& g = screen().createGpuRenderer([this] { return root; }, display::Rectangle{0, 0, 960, 640});
        g.start();
        // The root is not asked for until the renderer has started and some time has passed. If it
        // is still absent, the fatal check ends the set-up and the test body does not run, so
        // tests may use gpu without checking it.
        advance(20);
        ASSERT_TRUE(g.root());
        gpu = &g;
    }
    std::shared_ptr<GpuBundle> load(const GpuBundleFiles& files, unsigned fps = 30) {
        std::string error;
        auto b = GpuBundle::load("demo", files.files(), fps, &error);
        // ASSERT_TRUE needs a function that returns nothing, so a failure is just recorded here
        // and null goes back; callers that use the result check it once more.
        EXPECT_TRUE(b) << error;
        return b;
    }
    std::shared_ptr<GpuSprite> root;
    GpuRenderer* gpu = nullptr;
    // Constructed with the fixture and therefore listening before SetUp, so notices from starting
    // the renderer are caught as well.
    Notices notices;
};

TEST_F(GpuBundleFixture, SpritesGiveTheirChildrenByInstanceNameAsPlaced) {
    auto bundle = load(demo());
    ASSERT_TRUE(bundle);
    auto spr = bundle->createSprite("spr_main");
    ASSERT_TRUE(spr);
    // Looked up by the name given where it is placed, "pic", and not by its symbol, img_red. The
    // cast also checks that the symbol's kind led to the right class.
    auto pic = std::dynamic_pointer_cast<Image>(spr->getChildByName("pic"));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->x(), 10);
    EXPECT_EQ(pic->y(), 20);
    EXPECT_EQ(pic->scaleX(), 2);
    EXPECT_EQ(pic->alpha(), 0.5);
    EXPECT_EQ(pic->rotation(), 30);
    // The texture keeps its own 20 pixels; the horizontal scale of 2 belongs to the placed image.
    EXPECT_EQ(pic->texture()->width(), 20);
    auto title = std::dynamic_pointer_cast<BundleTextField>(spr->getChildByName("title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "hello");
    EXPECT_EQ(title->hAlign(), "center");
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::ui::Button>(spr->getChildByName("okButton")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BundleClip>(spr->getChildByName("blink")));
    // No class registered for "comp_box": the plain content.
    auto box = spr->getChildByName("box");
    ASSERT_TRUE(box);
    EXPECT_EQ(std::dynamic_pointer_cast<display::DisplayObjectContainer>(box)->numChildren(), 1);
    EXPECT_FALSE(spr->getChildByName("missing"));
    EXPECT_TRUE(bundle->hasImage("img_red"));
    EXPECT_TRUE(bundle->hasImage("img_num_0"));  // a texture of its atlas
    // The name exists in the bundle but stands for a sprite: an image is an image symbol or a
    // texture of the atlas.
    EXPECT_FALSE(bundle->hasImage("spr_main"));
    EXPECT_FALSE(bundle->hasImage("img_none"));
}

TEST_F(GpuBundleFixture, BlurAndGlowFiltersOfThePlacingsAreDrawn) {
    GpuBundleFiles files = demo();
    files.symbols["spr_glowing"] = {
        {"kind", "sprite"},
        {"children",
         {{{"symbol", "img_red"},
           {"name", "glowing"},
           {"x", 100},
           {"y", 100},
           {"filter", {{"type", "glow"}, {"color", 0x00FF00}, {"alpha", 1}, {"blurX", 8}, {"blurY", 8}}}},
          {{"symbol", "img_red"},
           {"name", "blurred"},
           {"x", 300},
           {"y", 100},
           {"filter", {{"type", "blur"}, {"blurX", 8}, {"blurY", 8}}}}}}};
    auto bundle = load(files);
    ASSERT_TRUE(bundle);
    auto spr = bundle->createSprite("spr_glowing");
    ASSERT_TRUE(spr);
    root->addChild(spr);
    // Filters are held as a variant, so get_if gives null when the placing's type led to another
    // kind; at(0) throws if there is no filter at all.
    const auto* glow = std::get_if<display::GlowFilter>(&spr->getChildByName("glowing")->filters().at(0));
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->color, 0x00FF00u);
    EXPECT_TRUE(std::get_if<display::BlurFilter>(&spr->getChildByName("blurred")->filters().at(0)));
    // The halo lies beside the 20 x 10 picture; the blur spreads it.
    uint32_t halo = test::pixelAt(screen(), 98, 105);
    // Two pixels left of the edge at x 100. Bits 8 to 15 hold the green of the glow; everything
    // above bit 15 must be zero, since red there would be the picture itself spreading.
    EXPECT_GT((halo >> 8) & 0xFF, 40u);
    EXPECT_EQ(halo >> 16, 0u);
    EXPECT_GT(test::pixelAt(screen(), 298, 105) >> 16, 0u);
}

// Asking for something absent or of another kind must give null and tell of it, not throw. The
// exact count of 1 also fails when the same fault is reported twice.
TEST_F(GpuBundleFixture, AMissingOrMistypedSymbolIsOneNoticeAndNone) {
    auto bundle = load(demo());
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->createSprite("spr_none"));
    EXPECT_EQ(notices.count("no symbol \"spr_none\""), 1);
    EXPECT_FALSE(bundle->createMovieClip("spr_main"));
    EXPECT_EQ(notices.count("is a sprite, not a clip"), 1);
    EXPECT_FALSE(bundle->createImage("img_none"));
    EXPECT_FALSE(bundle->createParticleSystem("img_red"));
    auto spr = bundle->createSprite("spr_main");
    ASSERT_TRUE(spr);
    // The sprite itself reports a child it lacks and gives both its symbol and the wanted name, so
    // a misspelt instance name can be traced.
    EXPECT_FALSE(spr->getChildByName("nobody"));
    EXPECT_EQ(notices.count("sprite \"spr_main\" has no child \"nobody\""), 1);
}

TEST_F(GpuBundleFixture, RegisteredComponentsGetTheirContentAndEditableProperties) {
    struct Box : GpuSprite, BundleComponent {
        json props;
        std::shared_ptr<GpuSprite> content;
        // Receives the finished content of the symbol and has to add it itself; without addChild
        // the component would hold the content but not show it.
        void initialization(const std::shared_ptr<GpuSprite>& c) override {
            content = c;
            addChild(c);
        }
        json editableProperties() const override { return props; }
        void setEditableProperties(const json& p) override {
            // Placed before its properties arrive.
            EXPECT_EQ(name(), "box");
            props = p;
        }
    };
    // Registered before the sprite is created, as that is when the component is made. The key is a
    // part of the symbol name comp_box, not all of it.
    GpuBundleRuntime::registerComponent("comp_b", [] { return std::make_shared<Box>(); });
    auto bundle = load(demo());
    auto spr = bundle->createSprite("spr_main");
    auto box = std::dynamic_pointer_cast<Box>(spr->getChildByName("box"));
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->content);
    EXPECT_EQ(box->content->numChildren(), 1);
    // The level of 3 comes from the placing in spr_main, not from the symbol comp_box, so two
    // placings of one component can differ.
    EXPECT_EQ(box->props.value("level", 0), 3);
    EXPECT_EQ(GpuBundleRuntime::componentKeyFor("comp_box"), "comp_b");
    // The instance name contains no registered key and gives an empty text.
    EXPECT_EQ(GpuBundleRuntime::componentKeyFor("box"), "");
}

TEST_F(GpuBundleFixture, ClipsPlayAtTheBundleRateWhichCanChange) {
    // Ten frames a second, so each frame lasts 0.1 s; frames are numbered from 1.
    auto bundle = load(demo(), 10);
    auto clip = bundle->createMovieClip("mc_blink");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->currentLabel(), "start");
    int completions = 0;
    clip->onComplete = [&] { ++completions; };
    root->addChild(clip);
    // Half a frame's time changes nothing but must be kept: with the next 0.05 s it makes up the
    // 0.1 s that leads to frame 2.
    gpu->advanceTime(0.05);
    EXPECT_EQ(clip->currentFrame(), 1);
    gpu->advanceTime(0.05);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->getChildByName("a")->x(), 5);
    gpu->advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->numChildren(), 0);
    // Completion is told on reaching the last frame, not on leaving it.
    EXPECT_EQ(completions, 1);
    // Twice the rate: one frame per 0.05 s, from frame 3 round to 1.
    bundle->setFps(20);
    gpu->advanceTime(0.05);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop("end");
    EXPECT_EQ(clip->currentFrame(), 3);
    gpu->advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 3);
    // An unknown label leaves the clip where it is and is reported once.
    clip->gotoAndStop("nowhere");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(notices.count("no frame \"nowhere\""), 1);
    // Off the stage it stands still.
    clip->gotoAndPlay(1);
    root->removeChild(clip);
    gpu->advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 1);
}

// Guards against rounding. At 30 frames a second a frame lasts 33333.3 microseconds; counted as
// 33333 it falls just short of the clip's own frame time, and a strict comparison would make the
// clip miss steps.
TEST_F(GpuBundleFixture, AClipAtTheStagesRateStepsOnceEveryStageFrame) {
    auto bundle = load(demo(), static_cast<unsigned>(rt().frameRate()));
    auto clip = bundle->createMovieClip("mc_blink");
    ASSERT_TRUE(clip);
    root->addChild(clip);
    // One frame before the loop, so that the first comparison starts from a clip already running
    // on the stage.
    ui().frame();
    int previous = clip->currentFrame();
    // Three seconds of stage frames, whose times the clock keeps in whole microseconds.
    for (int i = 0; i < 90; ++i) {
        ui().frame();
        // Frames go 1, 2, 3 and round: 1 % 3 + 1 is 2, and 3 % 3 + 1 is 1. The fatal check stops
        // at the first miss, as later frames would all be off too.
        ASSERT_EQ(clip->currentFrame(), previous % 3 + 1) << "stage frame " << i;
        previous = clip->currentFrame();
    }
}

TEST_F(GpuBundleFixture, BitmapFontsDrawTheirDigitsAndLeaveWithTheirBundle) {
    auto bundle = load(demo());
    auto font = BitmapFont::get("digits");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineWidth("101", 9), 4 + 6 + 4);
    // At twice the font's size of 9 the 4 pixel "1" becomes 8 wide; "x" has no glyph and adds
    // nothing.
    EXPECT_EQ(font->lineWidth("1x", 18), 8);
    BundleTextField field(40, 9, "10", "digits", 9, 0xFFFFFF);
    EXPECT_TRUE(field.usesBitmapFont());
    field.setHAlign("left");
    // The field lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // field must therefore leave the tree before the test ends, or the root would keep a dangling
    // pointer; removeChildren below sees to that.
    root->addChild(std::shared_ptr<BundleTextField>(&field, [](auto*) {}));
    // Drawn white from the left edge: "1" covers 0..4, "0" 4..10.
    EXPECT_EQ(test::pixelAt(screen(), 2, 4), 0xFFFFFFu);
    EXPECT_EQ(test::pixelAt(screen(), 8, 4), 0xFFFFFFu);
    EXPECT_EQ(test::pixelAt(screen(), 14, 4), 0u);
    root->removeChildren();
    bundle->dispose();
    // Fonts are found by name through a static lookup, not through their bundle, so disposing the
    // bundle has to take its fonts out of there.
    EXPECT_FALSE(BitmapFont::get("digits"));
}

TEST_F(GpuBundleFixture, NineSliceKeepsItsCornersAndStretchesItsMiddle) {
    GpuBundleFiles b;
    // A 20 x 20 picture: a 4-pixel blue border around a red centre.
    b.pictures = {{"frame", 20, 20, 0xFFFF0000}};
    // The grid gives x, y, width and height of the centre: from 4 to 16 in both directions, which
    // leaves the border of 4.
    b.symbols = {{"s9", {{"kind", "scale9"}, {"texture", "frame"}, {"grid", {4, 4, 12, 12}}}}};
    auto files = b.files();
    std::vector<uint32_t> px(400);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) px[y * 20 + x] = (x < 4 || y < 4 || x >= 16 || y >= 16) ? 0xFF0000FF : 0xFFFF0000;
    // Replaces the atlas picture, file 1, by one with a border, as a description in pictures has
    // just one colour. The size must stay 20 x 20, or the atlas description would no longer fit.
    files[1].bytes = GpuBundleFiles::shared(GpuBundleFiles::png(20, 20, px));
    std::string error;
    auto bundle = GpuBundle::load("s9", files, 30, &error);
    ASSERT_TRUE(bundle) << error;
    auto img = bundle->createScale9Image("s9");
    ASSERT_TRUE(img);
    // Of the 200 pixels the borders keep 4 at each side, so the centre grows from 12 to 192 and
    // covers x 4 to 196. Scaled as a whole, the left border would be 40 wide and the pixel at x 6
    // blue.
    img->setWidth(200);
    img->setHeight(100);
    EXPECT_EQ(img->width(), 200);
    root->addChild(img);
    EXPECT_EQ(test::pixelAt(screen(), 2, 50), 0x0000FFu);    // left border, still 4 wide
    EXPECT_EQ(test::pixelAt(screen(), 6, 50), 0xFF0000u);    // centre from x = 4
    EXPECT_EQ(test::pixelAt(screen(), 193, 50), 0xFF0000u);  // centre up to x = 196
    EXPECT_EQ(test::pixelAt(screen(), 198, 50), 0x0000FFu);
    EXPECT_EQ(test::pixelAt(screen(), 100, 2), 0x0000FFu);
}

TEST_F(GpuBundleFixture, ParticleSystemsEmitByThemselvesOnTheStage) {
    GpuBundleFiles b;
    b.pictures = {{"dot", 4, 4, 0xFFFFFFFF}};
    b.symbols = {{"particle_sparks", {{"kind", "particle"}, {"pex", "sparks.pex"}, {"texture", "dot"}}}};
    // The extra file's name must match the symbol's "pex" entry, which is how the settings are
    // found.
    b.extra = {{"sparks.pex", GpuBundleFiles::shared(std::string(
                                  "<particleEmitterConfig><maxParticles value=\"50\"/><particleLifeSpan value=\"1\"/>"
                                  "<speed value=\"40\"/><angle value=\"90\"/><startParticleSize value=\"8\"/>"
                                  "</particleEmitterConfig>"))}};
    std::string error;
    auto bundle = GpuBundle::load("p", b.files(), 30, &error);
    ASSERT_TRUE(bundle) << error;
    auto ps = bundle->createParticleSystem("particle_sparks");
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->settings().maxParticles, 50);
    gpu->advanceTime(0.5);
    EXPECT_EQ(ps->numParticles(), 0);  // not on the stage yet
    root->addChild(ps);
    gpu->advanceTime(0.5);
    // Fifty particles that live one second make fifty new ones a second, so half a second gives
    // 25. The earlier half second off the stage must not be made up for.
    EXPECT_EQ(ps->numParticles(), 25);
    // Two seconds are twice a particle's life, so births and deaths balance by now. The number is
    // checked as a range because each step of 0.2 s adds and removes about ten at a time.
    for (int i = 0; i < 10; ++i) gpu->advanceTime(0.2);
    EXPECT_LE(ps->numParticles(), 50);
    EXPECT_GE(ps->numParticles(), 40);
}

TEST_F(GpuBundleFixture, SoundsOfTheBundleAreTakenByName) {
    // A 10 ms mono 8-bit WAV.
    Bytes wav = {'R', 'I', 'F', 'F', 0,    0,    0, 0, 'W',  'A',  'V', 'E', 'f', 'm', 't', ' ', 16,  0,   0,   0,
                 1,   0,   1,   0,   0x44, 0xAC, 0, 0, 0x44, 0xAC, 0,   0,   1,   0,   8,   0,   'd', 'a', 't', 'a'};
    // The header gives 0xAC44, that is 44100, samples a second, so 441 of them last 10 ms. Each is
    // one byte, which makes this the size of the data as well.
    const uint32_t samples = 441;
    // WAV sizes are stored with the low byte first: 441 becomes B9 01 00 00.
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(samples >> (8 * i)));
    // Samples of 8 bits are unsigned, so 128 is the middle, silence.
    wav.insert(wav.end(), samples, 128);
    // The RIFF size leaves out its own first 8 bytes: 40 + 4 + 441 are 485 in all, which gives
    // 477. It can be filled in at offset 4 only now that the length is known.
    const uint32_t riff = static_cast<uint32_t>(wav.size() - 8);
    for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    GpuBundleFiles b;
    b.extra = {{"hit.wav", GpuBundleFiles::shared(wav)}};
    auto layout = b.layout();
    // Added to a copy of the layout, which is why the files are put together by hand below.
    layout["sounds"] = {{"sfx_hit", "hit.wav"}};
    std::vector<GpuBundleFile> files = {
        {GpuBundleLayout::FILE_NAME, GpuBundleFiles::shared(GpuBundleLayout::encode(layout))},
        {"hit.wav", GpuBundleFiles::shared(wav)}};
    std::string error;
    auto bundle = GpuBundle::load("s", files, 30, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_TRUE(bundle->textureManager().getSound("sfx_hit"));
    // Takes away the WAV, the last file, while the layout still names it; the load as a whole must
    // then fail.
    files.pop_back();
    EXPECT_FALSE(GpuBundle::load("s", files, 30, &error));
    EXPECT_NE(error.find("lacks the sound hit.wav"), std::string::npos) << error;
}

// An amount that is not finite, a colour part beyond its range and a negative maximum are refused,
// as are texts without the expected root element. Each refusal must come with a message.
TEST(ParticleSettings, BadSettingsAreRefused) {
    const std::vector<std::string> bad = {
        "", "<notParticles/>", "<particleEmitterConfig><speed value=\"inf\"/></particleEmitterConfig>",
        "<particleEmitterConfig><startColor red=\"7\"/></particleEmitterConfig>",
        "<particleEmitterConfig><maxParticles value=\"-3\"/></particleEmitterConfig>"};
    for (const auto& x : bad) {
        std::string error;
        EXPECT_FALSE(ParticleSettings::parse(x, &error)) << x;
        EXPECT_FALSE(error.empty());
    }
    // Too many particles are no error: the number is lowered to the limit and the settings stay
    // usable.
    auto huge = ParticleSettings::parse("<particleEmitterConfig><maxParticles value=\"1e8\"/></particleEmitterConfig>");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->maxParticles, ParticleSettings::MAX_PARTICLES);
}

TEST_F(GpuBundleFixture, FilesThatAreNoBundleAreRefusedNamingTheFault) {
    struct Case {
        const char* what;
        std::function<void(std::vector<GpuBundleFile>&)> spoil;
        const char* reason;
    };
    // The faults rely on the order of the files: first the layout, then the atlas picture, then
    // its XML description.
    const std::vector<Case> cases = {
        {"no layout", [](auto& f) { f.erase(f.begin()); }, "lacks layout.zjson"},
        {"atlas not PNG", [](auto& f) { f[1].bytes = GpuBundleFiles::shared(std::string("nope")); }, "not a PNG"},
        {"atlas XML broken", [](auto& f) { f[2].bytes = GpuBundleFiles::shared(std::string("<Texture")); },
         "not an atlas description"},
        {"atlas missing", [](auto& f) { f.erase(f.begin() + 1); }, "lacks the atlas picture"},
        {"region gone",
         [](auto& f) {
             // A valid description that knows just img_red, so the other pictures the layout names
             // have no region in the atlas.
             f[2].bytes =
                 GpuBundleFiles::shared(std::string("<TextureAtlas><SubTexture name=\"img_red\" x=\"0\" "
                                                    "y=\"0\" width=\"2\" height=\"2\"/></TextureAtlas>"));
         },
         "missing texture"},
    };
    for (const auto& c : cases) {
        auto files = demo().files();
        c.spoil(files);
        std::string error;
        EXPECT_FALSE(GpuBundle::load("demo", files, 30, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(GpuBundleFixture, TheAssetManagerLoadsOneQueueAtATimeReportingUpToExactlyOne) {
    GpuBundleAssetManager manager;
    std::vector<double> ratios;
    // With nothing to load the end is reported inside the call itself, unlike for the queue with
    // bundles further down.
    EXPECT_TRUE(manager.loadQueue([&](double r) { ratios.push_back(r); }));
    EXPECT_EQ(ratios, std::vector<double>{1});  // an empty queue, at once

    ratios.clear();
    auto dir = appDir() / "bundles";
    demo().writeTo(dir / "one");
    demo().writeTo(dir / "two");
    manager.enqueue("one", dir / "one");
    manager.enqueue("two", dir / "two");
    // A folder that was never written. The queue must still come to its end and load the bundles
    // around it.
    manager.enqueue("broken", dir / "missing");
    EXPECT_TRUE(manager.loadQueue([&](double r) { ratios.push_back(r); }));
    EXPECT_TRUE(ratios.empty());  // never inside the call
    // Queued after the start, so it waits for a later loadQueue and is not part of the running
    // one.
    manager.enqueue("three", demo().files());
    // While a queue runs a second one is refused with false, and its callback must never be
    // called.
    EXPECT_FALSE(manager.loadQueue([&](double) { ADD_FAILURE() << "a second queue ran"; }));
    // Bounded, so that a queue that never finishes fails the checks below instead of hanging the
    // test.
    for (int i = 0; i < 20 && (ratios.empty() || ratios.back() < 1); ++i) advance(10);
    ASSERT_FALSE(ratios.empty());
    EXPECT_EQ(ratios.back(), 1.0);
    // Strictly rising: no progress value may come twice, not even for the bundle that failed.
    for (size_t i = 1; i < ratios.size(); ++i) EXPECT_GT(ratios[i], ratios[i - 1]);
    EXPECT_TRUE(manager.getBundle("one"));
    EXPECT_TRUE(manager.getBundle("two"));
    EXPECT_FALSE(manager.getBundle("broken"));
    EXPECT_EQ(notices.count("broken"), 1);
    EXPECT_FALSE(manager.getBundle("three"));  // still queued

    auto texture = manager.getBundle("one")->getTexture("img_red");
    ASSERT_TRUE(texture);
    manager.removeBundle("one");
    EXPECT_FALSE(manager.getBundle("one"));
    // The test still holds the texture, so it is not destroyed; removing the bundle marks it as
    // disposed for whoever kept it.
    EXPECT_TRUE(texture->disposed());
}

TEST_F(GpuBundleFixture, TheAssetManagerSendsEveryPictureOfAQueueToTheWorkersAtOnceAndBuildsInOrder) {
    GpuBundleAssetManager manager;
    manager.enqueue("one", demo().files());
    manager.enqueue("two", demo().files());
    std::vector<double> ratios;
    ASSERT_TRUE(manager.loadQueue([&](double r) { ratios.push_back(r); }));
    rt().turn();  // the queue starts
    // Both pictures are out before the first bundle is built; handing them over one after the
    // other would show 1 here.
    EXPECT_EQ(rt().workers().pending(), 2u);
    EXPECT_FALSE(manager.getBundle("one"));
    for (int i = 0; i < 20 && (ratios.empty() || ratios.back() < 1); ++i) advance(10);
    // One report for each bundle built, 1/2 and then 2/2. The list is compared as a whole, so an
    // extra report fails too.
    EXPECT_EQ(ratios, (std::vector<double>{0.5, 1}));
    EXPECT_TRUE(manager.getBundle("one"));
    EXPECT_TRUE(manager.getBundle("two"));
}

TEST_F(GpuBundleFixture, APictureThatFailsToDecodeOnTheWorkersIsReportedAsByADirectLoad) {
    auto files = demo().files();
    ASSERT_EQ(files[1].name, "atlas.png");
    files[1].bytes = GpuBundleFiles::shared(std::string("nope"));
    std::string direct;
    // A direct load of the same files gives the message that the notice of the manager has to
    // contain, so the test does not fix its wording.
    ASSERT_FALSE(GpuBundle::load("demo", files, 30, &direct));
    GpuBundleAssetManager manager;
    manager.enqueue("demo", files);
    manager.enqueue("after", demo().files());
    bool done = false;
    manager.loadQueue([&](double r) { done = r == 1; });
    for (int i = 0; i < 20 && !done; ++i) advance(10);
    ASSERT_TRUE(done);
    EXPECT_FALSE(manager.getBundle("demo"));
    EXPECT_TRUE(manager.getBundle("after"));  // the queue goes on without it
    EXPECT_EQ(notices.count(direct), 1) << direct;
}

TEST_F(GpuBundleFixture, AnAssetManagerGoneWhileItsPicturesAreOnTheWorkersHearsNothing) {
    auto manager = std::make_unique<GpuBundleAssetManager>();
    manager->enqueue("demo", demo().files());
    int reports = 0;
    manager->loadQueue([&](double) { ++reports; });
    rt().turn();  // the queue starts: its picture goes to a worker
    ASSERT_EQ(rt().workers().pending(), 1u);
    // The worker still has the picture at this point. Its result arrives during the advance below
    // and must neither reach the destroyed manager nor call the callback.
    manager.reset();
    advance(100);
    EXPECT_EQ(reports, 0);
    // The job itself is still brought to its end and leaves nothing pending.
    EXPECT_EQ(rt().workers().pending(), 0u);
}

namespace {
// The red picture's first pixel of a bundle loaded by the manager.
uint32_t firstRedPixel(GpuBundleAssetManager& manager, const std::string& name) {
    // Gives 0 when the bundle, the texture or its pixels are absent. Zero is fully clear and so
    // cannot be mistaken for the opaque colours that the tests expect.
    auto bundle = manager.getBundle(name);
    auto texture = bundle ? bundle->getTexture("img_red") : nullptr;
    SDL_Surface* pixels = texture ? texture->surface() : nullptr;
    if (!pixels) return 0;
    // The surface is that of the whole atlas; the frame tells where in it this texture begins.
    const auto& f = texture->frame();
    return static_cast<const uint32_t*>(
        pixels->pixels)[static_cast<int>(f.y) * pixels->pitch / 4 + static_cast<int>(f.x)];
}
}  // namespace

TEST_F(GpuBundleFixture, PicturesDecodedAheadAreTakenByTheLoadOfTheirFolder) {
    auto dir = appDir() / "bundles";
    demo().writeTo(dir / "one");
    GpuBundleAssetManager manager;
    manager.prefetch("one", dir / "one");
    // Counted from the moment it is asked for, not from when its decoding is done.
    EXPECT_EQ(manager.prefetchedCount(), 1u);
    EXPECT_EQ(rt().workers().pending(), 1u);  // read and decoded there
    manager.prefetch("one", dir / "one");     // asked again: nothing more
    EXPECT_EQ(rt().workers().pending(), 1u);
    manager.enqueue("one", dir / "one");
    bool done = false;
    manager.loadQueue([&](double r) { done = r == 1; });
    rt().turn();  // the queue starts and takes the picture on its worker: no second decode
    for (int i = 0; i < 5 && !done; ++i) {
        // A load that decoded for itself beside the earlier job would bring this to 2.
        EXPECT_LE(rt().workers().pending(), 1u);
        advance(10);
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(firstRedPixel(manager, "one"), 0xFFFF0000u);
    // Once taken by the load, the picture is no longer kept for another.
    EXPECT_EQ(manager.prefetchedCount(), 0u);
    EXPECT_EQ(notices.count("one"), 0);
}

TEST_F(GpuBundleFixture, AFileChangedSinceItWasDecodedAheadIsDecodedAgainFromItsNewBytes) {
    auto dir = appDir() / "bundles";
    auto blue = demo();
    // The first picture is img_red; in blue it tells the new file from the one decoded ahead.
    blue.pictures[0].argb = 0xFF0000FF;
    // Two orders of events: the old picture is either finished or still pending when the file
    // changes. Each uses a folder and a manager of its own, so nothing carries over.
    for (bool doneFirst : {true, false}) {
        SCOPED_TRACE(doneFirst ? "decoded ahead before the load" : "still on its worker when the load reads");
        const auto folder = dir / (doneFirst ? "a" : "b");
        demo().writeTo(folder);
        GpuBundleAssetManager manager;
        manager.prefetch("x", folder);
        if (doneFirst) advance(10);
        // Overwrites the files after the prefetch was asked for. A load that trusted the folder's
        // name alone would show the old red.
        blue.writeTo(folder);
        manager.enqueue("x", folder);
        bool done = false;
        manager.loadQueue([&](double r) { done = r == 1; });
        for (int i = 0; i < 10 && !done; ++i) advance(10);
        ASSERT_TRUE(done);
        EXPECT_EQ(firstRedPixel(manager, "x"), 0xFF0000FFu);
        // The outdated picture must not stay behind either, although the load could not use it.
        EXPECT_EQ(manager.prefetchedCount(), 0u);
    }
}

TEST_F(GpuBundleFixture, ABadPictureDecodedAheadFailsItsLoadAsADirectLoadDoes) {
    auto dir = appDir() / "bundles";
    auto files = demo().files();
    ASSERT_EQ(files[1].name, "atlas.png");
    files[1].bytes = GpuBundleFiles::shared(std::string("nope"));
    std::string direct;
    // Loaded under the same name as in the queue below, since the two messages are compared as
    // text.
    ASSERT_FALSE(GpuBundle::load("bad", files, 30, &direct));
    demo().writeTo(dir / "bad");
    // The temporary stream is closed at the end of this statement, so the spoilt bytes are in the
    // file before the prefetch is asked for.
    std::ofstream(dir / "bad" / "atlas.png", std::ios::binary | std::ios::trunc) << "nope";
    GpuBundleAssetManager manager;
    manager.prefetch("bad", dir / "bad");
    advance(10);
    manager.enqueue("bad", dir / "bad");
    bool done = false;
    manager.loadQueue([&](double r) { done = r == 1; });
    for (int i = 0; i < 10 && !done; ++i) advance(10);
    ASSERT_TRUE(done);
    EXPECT_FALSE(manager.getBundle("bad"));
    EXPECT_EQ(notices.count(direct), 1) << direct;
}

TEST_F(GpuBundleFixture, WhatNoLoadTookIsDroppedAndALateDecodeIsIgnored) {
    auto dir = appDir() / "bundles";
    demo().writeTo(dir / "one");
    demo().writeTo(dir / "two");
    GpuBundleAssetManager manager;
    manager.prefetch("one", dir / "one");
    // Lets "one" finish, so that the drop meets both kinds: a picture already decoded and one
    // still pending.
    advance(10);
    manager.prefetch("two", dir / "two");  // still on its worker when dropped
    EXPECT_EQ(manager.prefetchedCount(), 2u);
    manager.dropPrefetched();
    EXPECT_EQ(manager.prefetchedCount(), 0u);
    // Here the result for "two" comes in late; it must not bring the dropped entry back.
    advance(10);
    EXPECT_EQ(manager.prefetchedCount(), 0u);
    // A load after the drop decodes for itself.
    manager.enqueue("two", dir / "two");
    bool done = false;
    manager.loadQueue([&](double r) { done = r == 1; });
    for (int i = 0; i < 10 && !done; ++i) advance(10);
    ASSERT_TRUE(done);
    EXPECT_EQ(firstRedPixel(manager, "two"), 0xFFFF0000u);
}

TEST_F(GpuBundleFixture, AnAtlasIsHeldOnceOnTheRendererAndMadeAgainFromItsFileWhenWanted) {
    auto bundle = load(demo());
    ASSERT_TRUE(bundle);
    auto texture = bundle->getTexture("img_red");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->holdsPixels());  // until it is drawn
    auto image = bundle->createImage("img_red");
    root->addChild(image);
    EXPECT_EQ(test::pixelAt(screen(), 5, 5), 0xFF0000u);
    // Drawing has uploaded the atlas and dropped the pixels, so the picture does not take memory
    // twice.
    EXPECT_FALSE(texture->holdsPixels());
    // Drawn turned, it is filled from the renderer's own copy: its pixels are not made again.
    image->setRotation(20);
    const uint64_t fills = screen().renderContext().turnedFills();
    screen().renderFrame();
    // The count of direct fills has to rise, which shows that the turned picture went that way and
    // not through the renderer's own filler.
    EXPECT_GT(screen().renderContext().turnedFills(), fills);
    EXPECT_FALSE(texture->holdsPixels());
    image->setRotation(0);
    // Handles lost (a lost context, a new offscreen size): made again from the picture's file.
    display::Texture::releaseAllHandles();
    EXPECT_EQ(test::pixelAt(screen(), 5, 5), 0xFF0000u);
    // The pixels made again for the new upload are dropped after it, just as the first time.
    EXPECT_FALSE(texture->holdsPixels());
    // Whoever reads the pixels gets them.
    SDL_Surface* pixels = texture->surface();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(static_cast<const uint32_t*>(pixels->pixels)[0], 0xFFFF0000u);
}

TEST_F(GpuBundleFixture, AButtonTriggersOnATapWithinItsTouchArea) {
    auto button = std::make_shared<platform::ui::Button>();
    button->setDefaultIcon(std::make_shared<Quad>(30, 30));
    // The area is centred on the 30 x 30 picture and adds (90 - 30) / 2 = 30 pixels on each side,
    // so in the coordinates of the screen it reaches from 170 to 260 both ways.
    button->setMinTouchWidth(90);
    button->setMinTouchHeight(90);
    button->setX(200);
    button->setY(200);
    root->addChild(button);
    int triggered = 0;
    auto l = listener([&] { ++triggered; });
    button->addEventListener(platform::ui::Button::TRIGGERED, l);
    // 30 pixels outside the picture, inside the 90 x 90 area.
    gpu->touchBegan(185, 185);
    EXPECT_EQ(button->currentState(), platform::ui::Button::STATE_DOWN);
    // The release may be a little away from where the touch began, as long as it is inside the
    // area.
    gpu->touchEnded(186, 186);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(button->currentState(), platform::ui::Button::STATE_UP);
    // Moved out before the release: no tap.
    gpu->touchBegan(215, 215);
    gpu->touchMoved(400, 400);
    // Leaving the area lifts the button at once, while the finger is still down; the release that
    // follows must not trigger it.
    EXPECT_EQ(button->currentState(), platform::ui::Button::STATE_UP);
    gpu->touchEnded(400, 400);
    EXPECT_EQ(triggered, 1);
    gpu->touchBegan(165, 165);  // beyond the area: the stage takes it
    gpu->touchEnded(165, 165);
    button->setIsEnabled(false);
    gpu->touchBegan(215, 215);
    // A disabled button neither counts the tap nor changes its state by it.
    gpu->touchEnded(215, 215);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(button->currentState(), platform::ui::Button::STATE_DISABLED);
}

TEST(Control, InitialisesOnceBeforeItsFirstLayout) {
    struct Probe : platform::ui::Control {
        std::vector<std::string> calls;
        void initialize() override { calls.push_back("init"); }
        // Looks at the flag during the draw, so the flags must not be cleared until draw has
        // returned.
        void draw() override { calls.push_back(isInvalid(INVALIDATION_FLAG_SIZE) ? "draw size" : "draw"); }
    };
    Probe p;
    p.validate();
    p.validate();  // nothing invalid
    p.setWidth(10);
    p.validate();
    p.invalidate(platform::ui::Control::INVALIDATION_FLAG_STATE);
    p.validate();
    // The first validate initialises and then draws with the size flag set, although no size was
    // given. The second does nothing, the new width brings a draw for size, and the state flag one
    // without it.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"init", "draw size", "draw size", "draw"}));
    EXPECT_EQ(p.width(), 10);
}

TEST(Control, ItsChildrenTakeTouchesUnlessItTakesThemItself) {
    auto control = std::make_shared<platform::ui::Control>();
    auto child = std::make_shared<Quad>(50, 50);
    child->setX(10);
    control->addChild(child);
    control->setMinTouchWidth(200);
    EXPECT_EQ(control->hitTest({20, 20}, true), child.get());
    // The child starts at x 10, so 5 misses it. The wide minimum touch area does not make a plain
    // control a target.
    EXPECT_EQ(control->hitTest({5, 20}, true), nullptr);
    // A button is the target itself, over its minimum touch area.
    auto button = std::make_shared<platform::ui::Button>();
    button->setDefaultIcon(std::make_shared<Quad>(30, 30));
    // Lets the button lay out its icon first; its touch area is measured from the size that
    // results.
    button->validate();
    button->setMinTouchWidth(90);
    EXPECT_EQ(button->hitTest({15, 15}, true), button.get());
    // With 90 across a 30 wide icon the area runs from -30 to 60, so x -25 still hits the button,
    // and the button itself is returned, not its icon.
    EXPECT_EQ(button->hitTest({-25, 15}, true), button.get());
}

}  // namespace
