#pragma once
#include <string>
#include <vector>

#include "game/support/GameUiTest.h"

namespace zentrove::test {

// Screen tests of card faces and reward dialogs: GameUiTest with the named
// classic bundles loaded.
class CardUiTest : public GameUiTest {
protected:
    void SetUp() override;
    virtual std::vector<std::string> bundles() const { return {"card.bundle"}; }
};

}  // namespace zentrove::test
