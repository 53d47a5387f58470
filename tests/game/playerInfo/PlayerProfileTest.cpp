// The own profile: the lines it shows from the profile record, the buttons
// opened from a battle, a refused record, the title list and the rename for diamonds.
#include <gtest/gtest.h>

#include "engine/asset/JsonManager.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/module/friend/FriendQueries.h"
#include "game/playerInfo/ProfileTestSupport.h"
#include "platform/display/TextField.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

using PlayerProfile = ProfileTest;

// The ratio is cut, not rounded: 2 of 3 is 66.67 and shows 66%, and 0 of 0 shows 0% instead of
// dividing. Experience is a running total: at level 2, 900 less the 500 of level 1 is 400 of 800,
// so 400 remain and the bar is half of 204. At level 1, 800 exceeds the 500 needed, so the rest
// stops at 0 and the bar at full width.
TEST_F(PlayerProfile, WinRatioAndExperienceFollowTheRecordAndTheLevelTable) {
    struct Case {
        int wins, total;
        const char* ratio;
        int level, exp;
        const char* expText;
        double bar;
    } cases[] = {
        {37, 50, "74%", 1, 200, "距下级:300", 204.0 * 200 / 500},
        {2, 3, "66%", 2, 900, "距下级:400", 204.0 * 400 / 800},
        {0, 0, "0%", 1, 800, "距下级:0", 204},
        {5, 5, "100%", 99, 5, "", 0},  // no row for the level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ratio) + " level " + std::to_string(c.level));
        // Changed before open(), since the scripted server reads the record when the request comes
        // in.
        record["battlewin"] = c.wins;
        record["battletotal"] = c.total;
        record["level"] = c.level;
        record["exp"] = c.exp;
        auto view = open();
        ASSERT_TRUE(view);
        EXPECT_EQ(shown("victory_ratio_value"), c.ratio);
        EXPECT_EQ(shown("exp"), c.expText);
        EXPECT_EQ(shown("level"), std::to_string(c.level));
        auto* mask = ui().find("PlayerInfoView/**/exeBar/maskMC");
        ASSERT_TRUE(mask);
        EXPECT_NEAR(mask->width(), c.bar, 0.01);
        // The profile has to be left before the next case, so that the next open() requests the
        // changed record.
        close();
        EXPECT_FALSE(module()->view());
    }
}

TEST_F(PlayerProfile, NameTitleSignatureServerAndRankingLines) {
    for (bool ranked : {true, false}) {
        SCOPED_TRACE(ranked ? "ranked" : "no rank in the reply");
        // Without a rank the line falls back to the "beyond 10000" text, while the score is still
        // shown.
        rankReply = ranked ? json{{"code", 200}, {"rank", 3}, {"score", 1234}} : json{{"code", 200}, {"score", 7}};
        ASSERT_TRUE(open());
        EXPECT_EQ(shown("player_name"), "阿兰");
        EXPECT_EQ(shown("rank"), "初出茅庐");
        EXPECT_EQ(shown("signature_content"), "今天也要加油");
        EXPECT_NE(shown("serverName").find("服务器："), std::string::npos) << shown("serverName");
        EXPECT_EQ(shown("scoreTxt"), ranked ? "1234" : "7");
        EXPECT_EQ(shown("rankTxt"), ranked ? "好友排名：第3名" : "好友排名：10000名以外");
        // The two routes take the uid in different forms: text "9" here, the number 9 for the
        // profile record. back() picks the request of the current round.
        ASSERT_EQ(sentOn("main.friendHandler.requestRankAndScore").back(), (json{{"uid", "9"}}));
        EXPECT_EQ(sentOn(CModulePlayerInfo::ROUTE_GET_INFO).back(), (json{{"uid", UID}}));
        EXPECT_FALSE(overlayUp());
        close();
    }
}

