// The signature editor over the profile: the 30-character field, the masked
// save and the profile's line after it, a refused save, and the two-tap cancel.
#include <gtest/gtest.h>

#include "engine/event/CEventConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/ChatUtil.h"
#include "game/playerInfo/ProfileTestSupport.h"
#include "game/ui/playerInfo/SigEidtView.h"
#include "platform/display/TextField.h"

namespace zentrove::test {
namespace {

// Drives the signature editor through its widgets, found by path, and checks the outcome in the
// editor, in the requests recorded on ROUTE and in the text of the profile below. A test opens the
// editor, types, taps ok or cancel and then turns the clock with advance. A save stays pending
// until the test replies to it or lets time run out, so the states before and after the answer can
// be checked apart.
constexpr const char* ROUTE = SigEidtView::ROUTE_SAVE;
constexpr const char* FIELD = "SigEidtView/**/inputText";

class SignatureEditor : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // tested here before going on.
        if (HasFatalFailure()) return;
        // The word list as the build ships it, read at the first masking.
        ASSERT_NO_FATAL_FAILURE(copyMedia({"chatfilter.txt"}));
        // The reset follows the copy, so the masking that reads the list next finds the file in
        // place.
        ChatUtil::reset();
    }
    // The profile and, over it, the editor opened from its button.
    bool openEditor() {
        if (!open()) return false;
        if (!ui().tap("PlayerInfoView/**/editSigBtn")) return false;
        advance(40);
        return editor()->view() && editor()->view()->isInitialized();
    }
    // Looks the field up anew on each call and gives null when the path finds nothing or something
    // that is no text field, hence the ASSERT before some uses.
    platform::display::TextField* field() { return dynamic_cast<platform::display::TextField*>(ui().find(FIELD)); }
    bool editorShown() { return ui().find("SigEidtView/**/okBtn") != nullptr; }
};

TEST_F(SignatureEditor, OpensWithTheShownSignatureAndTypingStopsAtThirty) {
    ASSERT_TRUE(openEditor());
    EXPECT_EQ(editor()->text(), "今天也要加油");
    ASSERT_TRUE(field());
    EXPECT_EQ(field()->text(), "今天也要加油");
    field()->setText("");
    // 28 letters and 4 Chinese characters make 32, so the last two are dropped. The kept 30
    // characters take 28 + 2 * 3 = 34 bytes in UTF-8, which tells a limit on characters from one
    // on bytes.
    ASSERT_TRUE(ui().type(FIELD, std::string(28, 'a') + "一二三四"));
    EXPECT_EQ(field()->text(), std::string(28, 'a') + "一二");
    EXPECT_TRUE(editorShown()) << "over the profile";
    EXPECT_TRUE(module()->view()->stage());
}

TEST_F(SignatureEditor, AForbiddenWordIsSentMaskedAndTheProfileShowsWhatTheServerKept) {
    ASSERT_EQ(ChatUtil::filter("你是笨蛋吗"), "你是**吗") << "the shipped word list masks the word";
    ASSERT_TRUE(openEditor());
    field()->setText("");
    ASSERT_TRUE(ui().type(FIELD, "你是笨蛋吗"));
    ASSERT_TRUE(ui().tap("SigEidtView/**/okBtn"));
    EXPECT_FALSE(editorShown()) << "the editor goes at once";
    EXPECT_TRUE(overlayUp());
    advance(5);
    // Has to be fatal: the next line reads element 0.
    ASSERT_EQ(sentOn(ROUTE).size(), 1u);
    EXPECT_EQ(sentOn(ROUTE)[0], (json{{"signature", "你是**吗"}}));
    EXPECT_EQ(shown("signature_content"), "今天也要加油") << "unchanged until the answer";
    ASSERT_TRUE(scripted().reply(ROUTE, {{"code", 200}, {"signature", "你是**吗"}}));
    advance(20);
    EXPECT_EQ(shown("signature_content"), "你是**吗");
    EXPECT_FALSE(editor()->isEnter());
    EXPECT_FALSE(ui().find("SigEidtView"));
    EXPECT_FALSE(overlayUp());
}

TEST_F(SignatureEditor, ARefusedSaveShowsTheServersMessageAndKeepsTheEditorOpen) {
    // The local name hides the fixture's method already in its own initializer, so the call needs
    // this->. The reference is taken before the save and read after the refusal.
    const auto& heard = this->heard(CEventConsts::KUserSignatureUpdate);
    ASSERT_TRUE(openEditor());
    field()->setText("");
    ASSERT_TRUE(ui().type(FIELD, "新的签名"));
    ASSERT_TRUE(ui().tap("SigEidtView/**/okBtn"));
    advance(5);
    ASSERT_TRUE(scripted().reply(ROUTE, {{"errcode", 400}, {"errmsg", "签名不能超过30个字"}}));
    advance(20);
    EXPECT_EQ(ui().shownMessage(), "签名不能超过30个字");
    EXPECT_TRUE(editor()->isEnter());
    EXPECT_TRUE(editorShown());
    ASSERT_TRUE(field());
    EXPECT_EQ(field()->text(), "新的签名") << "what was typed stays for another try";
    EXPECT_EQ(shown("signature_content"), "今天也要加油");
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(overlayUp());
}

TEST_F(SignatureEditor, CancelClosesAtOnceUnlessTypingWasUnderWay) {
    ASSERT_TRUE(openEditor());
    ASSERT_TRUE(ui().tap("SigEidtView/**/cancelBtn"));
    advance(20);
    EXPECT_FALSE(editor()->isEnter()) << "one tap closes an editor never typed in";

    ASSERT_TRUE(ui().tap("PlayerInfoView/**/editSigBtn"));
    advance(40);
    ASSERT_TRUE(editorShown()) << "a fresh editor on the next opening";
    // The field is not cleared first: one typed character is enough to make cancel take two taps.
    ASSERT_TRUE(ui().type(FIELD, "!"));
    ASSERT_TRUE(ui().tap("SigEidtView/**/cancelBtn"));
    advance(20);
    EXPECT_TRUE(editor()->isEnter()) << "the first tap only ends the typing";
    ASSERT_TRUE(ui().tap("SigEidtView/**/cancelBtn"));
    advance(20);
    EXPECT_FALSE(editor()->isEnter());
    // Covers both openings: neither the plain cancel nor the one after typing sent a save.
    EXPECT_TRUE(sentOn(ROUTE).empty());
    EXPECT_EQ(shown("signature_content"), "今天也要加油");
}

TEST_F(SignatureEditor, AnUnansweredSaveEndsWithTheCallLayersTimeOutAndTheEditorBack) {
    ASSERT_TRUE(openEditor());
    ASSERT_TRUE(ui().tap("SigEidtView/**/okBtn"));
    // The call layer answers a request left waiting itself after 15 s, before the editor's own 60 s guard.
    advance(15100);
    EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString(SigEidtView::FAIL_KEY));
    // Two empty strings would satisfy the comparison above, so the text is also checked to be
    // there.
    EXPECT_FALSE(ui().shownMessage().empty());
    EXPECT_TRUE(editor()->isEnter());
    EXPECT_TRUE(editorShown());
    EXPECT_FALSE(overlayUp());
    // With the 15.1 s already gone, this passes the moment at which a guard started by the save
    // would fire.
    advance(SigEidtView::GUARD_MS);
    EXPECT_TRUE(editor()->isEnter()) << "the guard went with the answer";
}

}  // namespace
}  // namespace zentrove::test
