// The art base: how a picture's "art" entry is read, refused and drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ArtpackTestSupport.h"
#include "BuildError.h"
#include "art/Art.h"

namespace zentrove::artpack::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFile = "content/textures/x/picture.json";

// The defaults describe a still picture, frame 0 of 1, so a test names only what it varies. The
// art value goes on as it stands, a kind's bare name or an object with settings, and a BuildError
// passes through to the caller.
Picture drawn(const Json& art, int w = 60, int h = 40, const std::string& name = "p", Colour colour = {200, 120, 40},
              int frame = 0, int frames = 1) {
    art::Request r;
    r.name = name;
    r.width = w;
    r.height = h;
    r.colour = colour;
    r.frame = frame;
    r.frames = frames;
    return art::draw(r, art, kFile);
}

struct Px {
    int r, g, b, a;
};
// Pixels lie row by row, four bytes each with alpha last: in a picture 60 wide, (2, 1) starts at
// byte (1 * 60 + 2) * 4 = 248. Nothing checks the range, so x and y must lie inside the picture.
Px at(const Picture& p, int x, int y) {
    const auto* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
    return {px[0], px[1], px[2], px[3]};
}
// The weights add up to 1000, so the result stays within 0 to 255; the paper colour {230, 210,
// 160} further down gives 210. Alpha plays no part, so a caller that can meet clear pixels has to
// test it as well.
int brightness(Px p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }

// The BuildError a drawing gives, or a failure when it draws.
std::string refusal(const Json& art, const std::string& name = "p") {
    // Only a BuildError counts as a refusal; any other exception leaves the helper and fails the
    // test. The size is fixed at 60 by 40, and the rows of badArts about pages that do not fit
    // depend on it.
    try {
        drawn(art, 60, 40, name);
    } catch (const BuildError& e) {
        EXPECT_EQ(e.file(), kFile);
        return e.what();
    }
    ADD_FAILURE() << "drew " << art.dump();
    return "";
}

// A setting every kind can be drawn with (those that need one get it).
Json someArtOf(const std::string& kind) {
    if (kind == "letters") return {{"kind", kind}, {"text", "12"}};
    // The size has to suit the smallest picture drawn with this, 50 by 34. A page that did not fit
    // would be refused over "art.text", which drawnBare accepts, and the kind would then be left
    // out of the pixel checks.
    if (kind == "page") return {{"kind", kind}, {"title", "R"}, {"text", "A"}, {"size", 6}};
    return kind;
}

// The kind drawn from its bare name (or the setting above); a kind that
// cannot be drawn without a setting of its own (which glyph, which building)
// must say which, naming it, and is left out of the checks on pixels.
std::optional<Picture> drawnBare(const std::string& kind, int w, int h, const std::string& name) {
    try {
        return drawn(someArtOf(kind), w, h, name);
    } catch (const BuildError& e) {
        const std::string what = e.what();
        // The dot matters: a refusal over a setting reads "art.text ...", while one over the kind
        // itself reads "art names no kind" and fails here.
        EXPECT_NE(what.find("picture \"" + name + "\": art."), std::string::npos) << what;
        return std::nullopt;
    }
}

TEST(ArtTest, AnUnknownKindIsRefusedAndTheMessageListsTheKinds) {
    const auto what = refusal("sparkle", "img_star");
    EXPECT_NE(what.find("picture \"img_star\": art names no kind of picture (\"sparkle\")"), std::string::npos) << what;
    ASSERT_FALSE(art::kinds().empty());
    for (const auto& k : art::kinds()) EXPECT_NE(what.find(k.name), std::string::npos) << k.name << ": " << what;
    // Kinds are matched by case: "Panel" is refused although "panel" is a kind. The object form
    // gets the same refusal as the bare name.
    EXPECT_NE(refusal({{"kind", "Panel"}}).find("names no kind"), std::string::npos);
}

