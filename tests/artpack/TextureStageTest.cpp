// Texture sources packed into pictures, atlases and compressed textures.
#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <regex>

#include "ArtpackTestSupport.h"
#include "BuildError.h"
#include "Pictures.h"
#include "art/Art.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/xml/XmlParser.h"

namespace zentrove::artpack::test {
namespace {

namespace fs = std::filesystem;

// The fixture content with one texture source of each kind.
void addTextures(const fs::path& content) {
    // The name of the JSON file selects the kind of output: picture.json gives a PNG, jpg.json a
    // JPEG, gtx.json the compressed textures, and a frames folder an atlas. The folder's name
    // becomes the name of the result.
    writeFile(content / "textures/head_a/picture.json",
              R"({"width": 40, "height": 30, "colour": "#cc8844", "art": "frame"})");
    // A count of 3 makes three frames of this one description, named spin_01 to spin_03 in the
    // atlas.
    writeFile(content / "textures/anim/frames/spin.json",
              R"({"width": 16, "height": 12, "colour": "#3060c0", "count": 3, "art": "spin"})");
    writeFile(content / "textures/anim/frames/still.json",
              R"({"width": 20, "height": 20, "colour": "#ffffff", "art": "fill"})");
    // The colour carries an alpha of 0x80, and the small 5 x 4 size lets the header test tell
    // width from height.
    writeFile(content / "textures/tiles/gtx.json",
              R"({"width": 5, "height": 4, "colour": "#10203080", "art": "panel"})");
    writeFile(content / "textures/photo/jpg.json",
              R"({"width": 24, "height": 16, "colour": "#2080c0", "art": "panel"})");
    // A ready-made picture instead of a description; the red channel steps from 0 to 200, so all
    // six pixels differ.
    Picture given{3, 2, {}};
    for (int i = 0; i < 6; ++i) given.rgba.insert(given.rgba.end(), {static_cast<std::uint8_t>(i * 40), 7, 9, 255});
    const auto png = Pictures::encodePng(given);
    fs::create_directories(content / "textures/given");
    Files::write(content / "textures/given/picture.png", png);
}

Picture decode(const fs::path& png) { return Pictures::readPng(png); }

// What the description in `file` draws for the picture `name` (frame of frames).
Picture drawnFrom(const fs::path& file, const std::string& name, int frame = 0, int frames = 1) {
    // Draws with the same function library the descriptions are made for, so the tests compare
    // what was packed with a fresh drawing and need no stored pictures.
    const auto bytes = readFile(file);
    return art::drawDescription(name, Json::parse(bytes.begin(), bytes.end()), "colour", file, {"count"}, frame,
                                frames);
}

// The pixels of one region of an atlas page.
Picture region(const Picture& sheet, int x, int y, int w, int h) {
    // Copies row by row, since neighbouring rows of the region lie a whole sheet width apart: in a
    // sheet 40 wide, the region pixel at x = 5, y = 2 starts at byte (2 * 40 + 5) * 4 = 340.
    // Nothing checks the bounds, so the caller has to do that first.
    Picture p{w, h, {}};
    for (int row = 0; row < h; ++row) {
        const auto* from = &sheet.rgba[(static_cast<std::size_t>(y + row) * sheet.width + x) * 4];
        p.rgba.insert(p.rgba.end(), from, from + static_cast<std::size_t>(w) * 4);
    }
    return p;
}

// GoogleTest builds a new fixture object for each test, so each gets its own scratch folder and
// can change its content without disturbing the others.
class TextureStageTest : public ::testing::Test {
protected:
    // Packs a copy of the fixture content with the textures added and returns the output folder.
    // It uses EXPECT because an ASSERT can't be used in a function that returns a value; after a
    // failed run the test therefore goes on and fails at its own checks too.
    fs::path packed() {
        const auto content = scratch / "content";
        copyTree(fixture(), content);
        addTextures(content);
        const auto out = scratch / "app";
        const auto r = runArtpack({"--content", content.string(), "--out", out.string()});
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return out;
    }
    ScratchDir scratch;
};

TEST_F(TextureStageTest, EachKindLandsInMediaMarkedRenewable) {
    const auto app = packed();
    const auto list = checkResourceList(app);
    for (const char* name :
         {"media/head_a.png", "media/given.png", "media/anim.png", "media/anim.xml", "media/photo.jpg",
          "media/gtxAndroid/tiles.gtx", "media/gtxiOs/tiles.gtx", "media/gtxWindows/tiles.gtx"}) {
        // This has to stop the test before the lookups below, which assume that the entry exists.
        ASSERT_TRUE(list.contains(name)) << name;
        // The default of 0 turns a missing mark into an ordinary failed comparison instead of an
        // exception.
        EXPECT_EQ(list[name].value("update", 0), 1) << name;
    }
    EXPECT_EQ(list["media/gtxAndroid/tiles.gtx"]["platform"], "Android");
    EXPECT_EQ(list["media/gtxWindows/tiles.gtx"]["platform"], "Windows");

    // The picture its description draws, at its size: a frame, see-through inside.
    const auto head = decode(app / "asset/media/head_a.png");
    EXPECT_EQ(head.width, 40);
    EXPECT_EQ(head.height, 30);
    EXPECT_EQ(head.rgba, drawnFrom(scratch / "content/textures/head_a/picture.json", "head_a").rgba);
    // Pixel (20, 15) is the middle of the 40 x 30 picture, and the + 3 picks its alpha byte, at
    // index 2483.
    EXPECT_EQ(head.rgba[(15 * 40 + 20) * 4 + 3], 0);
    // A given PNG is kept byte for byte.
    EXPECT_EQ(readFile(app / "asset/media/given.png"), readFile(scratch / "content/textures/given/picture.png"));
}

TEST_F(TextureStageTest, AGroupFolderPutsItsTexturesInAMediaSubfolder) {
    const auto content = scratch / "content";
    copyTree(fixture(), content);
    // The folder faces has no source of its own, just the member folders 101 and 102, and that
    // makes it a group. Each member keeps its own kind, one PNG and one JPEG here.
    writeFile(content / "textures/faces/101/picture.json",
              R"({"width": 20, "height": 30, "colour": "#806040", "art": "fill"})");
    writeFile(content / "textures/faces/102/jpg.json",
              R"({"width": 16, "height": 8, "colour": "#2080c0", "art": "panel"})");
    const auto app = scratch / "app";
    const auto r = runArtpack({"--content", content.string(), "--out", app.string()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto list = checkResourceList(app);
    for (const char* name : {"media/faces/101.png", "media/faces/102.jpg"}) EXPECT_TRUE(list.contains(name)) << name;
    // The group itself must not turn into a picture beside its members.
    EXPECT_FALSE(list.contains("media/faces.png"));
    const auto face = decode(app / "asset/media/faces/101.png");
    EXPECT_EQ(face.width, 20);
    EXPECT_EQ(face.height, 30);
    EXPECT_EQ(face.rgba, drawnFrom(content / "textures/faces/101/picture.json", "101").rgba);

    // A group may not mix a source of its own with its member folders.
    writeFile(content / "textures/faces/picture.json",
              R"({"width": 4, "height": 4, "colour": "#806040", "art": "fill"})");
    // A second output folder keeps this run apart from the files that the successful one left
    // behind.
    const auto mixed = runArtpack({"--content", content.string(), "--out", (scratch / "app2").string()});
    EXPECT_NE(mixed.exitCode, 0);
}

TEST_F(TextureStageTest, AFolderOfFramesBecomesAnAtlasTheClientReads) {
    const auto app = packed();
    const auto sheet = decode(app / "asset/media/anim.png");
    const auto bytes = readFile(app / "asset/media/anim.xml");
    const std::string xml(bytes.begin(), bytes.end());
    EXPECT_NE(xml.find("<TextureAtlas imagePath=\"anim.png\">"), std::string::npos) << xml;
    // The pattern closes right after height, so a region written with a pivot wouldn't match and
    // its name would be missing from the list checked below. The named raw string delimiter is
    // needed because the pattern contains a bracket followed by a quote.
    const std::regex sub(R"re(<SubTexture name="([^"]+)" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"/>)re");
    std::vector<std::string> names;
    std::vector<Picture> spins;
    const auto frames = scratch / "content/textures/anim/frames";
    // The iterator keeps references to the text and the expression, so both have to be named
    // variables that outlive the loop.
    for (auto m = std::sregex_iterator(xml.begin(), xml.end(), sub); m != std::sregex_iterator(); ++m) {
        names.push_back((*m)[1]);
        const int x = std::stoi((*m)[2]), y = std::stoi((*m)[3]);
        const int w = std::stoi((*m)[4]), h = std::stoi((*m)[5]);
        // Both bounds are checked before region() reads the pixels, as it would run past the sheet
        // otherwise.
        ASSERT_LE(x + w, sheet.width);
        ASSERT_LE(y + h, sheet.height);
        // Each region holds its own frame as its description draws it.
        const auto shown = region(sheet, x, y, w, h);
        const bool spin = names.back().rfind("spin", 0) == 0;
        // The number of spins seen so far serves as the frame index: 0 at spin_01, 1 at spin_02.
        // That works because the regions are expected in name order, which the comparison of the
        // names after the loop confirms.
        const auto want = spin ? drawnFrom(frames / "spin.json", names.back(), static_cast<int>(spins.size()), 3)
                               : drawnFrom(frames / "still.json", "still");
        EXPECT_EQ(w, want.width) << names.back();
        EXPECT_EQ(shown.rgba, want.rgba) << names.back();
        if (spin) spins.push_back(shown);
    }
    // Frames of a counted description get a two-digit number starting at 01, while one without a
    // count keeps its plain name.
    EXPECT_EQ(names, (std::vector<std::string>{"spin_01", "spin_02", "spin_03", "still"}));
    // The frames of an animation that moves differ one from the next.
    ASSERT_EQ(spins.size(), 3u);
    // Comparing neighbours is enough to show movement; the first and the last frame are not
    // compared with each other.
    EXPECT_NE(spins[0].rgba, spins[1].rgba);
    EXPECT_NE(spins[1].rgba, spins[2].rgba);
}

TEST_F(TextureStageTest, AFramesPivotReachesTheClientsAtlasForEveryFrameOfItsAnimation) {
    const auto content = scratch / "content";
    copyTree(fixture(), content);
    addTextures(content);
    // The two new frames cover both cases: a single picture with a negative, fractional pivot, and
    // a description with a count, whose one pivot has to reach both of its frames.
    writeFile(content / "textures/anim/frames/flag.json",
              R"({"width": 20, "height": 30, "colour": "#c03020", "pivotX": -12.5, "pivotY": 30, "art": "fill"})");
    writeFile(content / "textures/anim/frames/walk.json",
              R"({"width": 16, "height": 12, "colour": "#3060c0", "count": 2, "pivotX": 8, "pivotY": 12,)"
              R"( "art": "spin"})");
    const auto app = scratch / "app";
    const auto r = runArtpack({"--content", content.string(), "--out", app.string()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto bytes = readFile(app / "asset/media/anim.xml");
    const std::string xml(bytes.begin(), bytes.end());
    // First the written text is checked, then the same XML is read back through the client's own
    // parser and atlas class.
    EXPECT_NE(xml.find(R"(pivotX="-12.5" pivotY="30")"), std::string::npos) << xml;

    std::string error;
    const auto doc = platform::xml::XmlParser::parse(xml, &error);
    ASSERT_TRUE(doc) << error;
    const auto sheet = decode(app / "asset/media/anim.png");
    // The surface is left blank and takes just its size from the real sheet: the test asks the
    // atlas for regions and pivots, not for pixels.
    const auto texture = platform::display::Texture::fromSurface(
        SDL_CreateRGBSurfaceWithFormat(0, sheet.width, sheet.height, 32, SDL_PIXELFORMAT_ARGB8888));
    const platform::display::TextureAtlas atlas(texture, *doc);
    // An empty pivot means that the atlas must report none. This keeps a missing pivot distinct
    // from one at 0, 0.
    const struct {
        const char* frame;
        std::optional<platform::display::Point> pivot;
    } cases[] = {{"flag", platform::display::Point{-12.5, 30}},
                 {"walk_01", platform::display::Point{8, 12}},
                 {"walk_02", platform::display::Point{8, 12}},
                 {"still", std::nullopt},
                 {"spin_01", std::nullopt}};
    for (const auto& c : cases) {
        // Shows that the atlas knows the frame at all; otherwise a misspelt name could pass as a
        // frame without a pivot.
        ASSERT_TRUE(atlas.getTexture(c.frame)) << c.frame;
        EXPECT_EQ(atlas.getPivot(c.frame), c.pivot) << c.frame;
    }
}

TEST_F(TextureStageTest, AJpegSourceBecomesABaselineJpegOfItsSize) {
    const auto app = packed();
    const auto jpg = readFile(app / "asset/media/photo.jpg");
    // Keeps the first two and last two bytes checked below from being missing or overlapping.
    ASSERT_GT(jpg.size(), 4u);
    // A JPEG opens with the start marker FF D8 and closes with the end marker FF D9, so a file cut
    // short fails at its end.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    EXPECT_EQ(jpg[jpg.size() - 2], 0xFF);
    EXPECT_EQ(jpg[jpg.size() - 1], 0xD9);
    // The baseline frame header (SOF0) names the picture's size: height then width.
    std::size_t at = 2;
    while (at + 9 < jpg.size() && !(jpg[at] == 0xFF && jpg[at + 1] == 0xC0)) ++at;
    // If the search found no such header, it stopped because fewer than ten bytes were left, and
    // this check fails instead of the reads below going out of range.
    ASSERT_LT(at + 9, jpg.size());
    // After the two marker bytes come two of segment length and one of sample precision, so the
    // height starts at offset 5 and the width at 7, both with the high byte first.
    EXPECT_EQ((jpg[at + 5] << 8) | jpg[at + 6], 16);
    EXPECT_EQ((jpg[at + 7] << 8) | jpg[at + 8], 24);
    // A jpg.json source gives the JPEG alone, with no PNG of the same name beside it.
    EXPECT_FALSE(fs::exists(app / "asset/media/photo.png"));
}

TEST_F(TextureStageTest, CompressedTexturesHoldTheDrawnPixels) {
    const auto app = packed();
    const auto gtx = readFile(app / "asset/media/gtxiOs/tiles.gtx");
    // The compressed pixels start at byte 16, so a file no longer than that would have nothing to
    // unpack.
    ASSERT_GT(gtx.size(), 16u);
    EXPECT_EQ(std::string(gtx.begin(), gtx.begin() + 4), "ZGTX");
    EXPECT_EQ(gtx[4] | (gtx[5] << 8), 1);
    // Width and height are stored low byte first, unlike in the JPEG header above: 5 at offset 8
    // and 4 at offset 12.
    EXPECT_EQ(gtx[8] | (gtx[9] << 8), 5);
    EXPECT_EQ(gtx[12] | (gtx[13] << 8), 4);
    const auto expected = drawnFrom(scratch / "content/textures/tiles/gtx.json", "tiles");
    // Sized for the drawn picture: 5 * 4 pixels of four bytes are 80 bytes.
    std::vector<std::uint8_t> pixels(expected.rgba.size());
    // Goes in as the room in the buffer and comes back as the number of bytes written.
    uLongf size = pixels.size();
    ASSERT_EQ(uncompress(pixels.data(), &size, gtx.data() + 16, static_cast<uLong>(gtx.size() - 16)), Z_OK);
    // zlib also reports success when the data is shorter than the buffer, so the length needs a
    // check of its own.
    EXPECT_EQ(size, pixels.size());
    EXPECT_EQ(pixels, expected.rgba);
    // The Android file must be byte for byte the same as the iOS one.
    EXPECT_EQ(readFile(app / "asset/media/gtxAndroid/tiles.gtx"), gtx);
}

// One way to spoil the content, with the message it must cause. The path is relative to the
// content folder.
struct Fault {
    const char* label;
    const char* file;
    // Replaces the file at that path, or adds a new one where the fixture has none.
    std::optional<std::string> text;
    // The text expected straight after the path. It is searched for and not compared whole, so it
    // may stop early, as the list of kinds in one entry below does after its first two.
    const char* message;
    const char* named = nullptr;  // the path the message names, when not the file itself
};
// Without this, GoogleTest would show the parameter of a failing case as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.label; }

class TextureFaultTest : public ::testing::TestWithParam<Fault> {};

// Starts from content that packs without error in the tests above and changes one path, so the
// reported error can be put down to that change. The message must name the right path and not
// merely fail.
TEST_P(TextureFaultTest, FailsNamingTheFile) {
    const auto& f = GetParam();
    ScratchDir scratch;
    const auto content = scratch / "content";
    copyTree(fixture(), content);
    addTextures(content);
    if (f.text) writeFile(content / f.file, *f.text);
    else fs::remove_all(content / f.file);
    const auto out = scratch / "app";
    const auto r = runArtpack({"--content", content.string(), "--out", out.string()});
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    const std::string expected =
        "artpack: error: " + (content / (f.named ? f.named : f.file)).string() + ": " + f.message;
    EXPECT_NE(r.errors.find(expected), std::string::npos) << "wanted: " << expected << "\ngot: " << r.errors;
    // A failed run must leave no output folder, so that a half-packed application can't be taken
    // for a finished one.
    EXPECT_FALSE(fs::exists(out));
}

// Most entries overwrite a source that addTextures() writes; others add a file that clashes with
// one. TwoSources puts a gtx.json beside the picture.json of head_a, so the message names their
// folder and not either file. In FrameTooBigForAPage the new frame keeps to the limit of 2048 on
// each side, but it fills a page by itself and leaves no room for spin and still.
const Fault faults[] = {
    {"NotJson", "textures/head_a/picture.json", "{\"width\": 4,", "not valid JSON"},
    {"NoColour", "textures/head_a/picture.json", R"({"width": 4, "height": 4, "colour": "blue"})",
     "\"blue\" is no colour"},
    {"ZeroWidth", "textures/head_a/picture.json", R"({"width": 0, "height": 4, "colour": "#000000"})",
     "picture \"head_a\": \"width\" is a whole number from 1 to 2048"},
    {"HugeHeight", "textures/tiles/gtx.json", R"({"width": 4, "height": 5000, "colour": "#000000"})",
     "picture \"tiles\": \"height\" is a whole number from 1 to 2048"},
    {"MissingHeight", "textures/head_a/picture.json", R"({"width": 4, "colour": "#000000"})",
     "picture \"head_a\": \"height\" is a whole number"},
    {"NoArt", "textures/head_a/picture.json", R"({"width": 4, "height": 4, "colour": "#000000"})",
     "picture \"head_a\": \"art\" is missing: say what the picture is (see content/README.md)"},
    {"UnknownKindOfAFrame", "textures/anim/frames/spin.json",
     R"({"width": 4, "height": 4, "colour": "#000000", "count": 2, "art": "spinner"})",
     "picture \"spin_01\": art names no kind of picture (\"spinner\"); the kinds are fill, frame"},
    {"MisspeltSetting", "textures/photo/jpg.json",
     R"({"width": 4, "height": 4, "colour": "#000000", "art": {"kind": "panel", "radious": 2}})",
     "picture \"photo\": art.radious is no setting of the kind \"panel\""},
    {"TypoKey", "textures/head_a/picture.json", R"({"width": 4, "height": 4, "color": "#000000"})",
     "picture \"head_a\": unknown key \"color\""},
    {"CountOutsideFrames", "textures/head_a/picture.json",
     R"({"width": 4, "height": 4, "colour": "#000000", "count": 2})", "picture \"head_a\": unknown key \"count\""},
    {"FramesThatDoNotMove", "textures/anim/frames/spin.json",
     R"({"width": 8, "height": 8, "colour": "#000000", "count": 3, "art": "panel"})",
     "the 3 frames of \"spin\" are all alike: give it a kind of picture that moves, or no \"count\""},
    {"PivotXAlone", "textures/anim/frames/still.json",
     R"({"width": 20, "height": 20, "colour": "#ffffff", "pivotX": 4, "art": "fill"})",
     "\"pivotX\" and \"pivotY\" are given together"},
    {"PivotBeyondAPage", "textures/anim/frames/still.json",
     R"({"width": 20, "height": 20, "colour": "#ffffff", "pivotX": 4, "pivotY": 2049, "art": "fill"})",
     "\"pivotY\" is a number from -2048 to 2048"},
    {"PivotNotANumber", "textures/anim/frames/still.json",
     R"({"width": 20, "height": 20, "colour": "#ffffff", "pivotX": "4", "pivotY": 2, "art": "fill"})",
     "\"pivotX\" is a number from -2048 to 2048"},
    {"PivotOnASinglePicture", "textures/head_a/picture.json",
     R"({"width": 4, "height": 4, "colour": "#000000", "pivotX": 1, "pivotY": 1, "art": "fill"})",
     "picture \"head_a\": unknown key \"pivotX\""},
    {"BadCount", "textures/anim/frames/spin.json", R"({"width": 4, "height": 4, "colour": "#000000", "count": 0})",
     "\"count\" must be a whole number from 1 to 99"},
    {"BrokenPng", "textures/given/picture.png", "not a png", "is no PNG picture"},
    {"BrokenFramePng", "textures/anim/frames/x.png", "not a png", "is no PNG picture"},
    {"StrayFile", "textures/head_a/notes.txt", "x", "is no texture source"},
    {"FileAtTop", "textures/loose.png", "x", "a texture is a folder content/textures/<name>/"},
    {"TwoSources", "textures/head_a/gtx.json", R"({"width": 4, "height": 4, "colour": "#000000"})",
     "holds more than one texture source", "textures/head_a"},
    {"BadFrameName", "textures/anim/frames/a.b.json", R"({"width": 4, "height": 4, "colour": "#000000"})",
     "a frame is frames/<name>.png or frames/<name>.json"},
    {"FrameTooBigForAPage", "textures/anim/frames/wide.json",
     R"({"width": 2048, "height": 2048, "colour": "#000000", "art": "fill"})",
     "the frames need more than one atlas page", "textures/anim/frames"},
    {"NameTakenByMedia", "media/head_a.png", "x", "gives \"asset/media/head_a.png\", which ",
     "textures/head_a/picture.json"},
    {"BadFolderName", "textures/bad.name/picture.json", R"({"width": 4, "height": 4, "colour": "#000000"})",
     "texture names use only letters", "textures/bad.name"},
};

// The label becomes the last part of the test's name, so labels must be unique and made of
// letters, digits or underscores; GoogleTest rejects others.
INSTANTIATE_TEST_SUITE_P(Sources, TextureFaultTest, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zentrove::artpack::test
