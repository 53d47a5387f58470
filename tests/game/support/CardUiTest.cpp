/*
 * Adds the bundles named by bundles() to the GameUiTest setup and gives card tests short ways to a
 * table card and a language text.
 */
#include "game/support/CardUiTest.h"

#include "engine/utils/CToolLanguage.h"

namespace zentrove::test {

void CardUiTest::SetUp() {
    GameUiTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(loadBundles(bundles()));
}

Card CardUiTest::card(int id) {
    Card c;
    EXPECT_TRUE(c.initWithCardid(id)) << id;
    return c;
}

std::string CardUiTest::lang(const std::string& key, const Json& params) {
    return CToolLanguage::o().getLanguageString(key, params);
}

}  // namespace zentrove::test