// noEdit hides the four edit buttons but not the close button. The plain null parameters of the
// first round show that the same buttons are there otherwise, so the hidden state is not just a
// wrong path.
TEST_F(PlayerProfile, OpenedFromABattleItOffersNoChangeButStillCloses) {
    for (bool noEdit : {false, true}) {
        SCOPED_TRACE(noEdit ? "noEdit" : "editable");
        ASSERT_TRUE(open(noEdit ? json{{"noEdit", true}} : json(nullptr)));
        for (const char* b : {"editSigBtn", "editHeadBtn", "changeTitleBtn", "changeName"})
            EXPECT_EQ(ui().visible(std::string("PlayerInfoView/**/") + b), !noEdit) << b;
        EXPECT_TRUE(ui().visible("PlayerInfoView/**/close_button"));
        // Tapped instead of calling close(), because the button itself has to leave the module.
        ASSERT_TRUE(ui().tap("PlayerInfoView/**/close_button"));
        advance(20);
        EXPECT_FALSE(module()->isEnter());
        EXPECT_FALSE(ui().find("PlayerInfoView"));
    }
}

TEST_F(PlayerProfile, ARefusedRecordShowsNothingAndTheNextOpeningStartsAgain) {
    // While infoReply holds a value it replaces the answer built from the record; reset() below
    // brings the normal answer back.
    infoReply = json{{"errcode", 500}, {"errmsg", "服务器忙"}};
    EXPECT_FALSE(open());
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(ui().shownMessages().empty()) << "a refused record shows no message";
    infoReply.reset();
    EXPECT_TRUE(open()) << "the next opening asks again";
}

// The record holds the favourite as the number 2012, but the card handed to the detail module
// carries its id as the text "2012".
TEST_F(PlayerProfile, TheFavouriteCardOpensItsDetails) {
    ASSERT_TRUE(open());
    auto* card = ui().find("PlayerInfoView/**/favoritePos/favoriteCard");
    ASSERT_TRUE(card);
    EXPECT_NEAR(card->scaleX(), 185.0 / 291, 1e-6) << "the 291 px face shown 185 wide";
    EXPECT_NEAR(card->x(), 6, 1e-6);
    ASSERT_TRUE(ui().tap(*card));
    advance(20);
    auto& shows = recorders["CModuleCardShow"]->enters;
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["card"]["cardid"], json("2012"));
}

TEST_F(PlayerProfile, AHeroFavouriteIsDrawnFromTheHeroCardRecord) {
    // The build's table with a hero row: its face takes the player's hero card record over the table's.
    json rows = *JsonManager::o().getJson("cardbase");
    rows.push_back({{"cardid", "1011"},
                    {"cardtype", "101"},
                    {"level", "1"},
                    {"rarity", "5"},
                    {"awaken", "0"},
                    {"leadership", "1"},
                    {"power", "1"},
                    {"originpic", "card_big_1011.jpg"}});
    putTable("cardbase", rows);
    // Must follow putTable: card data already built from the former table would lack the hero row.
    CardDataManager::reset();
    record["favoritecard"] = 1011;
    // The table row says level 1 and power 1, the reply says 4 and 77, so the values checked at
    // the end show which source won.
    scripted().onRequest(FriendQueries::ROUTE_HERO_CARD,
                         json{{"code", 200}, {"heroCard", {{"cardid", 1011}, {"level", 4}, {"power", 77}}}});
    ASSERT_TRUE(open());
    EXPECT_EQ(sentOn(FriendQueries::ROUTE_HERO_CARD).size(), 1u);
    ASSERT_TRUE(ui().tap("PlayerInfoView/**/favoritePos/favoriteCard"));
    advance(20);
    auto& shows = recorders["CModuleCardShow"]->enters;
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(LooseValue::whole(shows[0]["card"]["level"]), 4) << shows[0].dump();
    EXPECT_EQ(LooseValue::whole(shows[0]["card"]["power"]), 77);
}

