// The help pages: the numbered topics of the language table in a recycled
// list, and a topic's page, scrolling when its text is taller than its field.
#include <gtest/gtest.h>

#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/CVerticalScroller.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/menu/SystemMenuFixture.h"
#include "game/ui/menu/TutorialView.h"
#include "platform/display/TextField.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

class HelpPages : public SystemMenuFixture {
protected:
    void SetUp() override {
        SystemMenuFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({CModuleMenu::BUNDLE}));
    }
    // The help list opened from the menu; none when it did not come.
    TutorialView* openHelp() {
        if (!openMenu() || !ui().tap(entry("tutorialBtn"))) return nullptr;
        advance(10);
        return dynamic_cast<TutorialView*>(ui().find("TutorialView"));
    }
    static std::vector<std::string> titlesOf(const json& topics) {
        std::vector<std::string> out;
        for (const auto& t : topics) out.push_back(t["title"]);
        return out;
    }
    TutorialDetailsView* page() { return dynamic_cast<TutorialDetailsView*>(ui().find("TutorialDetailsView")); }
};

TEST_F(HelpPages, TopicsRunInOrderUpToTheFirstNumberWithoutATitle) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> rows;
        std::vector<std::string> titles;
    } cases[] = {
        {"a gap at 4",
         {{"TUTORIAL_TITLE_1", "一"},
          {"TUTORIAL_TEXT_1", "甲"},
          {"TUTORIAL_TITLE_2", "二"},
          {"TUTORIAL_TEXT_2", "乙"},
          {"TUTORIAL_TITLE_3", "三"},
          {"TUTORIAL_TEXT_3", "丙"},
          {"TUTORIAL_TITLE_5", "五"},
          {"TUTORIAL_TEXT_5", "戊"}},
         {"一", "二", "三"}},
        {"an empty title ends the list",
         {{"TUTORIAL_TITLE_1", "一"}, {"TUTORIAL_TITLE_2", ""}, {"TUTORIAL_TITLE_3", "三"}},
         {"一"}},
        {"no topics", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(addLanguageTexts(c.rows, "TUTORIAL_"));
        const json topics = TutorialView::topics();
        EXPECT_EQ(titlesOf(topics), c.titles);
    }
    ASSERT_NO_FATAL_FAILURE(addLanguageTexts({{"TUTORIAL_TITLE_1", "一"}}, "TUTORIAL_"));
    EXPECT_EQ(TutorialView::topics(), (json::array({{{"title", "一"}, {"text", ""}}}))) << "a title without a text";
}

TEST_F(HelpPages, TheListShowsTheShippedTopicsInAWindowOfTheDesignedSize) {
    auto* help = openHelp();
    ASSERT_TRUE(help);
    const auto& list = help->list();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->x(), 0);
    EXPECT_EQ(list->y(), 95);
    EXPECT_EQ(list->scrollWidth, 800);
    EXPECT_EQ(list->scrollHeight, 542);
    EXPECT_EQ(list->reuseItemNum(), 5);
    const json shipped = TutorialView::topics();
    ASSERT_GT(shipped.size(), 5u) << "the demo has more topics than renderers";
    ASSERT_TRUE(list->dataProvider);
    EXPECT_EQ(*list->dataProvider, shipped);
    EXPECT_EQ(list->units().size(), 5u) << "renderers are made once and reused";
    EXPECT_EQ(ui().text("TutorialView/**/title"), shipped[0]["title"].get<std::string>());
    // The background lies behind the list and the figure over everything.
    ASSERT_TRUE(help->getChildByName("bg"));
    EXPECT_EQ(help->getChildAt(0)->name(), "bg");
    EXPECT_EQ(help->getChildAt(help->numChildren() - 1)->name(), "figure");
    ASSERT_TRUE(ui().tap("TutorialView/**/closeBtn"));
    advance(10);
    EXPECT_FALSE(ui().find("TutorialView"));
    EXPECT_TRUE(ui().find("MenuView")) << "the menu stays";
}

TEST_F(HelpPages, ATopicOpensAboveTheSceneAndScrollsOnlyWhenItsTextIsTallerThanTheField) {
    const std::string longText = [] {
        std::string t;
        for (int i = 0; i < 60; ++i) t += "第" + std::to_string(i + 1) + "行的说明文字。\n";
        return t;
    }();
    ASSERT_NO_FATAL_FAILURE(addLanguageTexts({{"TUTORIAL_TITLE_1", "短"},
                                              {"TUTORIAL_TEXT_1", "一句话。"},
                                              {"TUTORIAL_TITLE_2", "长"},
                                              {"TUTORIAL_TEXT_2", longText}},
                                             "TUTORIAL_"));
    struct Case {
        int row;
        const char* title;
        bool scrolls;
    } cases[] = {{0, "短", false}, {1, "长", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto* help = openHelp();
        ASSERT_TRUE(help);
        auto* row = help->list()->units().at(c.row).get();
        ASSERT_TRUE(ui().tap(*row));
        advance(10);
        auto* p = page();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->parent(), &QCpuRootNode::o().normalLayer()) << "above the running scene, not in the menu";
        EXPECT_EQ(ui().text("TutorialDetailsView/**/title"), c.title);
        auto* text = dynamic_cast<platform::display::TextField*>(ui().find("TutorialDetailsView/**/text"));
        ASSERT_TRUE(text);
        EXPECT_EQ(static_cast<bool>(p->scroller()), c.scrolls);
        if (c.scrolls) {
            const auto& s = *p->scroller();
            EXPECT_EQ(s.x(), 10);
            EXPECT_EQ(s.y(), 120);
            EXPECT_EQ(s.maskRect.height, 460) << "a window of the field's designed height";
            EXPECT_EQ(s.maskRect.width, text->width() + 100);
            EXPECT_EQ(text->y(), 0);
            EXPECT_GT(text->height(), 460);
            EXPECT_EQ(text->parent(), &s);
        } else {
            EXPECT_EQ(text->y(), 130) << "where the art placed it";
        }
        ASSERT_TRUE(ui().tap("TutorialDetailsView/**/closeBtn"));
        advance(10);
        EXPECT_FALSE(page());
        EXPECT_TRUE(ui().find("TutorialView")) << "back to the list";
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

TEST_F(HelpPages, WithoutTopicsTheListOpensEmptyAndCloses) {
    ASSERT_NO_FATAL_FAILURE(addLanguageTexts({}, "TUTORIAL_"));
    auto* help = openHelp();
    ASSERT_TRUE(help);
    EXPECT_EQ(*help->list()->dataProvider, json::array());
    EXPECT_FALSE(ui().find("TutorialView/**/title") && ui().visible("TutorialView/**/title"));
    ASSERT_TRUE(ui().tap("TutorialView/**/closeBtn"));
    advance(10);
    EXPECT_FALSE(ui().find("TutorialView"));
}

TEST_F(HelpPages, LooksAsDesigned) {
    ASSERT_TRUE(openHelp());
    advance(100);
    expectScreenLikeReference(ui(), "help.png");
}

}  // namespace
