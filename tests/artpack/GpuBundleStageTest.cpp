// The GPU bundle stage on small content folders of its own.
#include <gtest/gtest.h>

#include <optional>

#include "ArtpackTestSupport.h"
#include "BuildError.h"
#include "Context.h"
#include "GpuBundleStage.h"
#include "platform/display/gpu/bundle/GpuBundleLayout.h"

namespace zentrove::artpack::test {
namespace {

namespace fs = std::filesystem;

// A bundle that uses the parts together: the image symbol, the particle and the font glyph each
// take a different picture, the sprite places the image symbol, and the font's page "demo" is the
// atlas named after the bundle. The particle also needs p.pex beside bundle.json.
const char* const kGoodBundle = R"({
  "pictures": {"img_a": {"width": 10, "height": 6, "color": "#ff0000", "art": "panel"},
               "img_dot": {"width": 4, "height": 4, "color": "#ffffff", "art": "dot"},
               "img_num_0": {"width": 5, "height": 8, "color": "#00ff00", "art": {"kind": "letters", "text": "0"}}},
  "fonts": {"digits": {"page": "demo", "size": 8, "glyphs": [{"char": "0", "texture": "img_num_0"}]}},
  "symbols": {
    "img_a": {"kind": "image", "texture": "img_a"},
    "particle_p": {"kind": "particle", "pex": "p.pex", "texture": "img_dot"},
    "spr_main": {"kind": "sprite", "children": [{"symbol": "img_a", "name": "pic", "x": 3}]}}
})";
// The root element is what matters here; the table of faults has a case with another root that is
// refused as no particle settings.
const char* const kPex = "<particleEmitterConfig><maxParticles value=\"10\"/></particleEmitterConfig>";

class GpuBundleStageTest : public ::testing::Test {
protected:
    // Puts a valid bundle in place before each test, so a test just changes what it is about and
    // then calls run().
    void SetUp() override {
        writeFile(content() / "bundles/gpu/demo/bundle.json", kGoodBundle);
        writeFile(content() / "bundles/gpu/demo/p.pex", kPex);
    }
    fs::path content() const { return scratch / "content"; }
    // Runs the whole stage on the current content and gives back the output folder. Separate names
    // keep several runs in one test apart. A fault leaves as a BuildError, which the fault tests
    // rely on.
    fs::path run(const std::string& name = "out") {
        const auto out = scratch / name;
        fs::create_directories(out);
        Context context(content(), out);
        GpuBundleStage().run(context);
        return out;
    }
    ScratchDir scratch;
};