struct BadArt {
    const char* label;
    const char* art;
    const char* message;  // after "picture \"p\": "
};
// GoogleTest finds this by the argument's type, so it has to stay in BadArt's namespace; without
// it a failing case prints raw bytes in place of its label.
void PrintTo(const BadArt& b, std::ostream* os) { *os << b.label; }

class ArtRefusal : public ::testing::TestWithParam<BadArt> {};

TEST_P(ArtRefusal, NamesFilePictureAndSetting) {
    const auto& b = GetParam();
    const auto what = refusal(Json::parse(b.art), "img_box");
    // File, picture and setting are searched for as one run of text, so their order and
    // punctuation are checked too. The message may go on after it.
    const std::string want = kFile.string() + ": picture \"img_box\": " + b.message;
    EXPECT_NE(what.find(want), std::string::npos) << "wanted: " << want << "\ngot: " << what;
}

// The art is JSON text, parsed only when its test runs. In "Hi" the H passes and the small i is
// what the message names. "ONE TWO|THREE|FOUR" needs at least three lines of size 10, and with a
// heading above them the 40 rows of the picture do not hold that.
const BadArt badArts[] = {
    {"MisspeltSetting", R"({"kind": "frame", "thicknes": 3})", "art.thicknes is no setting of the kind \"frame\""},
    {"SettingOfAnotherKind", R"({"kind": "fill", "radius": 3})", "art.radius is no setting of the kind \"fill\""},
    {"NumberTooSmall", R"({"kind": "frame", "thickness": 0})", "art.thickness is a number from 1 to 64"},
    {"NumberTooLarge", R"({"kind": "panel", "radius": 9999})", "art.radius is a number from 0 to 512"},
    {"NumberAsText", R"({"kind": "panel", "radius": "4"})", "art.radius is a number from 0 to 512"},
    {"WholeAsFraction", R"({"kind": "glow", "rays": 2.5})", "art.rays is a whole number from 0 to 64"},
    {"ChoiceUnknown", R"({"kind": "bar", "part": "middle"})", "art.part is one of fill, track"},
    {"FlagAsText", R"({"kind": "panel", "gloss": "yes"})", "art.gloss is true or false"},
    {"ColourNoColour", R"({"kind": "panel", "rim": 12})", "art.rim is a colour"},
    {"NoKind", R"({"radius": 3})", "art.kind is missing"},
    {"NeitherNameNorObject", R"(42)", "art is a kind's name or an object"},
    {"LettersWithoutText", R"({"kind": "letters"})", "art.text is the text to write"},
    {"LettersLackAGlyph", R"({"kind": "letters", "text": "Hi"})", "art.text holds \"i\", which the stroke font lacks"},
    {"PageWithoutTitle", R"({"kind": "page", "text": "A"})", "art.title is the text to write"},
    {"PageWithoutText", R"({"kind": "page", "title": "A"})", "art.text is the page's text"},
    {"PageLacksAGlyph", R"({"kind": "page", "title": "A", "text": "ONE; TWO"})",
     "art.text holds \";\", which the stroke font lacks"},
    {"PageOverflows", R"({"kind": "page", "title": "A", "text": "ONE TWO|THREE|FOUR", "size": 10})",
     "art.text does not fit the page at size 10"},
    {"PageWordTooWide", R"({"kind": "page", "title": "A", "text": "ABCDEFGH", "size": 12})",
     "art.text holds the word ABCDEFGH, wider than the page"},
};

// Labels become the ends of the test names, as in
// Settings/ArtRefusal.NamesFilePictureAndSetting/NoKind, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, ArtRefusal, ::testing::ValuesIn(badArts),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ArtTest, ADescriptionWithoutArtIsRefusedPointingAtTheReadme) {
    try {
        art::drawDescription("img_bg", Json::parse(R"({"width": 8, "height": 8, "colour": "#102030"})"), "colour",
                             kFile);
        FAIL() << "drew a picture that says nothing of what it is";
    } catch (const BuildError& e) {
        EXPECT_EQ(e.file(), kFile);
        const std::string what = e.what();
        EXPECT_NE(what.find("picture \"img_bg\": \"art\" is missing"), std::string::npos) << what;
        EXPECT_NE(what.find("content/README.md"), std::string::npos) << what;
    }
}

