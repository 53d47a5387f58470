/*
 * Checks the picture helpers of the packer: reading colours, drawing a name label, writing and
 * reading PNG, and laying pictures out on atlas pages with their XML. Test pictures are built in
 * memory by gradient() and solid() and compared pixel by pixel through at() or as whole byte
 * vectors. PNG output is decoded twice, by libpng directly and by readPng(), so a mistake shared
 * by the packer's own writer and reader still shows. The atlas tests mostly start from the
 * pictures of frames(); checkLayout() then judges a layout by its rules rather than by fixed
 * positions, so another packing order can pass as long as the rules hold.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <set>

#include "ArtpackTestSupport.h"
#include "BuildError.h"
#include "Pictures.h"

namespace zentrove::artpack::test {
namespace {

namespace fs = std::filesystem;
using namespace zentrove::artpack::Pictures;

// Holds the channels as int, so that a failed comparison prints numbers and not characters. The
// defaulted comparison is what EXPECT_EQ needs.
struct Px {
    int r, g, b, a;
    bool operator==(const Px&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as Px;
// without it a failure would print raw bytes.
void PrintTo(const Px& p, std::ostream* os) { *os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")"; }

// Rows lie end to end with four bytes a pixel: in a picture 37 wide, (2, 1) is pixel 39 and starts
// at byte 156. Nothing checks the range, so callers must keep x and y inside the picture. The cast
// comes first so that the product is computed as size_t.
Px at(const Picture& p, int x, int y) {
    const auto* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
    return {px[0], px[1], px[2], px[3]};
}

// Decodes PNG bytes with libpng itself, so the encoder is checked by another reader.
Picture decodeWithLibpng(const Bytes& bytes) {
    // libpng's simplified reader wants the struct zeroed and its version set before the first
    // call, or it refuses to start.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Picture p;
    // This step reads the header, which gives width and height; a failure here returns an empty
    // picture after recording the message.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        ADD_FAILURE() << image.message;
        return p;
    }
    // The format has to be set between the two read calls: PNG_IMAGE_SIZE below depends on it, and
    // so does the layout of the decoded pixels.
    image.format = PNG_FORMAT_RGBA;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without gaps, which is the layout at() expects. No background
    // colour is needed because the alpha channel is kept.
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) ADD_FAILURE() << image.message;
    return p;
}

// A picture whose every pixel differs, alpha included.
Picture gradient(int w, int h) {
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The casts wrap modulo 256: x = 36, y = 22 gives 274, stored as 18. Red plus alpha is
            // 255 + 6x modulo 256, which fixes x for widths up to 128, and alpha then fixes y, so
            // a shifted or swapped pixel can't go unnoticed.
            p.rgba.push_back(static_cast<std::uint8_t>(x * 7 + y));
            p.rgba.push_back(static_cast<std::uint8_t>(y * 13));
            p.rgba.push_back(static_cast<std::uint8_t>((x ^ y) * 3));
            p.rgba.push_back(static_cast<std::uint8_t>(255 - x - y));
        }
    return p;
}

// The value fills alpha too: solid(w, h, 90) is (90, 90, 90, 90), not an opaque grey.
Picture solid(int w, int h, std::uint8_t v) {
    return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, v)};
}

// Six digits leave alpha at 255; with eight, the last pair is the alpha, here 0x80.
TEST(ColourTest, ParsesBothFormsInEitherCase) {
    const auto c = Colour::parse("#1a2B3c", "x.json");
    EXPECT_EQ(c.r, 0x1a);
    EXPECT_EQ(c.g, 0x2b);
    EXPECT_EQ(c.b, 0x3c);
    EXPECT_EQ(c.a, 255);
    const auto d = Colour::parse("#ff000080", "x.json");
    EXPECT_EQ(d.r, 255);
    EXPECT_EQ(d.g, 0);
    EXPECT_EQ(d.a, 0x80);
}

// The texts miss the form in different ways: five, seven and ten digits, no hash, letters beyond
// f, a leading space. A failure is only recorded, not fatal, so the remaining texts are still
// tried.
TEST(ColourTest, RefusesWhatIsNoColourNamingTheFile) {
    for (const char* text : {"", "#", "ff0000", "#ff000", "#ff00000", "#gg0000", "#ff0000ff00", "red", " #ff0000"}) {
        try {
            Colour::parse(text, "content/textures/x/picture.json");
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const BuildError& e) {
            EXPECT_EQ(e.file(), fs::path("content/textures/x/picture.json"));
            EXPECT_NE(std::string(e.what()).find("is no colour"), std::string::npos) << e.what();
        }
    }
}

// The debugging label: the name in white on a dark strip at the top left,
// as much of it as fits; the rest of the picture untouched.
TEST(LabelTest, WritesTheNameOnAStripAndTouchesNothingElse) {
    // 90 in each channel is neither the white of the letters nor the (0, 0, 0, 200) of the strip,
    // so a pixel wrongly left alone or wrongly painted shows.
    const auto before = solid(120, 40, 90);
    auto p = before;
    label(p, "img_ms_ui_bg");
    int white = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Six columns a letter and one more: 12 letters give 12 * 6 + 1 = 73 columns, 0 to 72,
            // and the strip is nine rows high.
            const bool strip = x < 12 * 6 + 1 && y < 9;
            const auto c = at(p, x, y);
            if (!strip) {
                EXPECT_EQ(c, at(before, x, y)) << x << "," << y;
                continue;
            }
            if (c == Px{255, 255, 255, 255}) ++white;
            else EXPECT_EQ(c, (Px{0, 0, 0, 200})) << x << "," << y;
        }
    EXPECT_GT(white, 12 * 6);  // several pixels for each of the 12 letters
    // The two names differ in their last letter alone, so equal pixels would mean that the letters
    // aren't really drawn.
    auto other = before;
    label(other, "img_ms_ui_bf");
    EXPECT_NE(other.rgba, p.rgba);
}

TEST(LabelTest, ALongNameIsCutToTheWidthAndTinyPicturesStayAsTheyAre) {
    auto narrow = solid(31, 20, 90);
    label(narrow, "a_long_name_that_does_not_fit");
    // Four letters of six pixels fit in 31 (a pixel of margin each side);
    // right of them the picture stays as it was.
    for (int y = 0; y < 20; ++y)
        for (int x = 25; x < 31; ++x) EXPECT_EQ(at(narrow, x, y), (Px{90, 90, 90, 90})) << x << "," << y;
    // Four letters make a strip of 4 * 6 + 1 = 25 columns, so column 24 is its last and column 25
    // is already untouched.
    EXPECT_EQ(at(narrow, 24, 0), (Px{0, 0, 0, 200}));
    // Each size is too small in its own way: 6 x 6 both ways, 40 x 8 one row short of the nine-row
    // strip, 7 x 40 too narrow for one letter with its margins.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{6, 6}, {40, 8}, {7, 40}}) {
        const auto tiny = solid(w, h, 90);
        auto p = tiny;
        label(p, "x");
        EXPECT_EQ(p.rgba, tiny.rgba) << w << " x " << h;
    }
}

TEST(PngTest, RoundTripKeepsEveryPixelAndAlpha) {
    ScratchDir dir;
    const auto picture = gradient(37, 23);
    const auto bytes = encodePng(picture);
    EXPECT_EQ(bytes, encodePng(picture));  // the same bytes every time
    const auto decoded = decodeWithLibpng(bytes);
    EXPECT_EQ(decoded.width, 37);
    EXPECT_EQ(decoded.height, 23);
    EXPECT_EQ(decoded.rgba, picture.rgba);
    // The second half goes through a file, because readPng() takes a path and not bytes.
    const auto file = dir / "g.png";
    Files::write(file, bytes);
    const auto read = readPng(file);
    EXPECT_EQ(read.width, 37);
    EXPECT_EQ(read.height, 23);
    EXPECT_EQ(read.rgba, picture.rgba);
}

TEST(PngTest, NoTimeOrTextChunks) {
    const auto bytes = encodePng(solid(4, 4, 9));
    std::set<std::string> types;
    // Chunks start after the eight-byte signature. Each has four bytes of length, four of type,
    // the data and four of checksum, hence the step of 12 + len: IHDR carries 13 bytes, so the
    // next chunk is at 8 + 25 = 33.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::size_t len =
            (std::size_t(bytes[at]) << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
        types.insert(std::string(bytes.begin() + at + 4, bytes.begin() + at + 8));
        at += 12 + len;
    }
    // The set swallows repeated IDAT chunks, while a chunk of any other type fails the comparison.
    // A time chunk would make the bytes depend on when the build ran.
    EXPECT_EQ(types, (std::set<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(PngTest, BrokenFilesFailNamingTheFile) {
    ScratchDir dir;
    auto good = encodePng(gradient(8, 8));
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty.png", {}},
        {"text.png", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"truncated.png", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
    };
    for (const auto& [name, bytes] : cases) {
        Files::write(dir / name, bytes);
        try {
            readPng(dir / name);
            ADD_FAILURE() << name << " decoded";
        } catch (const BuildError& e) {
            EXPECT_EQ(e.file(), dir / name);
        }
    }
    EXPECT_THROW(readPng(dir / "missing.png"), BuildError);
}

// The second picture claims 2 x 2 pixels, which takes 16 bytes, but holds 3. No file is involved
// here, so the exception is invalid_argument and not the BuildError that names one.
TEST(PngTest, EncodingNothingIsRefused) {
    EXPECT_THROW(encodePng(Picture{}), std::invalid_argument);
    EXPECT_THROW(encodePng(Picture{2, 2, std::vector<std::uint8_t>(3)}), std::invalid_argument);
}

// Eight pictures, f0 to f7, mixing tall, wide, square and tiny shapes. Their areas add up to 7529
// pixels, which the page sizes chosen in the tests below rely on.
std::vector<AtlasEntry> frames() {
    std::vector<AtlasEntry> e;
    const int sizes[][2] = {{30, 40}, {64, 20}, {10, 10}, {50, 50}, {12, 70}, {33, 33}, {8, 5}, {40, 12}};
    int i = 0;
    for (const auto& s : sizes) {
        auto p = gradient(s[0], s[1]);
        // gradient() gives the same colour at the same x and y whatever the size, so without this
        // mark all the pictures would share their top left corner.
        p.rgba[0] = static_cast<std::uint8_t>(i);  // tell the pictures apart
        e.push_back({std::string("f").append(std::to_string(i++)), p});
    }
    return e;
}

// Checks the rules of a layout: pages within maxSide, regions inside their page at their source's
// size, at least padding pixels between neighbours, and the right pixels in each. The map points
// into entries, which must therefore outlive the call.
void checkLayout(const std::vector<AtlasPage>& pages, const std::vector<AtlasEntry>& entries, int maxSide,
                 int padding) {
    std::map<std::string, const Picture*> byName;
    for (const auto& e : entries) byName[e.name] = &e.picture;
    std::set<std::string> found;
    for (const auto& page : pages) {
        EXPECT_LE(page.picture.width, maxSide);
        EXPECT_LE(page.picture.height, maxSide);
        for (std::size_t i = 0; i < page.regions.size(); ++i) {
            const auto& r = page.regions[i];
            // The set is shared by all pages, so a picture repeated on another page is caught as
            // well.
            EXPECT_TRUE(found.insert(r.name).second) << r.name << " placed twice";
            ASSERT_TRUE(byName.count(r.name)) << r.name;
            const auto& src = *byName[r.name];
            EXPECT_EQ(r.width, src.width);
            EXPECT_EQ(r.height, src.height);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, page.picture.width);
            EXPECT_LE(r.y + r.height, page.picture.height);
            for (std::size_t j = i + 1; j < page.regions.size(); ++j) {
                const auto& o = page.regions[j];
                // Two regions are apart if a gap of padding separates them on at least one axis.
                // With padding 1, a region at x = 0 of width 4 allows a right-hand neighbour from
                // x = 5 on.
                const bool apart = r.x + r.width + padding <= o.x || o.x + o.width + padding <= r.x ||
                                   r.y + r.height + padding <= o.y || o.y + o.height + padding <= r.y;
                EXPECT_TRUE(apart) << r.name << " and " << o.name << " overlap or touch";
            }
            // The page holds the picture's pixels where the region says.
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x)
                    ASSERT_EQ(at(page.picture, r.x + x, r.y + y), at(src, x, y)) << r.name << " " << x << "," << y;
        }
    }
    // Together with the checks for doubles and unknown names, equal counts mean that each entry
    // was placed exactly once.
    EXPECT_EQ(found.size(), entries.size());
}

TEST(AtlasTest, NoOverlapsEveryPictureInsideItsPage) {
    const auto entries = frames();
    const auto pages = packAtlas(entries, "src");
    ASSERT_EQ(pages.size(), 1u);
    checkLayout(pages, entries, 2048, 1);
}

// A page of 72 x 72 has 5184 pixels and the pictures need 7529, so one page can't hold them. The
// longest side is 70, so each still fits a page by itself.
TEST(AtlasTest, SmallPagesSpillOverOntoMorePages) {
    const auto entries = frames();
    const auto pages = packAtlas(entries, "src", 72, 2);
    EXPECT_GT(pages.size(), 1u);
    checkLayout(pages, entries, 72, 2);
}

TEST(AtlasTest, SameLayoutTwiceAndInAnyOrder) {
    auto entries = frames();
    const auto a = packAtlas(entries, "src", 100, 1);
    // The layout must not depend on the order in which the entries arrive; comparing the XML as
    // well covers the names and the order of the regions.
    std::reverse(entries.begin(), entries.end());
    const auto b = packAtlas(entries, "src", 100, 1);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].picture.rgba, b[i].picture.rgba);
        EXPECT_EQ(atlasXml(a[i], "x.png"), atlasXml(b[i], "x.png"));
    }
}

TEST(AtlasTest, PictureLargerThanAPageFailsNamingTheSource) {
    auto entries = frames();
    entries.push_back({"huge", solid(80, 10, 1)});
    try {
        packAtlas(entries, "content/textures/anim", 72);
        FAIL() << "packed";
    } catch (const BuildError& e) {
        EXPECT_EQ(e.file(), fs::path("content/textures/anim"));
        EXPECT_NE(std::string(e.what()).find("\"huge\""), std::string::npos) << e.what();
    }
}

TEST(AtlasTest, TwoPicturesOfOneNameFail) {
    // frames() already holds an f1, so the entry added below repeats a name with another size.
    auto entries = frames();
    entries.push_back({"f1", solid(3, 3, 1)});
    EXPECT_THROW(packAtlas(entries, "src"), BuildError);
    // No pictures is not an error: it gives no pages.
    EXPECT_TRUE(packAtlas({}, "src").empty());
}

TEST(AtlasTest, XmlListsEveryRegionEscaped) {
    AtlasPage page;
    // The empty last member is an absent pivot, and the expected XML then has no pivot attributes
    // at all.
    page.regions = {{"a&b", 1, 2, 3, 4, {}}, {"c\"d", 5, 6, 7, 8, {}}};
    const auto xml = atlasXml(page, "sheet<1>.png");
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<TextureAtlas imagePath=\"sheet&lt;1&gt;.png\">\n"
              "  <SubTexture name=\"a&amp;b\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n"
              "  <SubTexture name=\"c&quot;d\" x=\"5\" y=\"6\" width=\"7\" height=\"8\"/>\n"
              "</TextureAtlas>\n");
}

// The numbers must come out as they were written: -18.3 without the digits of its binary
// approximation, and 60 without a decimal point.
TEST(AtlasTest, APivotTravelsFromItsEntryToItsRegionsXmlAsWrittenNumbers) {
    std::vector<AtlasEntry> entries;
    entries.push_back({"flag", solid(4, 6, 1), Pivot{-18.3, 60}});
    entries.push_back({"plain", solid(3, 3, 2)});
    const auto pages = packAtlas(entries, "src");
    ASSERT_EQ(pages.size(), 1u);
    const auto xml = atlasXml(pages[0], "sheet.png");
    EXPECT_NE(xml.find(R"(<SubTexture name="flag" x="0" y="0" width="4" height="6" pivotX="-18.3" pivotY="60"/>)"),
              std::string::npos)
        << xml;
    // The x of 5 is the flag's width of 4 plus one pixel of padding.
    EXPECT_NE(xml.find(R"(<SubTexture name="plain" x="5" y="0" width="3" height="3"/>)"), std::string::npos) << xml;
}

}  // namespace
}  // namespace zentrove::artpack::test