// Plain texts such as the level stand for the background and must leave lastSound() at "none".
// close_button comes last because it takes the profile away, and the earlier presses need it open.
TEST_F(PlayerProfile, TheFaceOpensAPanelEveryButtonClicksAndTheBackgroundIsSilent) {
    ASSERT_TRUE(open());
    struct Press {
        const char* part;
        const char* sound;
    };
    for (const Press& p :
         {Press{"favoritePos/favoriteCard", "s_open"}, Press{"level", "none"}, Press{"victory_ratio_value", "none"},
          Press{"editSigBtn", "s_click"}, Press{"changeName", "s_click"}, Press{"close_button", "s_click"}}) {
        SCOPED_TRACE(p.part);
        // Renewed for each press, otherwise the sound of the previous part would answer for a
        // silent one.
        renewSounds();
        ASSERT_TRUE(ui().tap(std::string("PlayerInfoView/**/") + p.part));
        EXPECT_EQ(lastSound(), p.sound);
        advance(40);
        // What the press opened goes again, so the next part is free.
        CEngine::exitModule(CModuleEditSignature::NAME);
        // The rename box lies inside the profile view and is no module of its own, so it is closed
        // through its cancel button rather than by exitModule.
        if (ui().find("PlayerInfoView/nicknameBox")) {
            ASSERT_TRUE(ui().tap("PlayerInfoView/nicknameBox/**/cancelBtn"));
        }
        advance(20);
    }
}

TEST_F(PlayerProfile, TheVipFrameOfTheHeadOpensTheVipScreen) {
    // The VIP level is in place before the profile opens, so the head is built with its frame.
    CEngine::enterDataModule(CDataUserVipInfo::NAME);
    CEngine::setData(CDataUserVipInfo::NAME, {{"viplevel", 3}});
    ASSERT_TRUE(open());
    auto head = module()->view()->head();
    ASSERT_TRUE(head);
    auto frame = head->getVipMC();
    ASSERT_TRUE(frame) << "a VIP player's head wears the frame";
    // The picture lies inside the ring: the press goes on the ring itself, left of the centre.
    const auto centre = UiDriver::screenCentre(*frame);
    bool tapped = false;
    // Walks from the frame's left edge towards the centre in steps of 1. At each point it climbs
    // from the node that would take the press through its parents; reaching the frame means the
    // press belongs to the ring, and the first such point is tapped.
    for (double dx = frame->width() / 2; dx > 0 && !tapped; dx -= 1) {
        const auto* at = UiDriver::pressTarget({centre.x - dx, centre.y});
        while (at && at != frame.get()) at = at->parent();
        if (at) tapped = ui().tapAt(centre.x - dx, centre.y);
    }
    ASSERT_TRUE(tapped) << "no point of the frame takes a press";
    advance(20);
    EXPECT_EQ(recorders["CModuleVip"]->entered(), 1);
}

// The server lists 1 and 2, the client adds title 0, and the current title 3 is put in front: 3,
// 0, 1, 2. Just the first is marked as selected.
TEST_F(PlayerProfile, TheTitleListStartsWithTheCurrentOneAndTheChoiceIsSent) {
    record["titleid"] = 3;
    scripted().onRequest(CModulePlayerInfo::ROUTE_TITLES, json{{"code", 200}, {"titles", {1, 2}}});
    scripted().onRequest(CModulePlayerInfo::ROUTE_TITLE, [](const json& msg) {
        return json{{"code", 200}, {"setInfo", {{"titleid", msg["titleid"]}}}};
    });
    const auto& heard = this->heard(PlayerInfoView::UPDATE_TITLE);
    ASSERT_TRUE(open());
    EXPECT_EQ(shown("rank"), "百战之王");
    ASSERT_TRUE(ui().tap("PlayerInfoView/**/changeTitleBtn"));
    advance(20);
    auto& picker = *recorders["CModuleScrollSelector"];
    ASSERT_EQ(picker.entered(), 1);
    // The options travel through the module parameters as a reference, so they are fetched with
    // ParamRef instead of being read as plain JSON.
    auto options = ParamRef::get<json>(picker.enters[0]["data"]);
    ASSERT_TRUE(options);
    std::vector<int> ids;
    for (const auto& o : *options) ids.push_back(o["value"].get<int>());
    EXPECT_EQ(ids, (std::vector<int>{3, 0, 1, 2})) << "a current title the server does not list still comes first";
    EXPECT_EQ((*options)[0]["isSelected"], true);
    EXPECT_EQ((*options)[1]["isSelected"], false);
    EXPECT_EQ((*options)[1]["text"], "无名小卒");

    // The recorder stands in for the selector and chooses nothing itself, so the test calls the
    // callback. Index 3 of the list is title 2.
    ASSERT_TRUE(ParamRef::call(picker.enters[0]["callback"], (*options)[3]));
    advance(20);
    EXPECT_EQ(sentOn(CModulePlayerInfo::ROUTE_TITLE).back(), (json{{"titleid", 2}}));
    EXPECT_EQ(shown("rank"), "收藏家");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (json{{"title", "收藏家"}}));
    EXPECT_EQ(module()->userData()->titleid, 2);
}