TEST(ArtTest, EveryKindDrawsTheSameBytesForTheSameDescription) {
    std::size_t checked = 0;
    for (const auto& k : art::kinds()) {
        SCOPED_TRACE(k.name);
        const auto bare = drawnBare(k.name, 50, 34, "img_a");
        if (!bare) continue;
        ++checked;
        const auto& a = *bare;
        const auto b = drawn(someArtOf(k.name), 50, 34, "img_a");
        ASSERT_EQ(a.width, 50);
        ASSERT_EQ(a.height, 34);
        ASSERT_EQ(a.rgba.size(), 50u * 34 * 4);
        EXPECT_EQ(a.rgba, b.rgba);
        // The encoded files are compared too, because equal pixels give equal files only if the
        // encoder adds nothing that varies.
        EXPECT_EQ(Pictures::encodePng(a), Pictures::encodePng(b));
        // Something is drawn: no kind leaves its whole picture empty.
        bool any = false;
        for (std::size_t i = 3; i < a.rgba.size(); i += 4) any = any || a.rgba[i] > 0;
        EXPECT_TRUE(any);
    }
    // Most kinds draw from their name alone.
    EXPECT_GT(checked * 2, art::kinds().size());
}

// Labels are a setting of the whole process, not of a request. The destructor turns them off even
// when a drawing throws, so later pictures are plain again. It sets false rather than the earlier
// value, so two of these must not be nested.
class LabelsOn {
public:
    LabelsOn() { art::setLabels(true); }
    ~LabelsOn() { art::setLabels(false); }
};

TEST(ArtTest, OnlyTheDebuggingLabelWritesTheNameAndOnlyInItsCorner) {
    ASSERT_FALSE(art::labels()) << "labels are off unless asked for";
    for (const auto& k : art::kinds()) {
        SCOPED_TRACE(k.name);
        const auto bare = drawnBare(k.name, 120, 40, "img_ms_ui_bg");
        if (!bare) continue;
        const auto& plain = *bare;
        Picture labelled;
        {
            LabelsOn on;
            labelled = drawn(someArtOf(k.name), 120, 40, "img_ms_ui_bg");
        }
        // The name's strip: 12 letters of 6 pixels and a margin, 9 rows.
        int changed = 0;
        for (int y = 0; y < plain.height; ++y)
            for (int x = 0; x < plain.width; ++x) {
                const auto a = at(plain, x, y), b = at(labelled, x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) continue;
                ++changed;
                // The name has 12 characters, so columns 0 to 72 and rows 0 to 8 may change; every
                // pixel outside them must be equal in all four channels.
                EXPECT_TRUE(x < 12 * 6 + 1 && y < 9) << "the label reaches " << x << "," << y;
            }
        EXPECT_GT(changed, 12 * 6) << "the label is not written";
    }
}

TEST(ArtTest, AFrameIsTransparentInsideItsBorder) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{60, 40}, {200, 120}, {24, 24}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const auto p = drawn("frame", w, h);
        EXPECT_EQ(at(p, w / 2, h / 2).a, 0);
        EXPECT_EQ(at(p, w / 3, h / 2).a, 0);
        EXPECT_GT(at(p, w / 2, 1).a, 200) << "the top border";
        EXPECT_GT(at(p, 1, h / 2).a, 200) << "the left border";
        EXPECT_GT(at(p, w / 2, h - 2).a, 200) << "the bottom border";
    }
    const auto thick = drawn({{"kind", "frame"}, {"thickness", 10}}, 60, 40);
    // Row 8 lies within a border 10 thick; row 20 of 40 is clear of both the top border and the
    // bottom one, which starts at row 30.
    EXPECT_GT(at(thick, 30, 8).a, 200);
    EXPECT_EQ(at(thick, 30, 20).a, 0);
}