TEST_F(GpuBundleStageTest, SoundsAreCopiedAndNamedInTheLayout) {
    writeFile(content() / "bundles/gpu/demo/bundle.json", R"({"sounds": {"sfx_hit": "hit.wav"}})");
    // Not a playable WAV. The bytes are copied as they are, so any content will do, and the
    // comparison below holds the copy to exactly these bytes.
    writeFile(content() / "bundles/gpu/demo/hit.wav", "RIFF....");
    // The new bundle.json no longer names p.pex, and a file that nothing names stops the pack, so
    // it has to go.
    fs::remove(content() / "bundles/gpu/demo/p.pex");
    const auto dir = run() / "asset/media/gpubundle/png/demo";
    EXPECT_EQ(readFile(dir / "hit.wav"), readFile(content() / "bundles/gpu/demo/hit.wav"));
    auto layout = platform::gpu::GpuBundleLayout::read(readFile(dir / "layout.zjson"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->sounds.at("sfx_hit"), "hit.wav");
}

// A bundle's sound may be a recipe, like the effects: the pack renders it and
// the layout names the MP3, so the client loads it as any other sound.
TEST_F(GpuBundleStageTest, ASoundRecipeBecomesTheMp3TheLayoutNames) {
    writeFile(content() / "bundles/gpu/demo/bundle.json", R"({"sounds": {"sfx_ding": "ding.json"}})");
    writeFile(content() / "bundles/gpu/demo/ding.json",
              R"({"voices": [{"waveform": "sine", "notes": [{"pitch": "A5", "ms": 120}]}]})");
    fs::remove(content() / "bundles/gpu/demo/p.pex");
    const auto dir = run() / "asset/media/gpubundle/png/demo";
    // The recipe is a source for the pack and does not reach the client; just the rendered MP3
    // does.
    EXPECT_FALSE(fs::exists(dir / "ding.json"));
    auto layout = platform::gpu::GpuBundleLayout::read(readFile(dir / "layout.zjson"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->sounds.at("sfx_ding"), "ding.mp3");
    const auto decoded = decodeMp3(readFile(dir / "ding.mp3"));
    // The single note lasts 120 ms, so a length between 0.06 and 0.18 seconds passes.
    EXPECT_NEAR(decoded.seconds(), 0.12, 0.06);

    // A recipe beside an MP3 of its base name would write over that sound.
    writeFile(content() / "bundles/gpu/demo/bundle.json",
              R"({"sounds": {"sfx_ding": "ding.json", "sfx_dong": "ding.mp3"}})");
    // The content does not matter, as the clash is one of names: ding.json would be rendered to
    // ding.mp3, which "sfx_dong" already claims.
    writeFile(content() / "bundles/gpu/demo/ding.mp3", "ID3");
    EXPECT_THROW(run("again"), BuildError);
}

TEST_F(GpuBundleStageTest, ABundleBecomesTheClientsFolderTheSameEachTime) {
    // Two runs over the same content into separate folders, compared file by file further down.
    const auto a = run("a");
    const auto b = run("b");
    const auto files = listFiles(a);
    // Four files for each of the two device folders. The atlas picture and its XML take the
    // bundle's name, and bundle.json itself is not carried over. The list is sorted by character
    // code, which puts "Android" before "png".
    EXPECT_EQ(files, (std::vector<std::string>{
                         "asset/media/gpubundle/Android/demo/demo.png", "asset/media/gpubundle/Android/demo/demo.xml",
                         "asset/media/gpubundle/Android/demo/layout.zjson", "asset/media/gpubundle/Android/demo/p.pex",
                         "asset/media/gpubundle/png/demo/demo.png", "asset/media/gpubundle/png/demo/demo.xml",
                         "asset/media/gpubundle/png/demo/layout.zjson", "asset/media/gpubundle/png/demo/p.pex"}));
    for (const auto& f : files) EXPECT_EQ(readFile(a / f), readFile(b / f)) << f;
    // An Android device reads the same bundle from its own folder.
    for (const char* f : {"demo.png", "demo.xml", "layout.zjson", "p.pex"})
        EXPECT_EQ(readFile(a / "asset/media/gpubundle/Android/demo" / f),
                  readFile(a / "asset/media/gpubundle/png/demo" / f))
            << f;
    const auto dir = a / "asset/media/gpubundle/png/demo";
    std::string error;
    auto layout = platform::gpu::GpuBundleLayout::read(readFile(dir / "layout.zjson"), &error);
    ASSERT_TRUE(layout) << error;
    // Has to be an ASSERT, since the next line reads the first atlas.
    ASSERT_EQ(layout->atlases.size(), 1u);
    EXPECT_EQ(layout->atlases[0].name, "demo");
    EXPECT_EQ(layout->symbols.at("spr_main").children[0].x, 3);
    EXPECT_EQ(layout->fonts.at("digits").page, "demo");
    const auto xmlBytes = readFile(dir / "demo.xml");
    const std::string xml(xmlBytes.begin(), xmlBytes.end());
    // The quotes are part of the search, so "img_a" cannot be found inside a longer name. The dot
    // and the digit are used only by the particle and the font, yet they must be in the atlas as
    // well.
    for (const char* n : {"img_a", "img_dot", "img_num_0"})
        EXPECT_NE(xml.find(std::string("name=\"") + n + "\""), std::string::npos) << n;
}

TEST_F(GpuBundleStageTest, SymbolFragmentsJoinTheBundle) {
    // The fragment brings its own picture and symbols, and its sprite also places "img_a" from
    // bundle.json, so names must be looked up in the joined bundle and not within one file.
    writeFile(content() / "bundles/gpu/demo/panel.symbols.json",
              R"({"pictures": {"img_b": {"width": 3, "height": 3, "color": "#0000ff", "art": "fill"}},
                  "symbols": {"spr_panel": {"kind": "sprite", "children": [{"symbol": "img_a", "name": "a"},
                                                                            {"symbol": "img_b"}]},
                              "img_b": {"kind": "image", "texture": "img_b"}}})");
    const auto dir = run() / "asset/media/gpubundle/png/demo";
    std::string error;
    auto layout = platform::gpu::GpuBundleLayout::read(readFile(dir / "layout.zjson"), &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_TRUE(layout->symbols.count("spr_main"));
    ASSERT_TRUE(layout->symbols.count("spr_panel"));
    EXPECT_EQ(layout->symbols.at("spr_panel").children.size(), 2u);
    // The fragment's content is now in the layout, so the source file itself is not shipped.
    EXPECT_FALSE(fs::exists(dir / "panel.symbols.json"));
}

// One change to the good bundle and the message it must cause. The changed file and the blamed one
// can differ: a bundle.json that names a missing p.png is blamed on p.png. A row that gives
// alsoFile must give alsoText too, because the test turns it into a string without a check.
struct StageFault {
    const char* label;
    const char* file;                 // relative to the content folder
    std::optional<std::string> text;  // its new content; none removes it
    const char* blamed;               // the file the message names
    const char* message;
    const char* alsoFile = nullptr;  // a second file written, when given
    const char* alsoText = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StageFault. Without it a failing case would be printed as raw bytes.
void PrintTo(const StageFault& f, std::ostream* os) { *os << f.label; }

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in that base a second time.
class GpuBundleStageFault : public GpuBundleStageTest, public ::testing::WithParamInterface<StageFault> {};

TEST_P(GpuBundleStageFault, FailsNamingTheFile) {
    const auto& f = GetParam();
    // SetUp has already written the good bundle, so this replaces, adds to or removes a part of
    // it.
    if (f.text) writeFile(content() / f.file, *f.text);
    else fs::remove_all(content() / f.file);
    if (f.alsoFile) writeFile(content() / f.alsoFile, f.alsoText);
    try {
        run();
        ADD_FAILURE() << "the pack went through";
    } catch (const BuildError& e) {
        // The full path and the text are looked for as one piece, so the right message about the
        // wrong file fails.
        const std::string expected = (content() / f.blamed).string() + ": " + f.message;
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos)
            << "wanted: " << expected << "\ngot: " << e.what();
    }
}

// Rows that replace bundle.json leave p.pex behind with nothing naming it, and the expected
// message must appear all the same. Some pictures break more than one rule: the one 5000 wide also
// lacks "art", and so does the one without a colour, but the size and the colour are what must be
// reported.
const StageFault stageFaults[] = {
    {"NotJson", "bundles/gpu/demo/bundle.json", "{\"symbols\": ", "bundles/gpu/demo/bundle.json", "not valid JSON"},
    {"NoBundleJson", "bundles/gpu/demo/bundle.json", std::nullopt, "bundles/gpu/demo/bundle.json", "is missing"},
    {"UnknownEntry", "bundles/gpu/demo/bundle.json", "{\"symbol\": {}}", "bundles/gpu/demo/bundle.json",
     "unknown entry \"symbol\""},
    {"UnknownKind", "bundles/gpu/demo/bundle.json", "{\"symbols\": {\"x\": {\"kind\": \"movie\"}}}",
     "bundles/gpu/demo/bundle.json", "symbol \"x\": unknown kind \"movie\""},
    {"MissingSymbol", "bundles/gpu/demo/bundle.json",
     "{\"symbols\": {\"s\": {\"kind\": \"sprite\", \"children\": [{\"symbol\": \"t\"}]}}}",
     "bundles/gpu/demo/bundle.json", "symbol \"s\" places \"t\", which the bundle lacks"},
    {"MissingPicture", "bundles/gpu/demo/bundle.json",
     "{\"symbols\": {\"i\": {\"kind\": \"image\", \"texture\": \"img_none\"}}}", "bundles/gpu/demo/bundle.json",
     "symbol \"i\" names the picture \"img_none\", which the bundle lacks"},
    {"PictureWithoutColour", "bundles/gpu/demo/bundle.json", "{\"pictures\": {\"p\": {\"width\": 2, \"height\": 2}}}",
     "bundles/gpu/demo/bundle.json", "picture \"p\": \"color\" is missing"},
    {"PictureTooLarge", "bundles/gpu/demo/bundle.json",
     "{\"pictures\": {\"p\": {\"width\": 5000, \"height\": 2, \"color\": \"#fff\"}}}", "bundles/gpu/demo/bundle.json",
     "picture \"p\": \"width\" is a whole number from 1 to 2048"},
    {"PictureWithoutArt", "bundles/gpu/demo/bundle.json",
     "{\"pictures\": {\"img_p\": {\"width\": 2, \"height\": 2, \"color\": \"#ffffff\"}}}",
     "bundles/gpu/demo/bundle.json", "picture \"img_p\": \"art\" is missing: say what the picture is"},
    {"PictureOfNoKind", "bundles/gpu/demo/bundle.json",
     "{\"pictures\": {\"img_p\": {\"width\": 2, \"height\": 2, \"color\": \"#ffffff\", \"art\": \"logo\"}}}",
     "bundles/gpu/demo/bundle.json", "picture \"img_p\": art names no kind of picture (\"logo\")"},
    {"PngMissing", "bundles/gpu/demo/bundle.json", "{\"pictures\": {\"p\": {\"png\": \"p.png\"}}}",
     "bundles/gpu/demo/p.png", "is missing"},
    {"PngBroken", "bundles/gpu/demo/bundle.json", "{\"pictures\": {\"p\": {\"png\": \"bad.png\"}}}",
     "bundles/gpu/demo/bad.png", "is no PNG picture", "bundles/gpu/demo/bad.png", "not a png"},
    {"PexMissing", "bundles/gpu/demo/p.pex", std::nullopt, "bundles/gpu/demo/p.pex", "is missing"},
    {"PexNotSettings", "bundles/gpu/demo/p.pex", "<other/>", "bundles/gpu/demo/p.pex",
     "is no particle settings document"},
    {"StrayFile", "bundles/gpu/demo/notes.txt", "x", "bundles/gpu/demo/notes.txt", "is not named by bundle.json"},
    {"FileBesideBundles", "bundles/gpu/readme.txt", "x", "bundles/gpu/readme.txt", "is not a bundle folder"},
    {"SoundMissing", "bundles/gpu/demo/bundle.json", "{\"sounds\": {\"beep\": \"beep.wav\"}}",
     "bundles/gpu/demo/beep.wav", "is missing (named by sound \"beep\")"},
    {"FragmentNamesASymbolTwice", "bundles/gpu/demo/x.symbols.json",
     "{\"symbols\": {\"spr_main\": {\"kind\": \"sprite\"}}}", "bundles/gpu/demo/x.symbols.json",
     "symbols \"spr_main\" is named twice in the bundle"},
    {"FragmentUnknownEntry", "bundles/gpu/demo/x.symbols.json", "{\"symbol\": {}}", "bundles/gpu/demo/x.symbols.json",
     "unknown entry \"symbol\""},
    {"SelfHolding", "bundles/gpu/demo/bundle.json",
     "{\"symbols\": {\"s\": {\"kind\": \"sprite\", \"children\": [{\"symbol\": \"s\"}]}}}",
     "bundles/gpu/demo/bundle.json", "symbol \"s\" holds itself"},
};

// The label ends the test's name, as in Sources/GpuBundleStageFault.FailsNamingTheFile/NotJson,
// which lets a single case be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Sources, GpuBundleStageFault, ::testing::ValuesIn(stageFaults),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zentrove::artpack::test