// The selector opens with the server's list, so a refusal must leave it unopened and show the
// errmsg instead.
TEST_F(PlayerProfile, ARefusedTitleShowsTheServersMessage) {
    scripted().onRequest(CModulePlayerInfo::ROUTE_TITLES, json{{"errcode", 400}, {"errmsg", "称号列表暂不可用"}});
    ASSERT_TRUE(open());
    ASSERT_TRUE(ui().tap("PlayerInfoView/**/changeTitleBtn"));
    advance(20);
    EXPECT_EQ(ui().shownMessage(), "称号列表暂不可用");
    EXPECT_EQ(recorders["CModuleScrollSelector"]->entered(), 0);
}

// Rename tests share the profile fixture and drive the nickname box through its field and buttons.
// The box can outlive a refused attempt, so boxOpen() tells whether to type again or just press
// OK.
class ProfileRename : public ProfileTest {
protected:
    // Opens the rename box over the profile and types the name into its field.
    void typeName(const std::string& name) {
        // The ASSERTs here leave this helper but not the calling test, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(ui().tap("PlayerInfoView/**/changeName"));
        advance(20);
        auto* input = dynamic_cast<platform::display::TextField*>(ui().find("PlayerInfoView/nicknameBox/**/inputText"));
        ASSERT_TRUE(input);
        EXPECT_EQ(input->text(), "阿兰") << "the box starts with the current name";
        // The field already holds the current name; emptying it keeps the typed text from being
        // mixed with it.
        input->setText("");
        ASSERT_TRUE(ui().type("PlayerInfoView/nicknameBox/**/inputText", name));
        ASSERT_TRUE(ui().tap("PlayerInfoView/nicknameBox/**/okBtn"));
        advance(20);
    }
    bool boxOpen() { return ui().find("PlayerInfoView/nicknameBox") != nullptr; }
};

// Surrounding spaces do not count: seven characters between spaces are refused, six between spaces
// reach the price question. The current name with a space behind it counts as unchanged and asks
// about giving up instead. No path here may send a request.
TEST_F(ProfileRename, SixUnitsPassTheClientSevenAreRefusedAndAnUnchangedNameOnlyAsks) {
    ASSERT_TRUE(open());
    ASSERT_NO_FATAL_FAILURE(typeName(" 七个字的名字啊 "));
    EXPECT_EQ(ui().shownMessage(), "昵称不能超过六个字哦");
    EXPECT_TRUE(boxOpen());
    // The message is dismissed first, so that the box beneath can be pressed again.
    ui().tap("MessageBox");
    advance(20);

    // The field keeps the seven: trimmed six are asked for.
    auto* input = dynamic_cast<platform::display::TextField*>(ui().find("PlayerInfoView/nicknameBox/**/inputText"));
    ASSERT_TRUE(input);
    input->setText("  六个字的名字 ");
    ASSERT_TRUE(ui().tap("PlayerInfoView/nicknameBox/**/okBtn"));
    advance(20);
    EXPECT_EQ(ui().shownMessage("QuestionBox"), "确定要花费1000晶钻修改昵称？");
    ui().tap("QuestionBox/**/cancelBtn");
    advance(20);

    // Cancelling the price question leaves the rename box and its field in place, so the same
    // pointer still serves.
    input->setText("阿兰 ");
    ASSERT_TRUE(ui().tap("PlayerInfoView/nicknameBox/**/okBtn"));
    advance(20);
    EXPECT_EQ(ui().shownMessage("QuestionBox"), "您本次没有进行修改，是否放弃修改？");
    ASSERT_TRUE(confirmQuestion());
    EXPECT_FALSE(boxOpen()) << "giving up closes the box";
    EXPECT_TRUE(sentOn(PlayerInfoView::ROUTE_NICKNAME).empty());
}

