// The battle movie's kinds of picture: soldiers and heroes face their enemy
// and stand on their frame's bottom edge, runners move their legs, shooters
// loose ahead, the castle crumbles into rubble and the banner has its word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ArtpackTestSupport.h"
#include "BuildError.h"
#include "art/Art.h"

namespace zentrove::artpack::test {
namespace {

// Handed to art::draw with each request; the tests themselves never open it.
const std::filesystem::path kFile = "content/textures/B_s_x/frames/x.json";

// Frames count from 0, so frame 7 of 8 is the last one. The defaults ask for a single still
// picture.
Picture drawn(const Json& art, int w, int h, int frame = 0, int frames = 1, Colour colour = {59, 111, 196}) {
    art::Request r;
    r.name = "x";
    r.width = w;
    r.height = h;
    r.colour = colour;
    r.frame = frame;
    r.frames = frames;
    return art::draw(r, art, kFile);
}

// Pixels lie row by row with four bytes each, alpha last: in a picture 60 wide, pixel (2, 1) has
// its alpha at byte (60 + 2) * 4 + 3 = 251. Nothing checks x and y, so callers must stay inside
// the picture.
int alpha(const Picture& p, int x, int y) { return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3]; }

// The copy gives the result its size; then each pixel is overwritten from column width - 1 - x, so
// at width 60 column 0 takes column 59. It reads from p, not from the half-written m, and moves
// the four bytes of a pixel in their order.
Picture mirrored(const Picture& p) {
    Picture m = p;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int k = 0; k < 4; ++k)
                m.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + k] =
                    p.rgba[(static_cast<std::size_t>(y) * p.width + (p.width - 1 - x)) * 4 + k];
    return m;
}

// The mean difference of the alpha of two pictures of one size, 0 to 255.
double alphaDifference(const Picture& a, const Picture& b, int fromRow = 0) {
    double sum = 0;
    int n = 0;
    // The loop runs over a's size, so b must be at least as large. A fromRow above 0 leaves the
    // upper rows out of both the sum and the count.
    for (int y = fromRow; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x, ++n) sum += std::abs(alpha(a, x, y) - alpha(b, x, y));
    // With fromRow at or below the last row's end no pixel is counted, and the result is 0 instead
    // of a division by zero.
    return n ? sum / n : 0;
}

// Opaque pixels in the rows [from, to).
int area(const Picture& p, int from, int to) {
    int n = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < p.width; ++x) n += alpha(p, x, y) > 128;
    return n;
}

int rightmostOpaque(const Picture& p) {
    // Stays -1 for an empty picture, left of any real column. The limit of 64 is lower than the
    // 128 of area(), so thin, half-blended tips such as a shot's still count.
    int right = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (alpha(p, x, y) > 64) right = std::max(right, x);
    return right;
}

Json soldier(const char* race, const char* role, const char* facing, const char* action) {
    return {{"kind", "soldier"}, {"race", race}, {"role", role}, {"facing", facing}, {"action", action}};
}

// One kind of soldier to draw. Only the frame's width varies, as a rider or flyer needs more room;
// the tests draw them all 70 high.
struct Look {
    const char* label;
    const char* race;
    const char* role;
    int width;
};
// GoogleTest finds this by the argument's type and prints the label in a failure instead of the
// struct's raw bytes.
void PrintTo(const Look& l, std::ostream* os) { *os << l.label; }

const Look looks[] = {
    {"HumanInfantry", "human", "infantry", 60},
    {"ElfArcher", "elf", "archer", 60},
    {"DwarfGunner", "dwarf", "gunner", 60},
    {"MerfolkThrower", "merfolk", "thrower", 60},
    {"OrcKnight", "orc", "knight", 76},
    {"GnomeInfantry", "gnome", "infantry", 60},
    {"ElementalCaster", "elemental", "caster", 60},
    {"HumanFlyer", "human", "flyer", 66},
    {"GnomeCopter", "gnome", "copter", 60},
};

class SoldierLook : public ::testing::TestWithParam<Look> {};

// The mean runs over the whole frame, empty pixels too, so small limits mean much: in 60 x 70 =
// 4200 pixels a mean of 5 is about 82 pixels changed from clear to opaque, and 1.5 is about 25.
TEST_P(SoldierLook, TheLeftSidesSoldierIsTheRightSidesTurnedRound) {
    const auto& l = GetParam();
    for (const char* action : {"stand", "run"}) {
        SCOPED_TRACE(action);
        const auto right = drawn(soldier(l.race, l.role, "right", action), l.width, 70, 2, 8);
        const auto left = drawn(soldier(l.race, l.role, "left", action), l.width, 70, 2, 8);
        // A figure that faces one way is not its own mirror ...
        EXPECT_GT(alphaDifference(right, mirrored(right)), 5);
        // ... and the other side's is that mirror, to the antialiasing.
        EXPECT_LT(alphaDifference(left, mirrored(right)), 1.5);
    }
}