TEST(ArtTest, ABarsTrackIsSunkenAndItsFillRaised) {
    const Colour c{80, 160, 220};
    const auto track = drawn({{"kind", "bar"}, {"part", "track"}}, 120, 20, "t", c);
    const auto fill = drawn({{"kind", "bar"}, {"part", "fill"}}, 120, 20, "f", c);
    EXPECT_NE(track.rgba, fill.rgba);
    // A track is lit from below (it lies in the panel), a fill from above.
    EXPECT_LT(brightness(at(track, 60, 3)), brightness(at(track, 60, 16)));
    EXPECT_GT(brightness(at(fill, 60, 2)), brightness(at(fill, 60, 17)));
    // Both fill their length, not only the middle.
    for (const auto* p : {&track, &fill}) {
        EXPECT_GT(at(*p, 12, 10).a, 200);
        EXPECT_GT(at(*p, 108, 10).a, 200);
    }
    EXPECT_EQ(drawn("bar", 120, 20, "f", c).rgba, fill.rgba) << "a bar is its fill unless said";
}

TEST(ArtTest, LettersDrawTheirTextAndDifferentTextsDiffer) {
    const auto one = drawn({{"kind", "letters"}, {"text", "1"}}, 24, 32);
    const auto eight = drawn({{"kind", "letters"}, {"text", "8"}}, 24, 32);
    EXPECT_NE(one.rgba, eight.rgba);
    int inkOne = 0, inkEight = 0;
    for (std::size_t i = 3; i < one.rgba.size(); i += 4) {
        // Above 128 means more than half opaque, so faint stroke edges do not count. One loop
        // serves both because the pictures have the same size.
        inkOne += one.rgba[i] > 128;
        inkEight += eight.rgba[i] > 128;
    }
    EXPECT_GT(inkEight, inkOne) << "an 8 has more strokes than a 1";
    // The corners stay clear: the figure stands free on its picture.
    EXPECT_EQ(at(one, 0, 0).a, 0);
    EXPECT_EQ(at(eight, 23, 31).a, 0);
}

TEST(ArtTest, SeeThroughLettersStaySeeThroughWhereTheirStrokesOverlap) {
    const auto mark = drawn({{"kind", "letters"}, {"text", "ZENTROVE"}}, 180, 48, "watermark", {255, 255, 255, 0xc0});
    int most = 0;
    for (std::size_t i = 3; i < mark.rgba.size(); i += 4) most = std::max<int>(most, mark.rgba[i]);
    // Strokes blended one over another would add up: two layers of alpha 192 give about 239. The
    // most opaque pixel must lie from 190 to 193, which leaves room for rounding and still shows
    // that the full colour is reached.
    EXPECT_GE(most, 0xc0 - 2);
    EXPECT_LE(most, 0xc0 + 1);
}

// Rows of ink: the rows of the picture below its heading where some pixel is dark.
int inkedRows(const Picture& p, int fromRow) {
    int rows = 0;
    for (int y = fromRow; y < p.height; ++y) {
        bool any = false;
        // Six columns on each side are left out so that a dark edge does not count as text. Clear
        // pixels can read as black, hence the alpha test.
        for (int x = 6; x < p.width - 6 && !any; ++x) any = brightness(at(p, x, y)) < 90 && at(p, x, y).a > 200;
        rows += any;
    }
    return rows;
}