// 999 is one below the price of 1000. The first confirmation accepts the price; the missing
// diamond is noticed after it, and a second question takes its place. The name box stays open and
// nothing is sent.
TEST_F(ProfileRename, With999DiamondsTheConfirmOffersARechargeAndSendsNothing) {
    (*accountRecord())["diamond"] = 999;
    ASSERT_TRUE(open());
    ASSERT_NO_FATAL_FAILURE(typeName("新名字"));
    ASSERT_TRUE(confirmQuestion());
    EXPECT_EQ(ui().shownMessage("QuestionBox"), CToolLanguage::o().getLanguageString("NO_DIAMOND_TIP"));
    EXPECT_TRUE(sentOn(PlayerInfoView::ROUTE_NICKNAME).empty());
    EXPECT_TRUE(boxOpen());
}

TEST_F(ProfileRename, TheServersAnswerDecidesWhatIsShown) {
    // The successful case comes last: it closes the box and changes the name, while typeName()
    // expects a box that starts with the old one. An errcode reply shows no message here, unlike
    // the negative status values.
    struct Case {
        json reply;
        const char* message;  // "" for none
        bool renamed;
    } cases[] = {
        {{{"code", 200}, {"status", -2}}, "输入的用户名不正确！", false},
        {{{"code", 200}, {"status", -1}}, "该昵称已被他人占用，请修改！", false},
        {{{"errcode", 400}, {"errmsg", "晶钻不足"}}, "", false},
        {{{"code", 200}, {"status", 1}}, "修改成功！", true},
    };
    ASSERT_TRUE(open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        scripted().onRequest(PlayerInfoView::ROUTE_NICKNAME, c.reply);
        // The first case opens the box and types. After a refusal the box is still open with the
        // name in it, so later cases just press OK.
        if (!boxOpen()) ASSERT_NO_FATAL_FAILURE(typeName("新名字"));
        else {
            ASSERT_TRUE(ui().tap("PlayerInfoView/nicknameBox/**/okBtn"));
            advance(20);
        }
        ASSERT_TRUE(confirmQuestion());
        advance(20);
        EXPECT_EQ(sentOn(PlayerInfoView::ROUTE_NICKNAME).back(), (json{{"nickname", "新名字"}}));
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_EQ(boxOpen(), !c.renamed);
        EXPECT_EQ(shown("player_name"), c.renamed ? "新名字" : "阿兰");
        EXPECT_EQ((*accountRecord())["nickname"], c.renamed ? "新名字" : "阿兰");
        // Dismissed before the next case, because the errcode case expects no message and an old
        // one would still be found.
        if (!ui().shownMessages().empty()) ui().tap("MessageBox");
        advance(20);
    }
}

TEST_F(PlayerProfile, LooksAsDesigned) {
    // The picture of favourite card 2012, copied before the profile opens so that it can be drawn
    // in the comparison.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_big_201_2.jpg"}));
    ASSERT_TRUE(open());
    // Gives the screen time to settle before it is compared with the reference image.
    advance(100);
    expectScreenLikeReference(ui(), "profile.png");
}

}  // namespace
}  // namespace zentrove::test
