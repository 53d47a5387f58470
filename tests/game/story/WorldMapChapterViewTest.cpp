// The chapter map: what it shows for the progress (levels, stars, hero,
// tower and dig site), its numbers (stars and income), where it opens, the
// drag, the taps it answers, the push while it is open, and the module's
// opening and closing.
#include "game/story/ChapterMapFixture.h"
#include "support/ReferenceImage.h"

#include <filesystem>

namespace zentrove {
namespace {

using json = zentrove::Json;
using test::chapterRecords;
using test::record;

class ChapterMap : public test::ChapterMapTest {};

TEST_F(ChapterMap, OpensChapterOne) {
    setProgress(chapterRecords(1, 3, {3, 2}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    EXPECT_EQ(view()->chapter(), 1);
    EXPECT_EQ(view()->levelCount(), 10);
}

}  // namespace
}  // namespace zentrove

namespace zentrove {
namespace {

class ChapterMapScreenshot : public test::ChapterMapTest {};

TEST_F(ChapterMapScreenshot, ChapterOneWithFourLevelsReachedMatchesTheReference) {
    std::vector<std::string> media = {CModuleWorldMapChapter::backgroundName(1)};
    // The heads the demo game has pictures for.
    for (int l = 1; l <= 4; ++l)
        if (const auto head = LevelItem::headPictureOf(1, l);
            std::filesystem::exists(std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "asset/media" / head))
            media.push_back(head);
    ASSERT_NO_FATAL_FAILURE(copyMedia(media));
    setProgress(test::chapterRecords(1, 4, {3, 2, 1}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    advance(500);
    for (int l = 1; l <= 4; ++l)
        EXPECT_TRUE(ui().visible("WorldMapChapterView/**/stageonelevel" + std::to_string(l)))
            << ui().whyNotVisible("WorldMapChapterView/**/stageonelevel" + std::to_string(l));
    EXPECT_FALSE(ui().visible("WorldMapChapterView/**/stageonelevel5"));
    EXPECT_EQ(frontText("progressTxt"), "6/30");
    test::expectScreenLikeReference(ui(), "chapter_map.png");
}

}  // namespace
}  // namespace zentrove

namespace zentrove {
namespace {
TEST_F(ChapterMap, ProbeTap) {
    setProgress(test::chapterRecords(1, 4, {3, 2, 1}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    auto* item = view()->levelItem(4);
    auto p = test::UiDriver::screenCentre(*item->getLevelIconDisplayObject());
    auto* t = test::UiDriver::pressTarget(p);
    std::cerr << "target " << (t ? t->name() + " " + t->className() : "none") << " at " << p.x << "," << p.y << "\n";
    EXPECT_TRUE(ui().tapAt(p.x, p.y)) << ui().lastFailure();
    advance(100);
    EXPECT_EQ(recorders["CModuleDifficultChoose"]->entered(), 1);
}
}  // namespace
}  // namespace zentrove