TEST(ArtTest, APageWrapsItsWordsIntoLinesAndBreaksAtEachBar) {
    const Colour paper{230, 210, 160};
    struct Case {
        const char* text;
        int lines;
    };
    // "ONE" comes first because its row count becomes the measure for the others. The long text
    // holds no bar, so its second line can only come from wrapping at the page's width.
    const Case cases[] = {
        {"ONE", 1}, {"ONE TWO", 1}, {"ONE|TWO", 2}, {"EACH ROUND BOTH SIDES PLAY ONE CARD", 2}, {"A B|C|D", 3},
    };
    const int size = 10;
    int oneLine = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p =
            drawn({{"kind", "page"}, {"title", "RULES"}, {"text", c.text}, {"size", size}}, 200, 150, "pg", paper);
        // Below the heading only the body is dark: each line is as tall as its letters.
        const int rows = inkedRows(p, 31);
        if (c.lines == 1 && oneLine == 0) oneLine = rows;
        ASSERT_GT(oneLine, 0);
        // Gaps between lines hold no ink, so they do not count. If one line inks 10 rows, three
        // lines must ink 30, give or take 6.
        EXPECT_NEAR(rows, c.lines * oneLine, c.lines * 2) << rows << " inked rows";
    }
    EXPECT_NE(drawn({{"kind", "page"}, {"title", "A"}, {"text", "ONE"}}, 200, 150, "pg", paper).rgba,
              drawn({{"kind", "page"}, {"title", "B"}, {"text", "ONE"}}, 200, 150, "pg", paper).rgba)
        << "the heading is written";
}

struct Moving {
    const char* label;
    const char* art;
    int frames;
    bool grows;  // its drawn area grows frame by frame (a blast)
};
void PrintTo(const Moving& m, std::ostream* os) { *os << m.label; }

class AnimatedKind : public ::testing::TestWithParam<Moving> {};

TEST_P(AnimatedKind, EachFrameDiffersFromTheNext) {
    const auto& m = GetParam();
    std::vector<Picture> frames;
    for (int i = 0; i < m.frames; ++i)
        frames.push_back(drawn(Json::parse(m.art), 64, 64, "f", {200, 90, 40}, i, m.frames));
    int lastArea = 0;
    for (int i = 0; i < m.frames; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        if (i > 0) {
            // Only neighbours are compared, so a cycle may come back to an earlier look, and the
            // last frame is not held against the first.
            EXPECT_NE(frames[i].rgba, frames[i - 1].rgba);
        }
        int area = 0;
        for (std::size_t k = 3; k < frames[i].rgba.size(); k += 4) area += frames[i].rgba[k] > 16;
        EXPECT_GT(area, 0);
        if (m.grows) {
            EXPECT_GT(area, lastArea);
        }
        lastArea = area;
    }
    // A single picture of the kind is its last frame's look, drawn all the same.
    EXPECT_FALSE(drawn(Json::parse(m.art), 64, 64).rgba.empty());
}

// The art is JSON text, so a bare kind keeps its own quotes: R"("spin")" parses to the string
// spin. Setting grows demands a strictly larger area at every frame, so it suits only a motion
// that never shrinks or holds its size.
const Moving movingKinds[] = {
    {"Spin", R"("spin")", 6, false},
    {"SpinThreeBlades", R"({"kind": "spin", "blades": 3})", 5, false},
    {"Burst", R"("burst")", 4, true},
    {"Fireball", R"({"kind": "fireball", "facing": "left"})", 4, false},
    {"Bomb", R"("bomb")", 6, false},
    {"DeathFall", R"({"kind": "death", "style": "fall"})", 6, false},
    {"DeathFade", R"({"kind": "death", "style": "fade"})", 6, false},
    {"Pennant", R"({"kind": "flag", "shape": "pennant"})", 8, false},
    {"Banner", R"({"kind": "flag", "shape": "banner"})", 8, false},
    {"SoldierRun", R"({"kind": "soldier", "action": "run"})", 8, false},
    {"SoldierShoot", R"({"kind": "soldier", "role": "archer", "action": "shoot"})", 10, false},
    {"KnightStand", R"({"kind": "soldier", "role": "knight", "action": "stand"})", 8, false},
    {"HeroSword", R"({"kind": "hero", "action": "sword"})", 10, false},
    {"HeroDead", R"({"kind": "hero", "action": "dead"})", 6, false},
    {"CastleCrumble", R"({"kind": "castle", "part": "crumble"})", 12, false},
    {"Charger", R"({"kind": "charger", "style": "flame"})", 12, false},
    {"Eruption", R"("eruption")", 12, false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, AnimatedKind, ::testing::ValuesIn(movingKinds),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zentrove::artpack::test