TEST_P(SoldierLook, EveryFrameIsASoldierSizedFigureAndEachDiffersFromTheNext) {
    const auto& l = GetParam();
    for (const char* action : {"stand", "walk", "run"}) {
        SCOPED_TRACE(action);
        Picture before;
        for (int f = 0; f < 8; ++f) {
            const auto p = drawn(soldier(l.race, l.role, "right", action), l.width, 70, f, 8);
            // For a frame of 60 x 70 the count must lie strictly between 4200 / 12 = 350 and 4200
            // / 2 = 2100.
            const int opaque = area(p, 0, p.height);
            // A figure, not a speck nor a filled box.
            EXPECT_GT(opaque, p.width * p.height / 12) << f;
            EXPECT_LT(opaque, p.width * p.height / 2) << f;
            // Frame 0 has no frame before it to compare with. The last frame is not compared with
            // the first, so the seam of the cycle is not tested here.
            if (f > 0) {
                EXPECT_NE(p.rgba, before.rgba) << f;
            }
            before = p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoldierLook, ::testing::ValuesIn(looks),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(MovieArtTest, SoldiersOnFootStandOnTheFramesBottomEdgeAtItsMiddle) {
    // The movie stands a soldier on its feet by its bottom middle.
    for (const auto& l : looks) {
        // Those in the air need not touch the bottom edge. The role is a char pointer, so it
        // becomes a std::string to compare its text and not its address.
        if (std::string(l.role) == "flyer" || std::string(l.role) == "copter") continue;
        SCOPED_TRACE(l.label);
        const auto p = drawn(soldier(l.race, l.role, "right", "stand"), l.width, 70);
        // Rows are scanned downwards, so the last opaque row found is the lowest; -1 would mean an
        // empty picture and fails the check.
        int lowest = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (alpha(p, x, y) > 128) lowest = y;
        EXPECT_GE(lowest, p.height - 5);
        double sum = 0;
        int n = 0;
        for (int y = p.height - 6; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (alpha(p, x, y) > 128) sum += x, ++n;
        // Stops before the division when no foot lies in the last six rows.
        ASSERT_GT(n, 0);
        // The mean column of the feet in rows 64 to 69 must lie from 22 to 38 in a frame 60 wide.
        EXPECT_NEAR(sum / n, p.width / 2.0, 8);
    }
}

TEST(MovieArtTest, RunnersSwingTheirLegsWhereStandersOnlyBreathe) {
    // Compares frames 0 and 2 of 8, a quarter of the cycle apart. The integer division starts the
    // comparison at row 46 of 70, so a moving arm or weapon higher up does not count.
    const auto legs = [](const char* action) {
        const auto a = drawn(soldier("human", "infantry", "right", action), 60, 70, 0, 8);
        const auto b = drawn(soldier("human", "infantry", "right", action), 60, 70, 2, 8);
        return alphaDifference(a, b, 70 * 2 / 3);  // the lowest third: the legs
    };
    EXPECT_GT(legs("run"), 3 * legs("stand"));
    EXPECT_GT(legs("run"), legs("walk"));
}

TEST(MovieArtTest, ShootersLooseTheirShotAheadAfterDrawing) {
    for (const auto& [race, role] : std::vector<std::pair<const char*, const char*>>{
             {"human", "archer"}, {"dwarf", "gunner"}, {"merfolk", "thrower"}, {"elemental", "caster"}}) {
        SCOPED_TRACE(role);
        const auto first = drawn(soldier(race, role, "right", "shoot"), 60, 70, 0, 10);
        const auto drawnBack = drawn(soldier(race, role, "right", "shoot"), 60, 70, 5, 10);
        // Frame 8 of 10 must show the shot at least four columns further right than frame 0 does,
        // as the check below is strict.
        const auto loosed = drawn(soldier(race, role, "right", "shoot"), 60, 70, 8, 10);
        EXPECT_NE(first.rgba, drawnBack.rgba);
        // The shot has left the hand and flies ahead of where it was held.
        EXPECT_GT(rightmostOpaque(loosed), rightmostOpaque(first) + 3);
    }
}

TEST(MovieArtTest, OnlySoldiersOnFootFallAndAFallFadesThemOut) {
    const Json knight = soldier("orc", "knight", "right", "fall");
    try {
        // The draw must throw. If it returns, the next line records the failure; an exception of
        // another type is not caught here and fails the test as well.
        drawn(knight, 76, 70, 0, 8);
        ADD_FAILURE() << "a mounted fall was drawn";
    } catch (const BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("art.action"), std::string::npos) << e.what();
    }
    const auto standing = drawn(soldier("human", "infantry", "right", "fall"), 60, 70, 0, 8);
    const auto fallen = drawn(soldier("human", "infantry", "right", "fall"), 60, 70, 7, 8);
    // Upright at first, lying low and faint at the end.
    EXPECT_GT(area(standing, 0, 35), 100);
    // Only the upper half of the frame, rows 0 to 34, is counted. The minimum of 100 above keeps
    // this quarter from being a share of almost nothing.
    EXPECT_LT(area(fallen, 0, 35), area(standing, 0, 35) / 4);
}

TEST(MovieArtTest, AHeroLiftsHisSwordAboveHisHeadAndFallsFlat) {
    const auto hero = [](const char* action, int frame, int frames) {
        return drawn({{"kind", "hero"}, {"facing", "right"}, {"action", action}}, 90, 80, frame, frames);
    };
    // Gives the first row with an opaque pixel, or the height for an empty picture, so an empty
    // frame can't pass as a sword held high.
    const auto topmost = [](const Picture& p) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (alpha(p, x, y) > 128) return y;
        return p.height;
    };
    const auto stand = hero("stand", 0, 8);
    const auto lifted = hero("sword", 9, 10);
    // A smaller row is higher: the sword's tip must rise at least nine rows above the standing
    // hero's top, yet leave row 0 clear.
    EXPECT_LT(topmost(lifted), topmost(stand) - 8);
    EXPECT_GT(topmost(lifted), 0) << "the lifted sword leaves the frame";
    const auto dead = hero("dead", 5, 6);
    EXPECT_LT(area(dead, 0, 40), area(stand, 0, 40) / 3);
    // The right castle's hero is the left one's turned round.
    const auto left = drawn({{"kind", "hero"}, {"facing", "left"}, {"action", "stand"}}, 90, 80, 0, 8);
    EXPECT_LT(alphaDifference(left, mirrored(stand)), 1.5);
}

TEST(MovieArtTest, TheCastleCrumblesFromWholeToRubbleAndItsGateLeavesTheRoofClear) {
    const auto castle = [](const char* part, int frame = 0, int frames = 1) {
        return drawn({{"kind", "castle"}, {"part", part}}, 160, 250, frame, frames, {154, 148, 136});
    };
    const auto whole = castle("full");
    const int upper = area(whole, 0, 150);
    // A third of the upper 150 rows is 8000 pixels. Without this floor the shares of `upper`
    // compared below would say little.
    ASSERT_GT(upper, 160 * 150 / 3);
    // Its middle, where the fireball aims (x 80, y 100), is stone.
    EXPECT_GT(alpha(whole, 80, 100), 200);
    const auto first = castle("crumble", 0, 12);
    const auto last = castle("crumble", 11, 12);
    // The first frame may differ from the whole castle by a tenth, the last must keep less than a
    // fifth of its upper part.
    EXPECT_NEAR(area(first, 0, 150), upper, upper / 10);
    EXPECT_LT(area(last, 0, 150), upper / 5);
    EXPECT_GT(area(last, 150, 250), 160 * 10);  // the heap
    // The gate piece lies in front of the hero's feet: its top is see-through.
    const auto cover = drawn({{"kind", "castle"}, {"part", "cover"}}, 110, 188, 0, 1, {154, 148, 136});
    // area() counts alpha above 128 only, so this asks for no opaque pixel in the top 70 rows and
    // would let faint ones pass.
    EXPECT_EQ(area(cover, 0, 70), 0);
    EXPECT_GT(area(cover, 100, 188), 110 * 60);
}

TEST(MovieArtTest, TheResultBannerWritesItsWordAcrossTheRibbon) {
    const auto banner = [](const Json& art) { return drawn(art, 420, 160, 0, 1, {212, 160, 32}); };
    // The same ribbon request without a word, the measure that the lettering changes the picture
    // at all; the second comparison shows that the word itself matters.
    const auto plain = banner({{"kind", "banner"}, {"mood", "win"}});
    const auto victory = banner({{"kind", "resultBanner"}, {"mood", "win"}, {"word", "VICTORY"}});
    const auto defeat = banner({{"kind", "resultBanner"}, {"mood", "win"}, {"word", "DEFEAT"}});
    EXPECT_NE(victory.rgba, plain.rgba);
    EXPECT_NE(victory.rgba, defeat.rgba);
    try {
        banner({{"kind", "resultBanner"}, {"mood", "win"}});
        ADD_FAILURE() << "a banner without its word was drawn";
    } catch (const BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("art.word"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zentrove::artpack::test
