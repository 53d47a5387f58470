#include "game/support/CardUiTest.h"

namespace zentrove::test {

void CardUiTest::SetUp() {
    GameUiTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(loadBundles(bundles()));
}

}  // namespace zentrove::test
