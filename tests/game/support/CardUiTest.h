#pragma once
#include <string>
#include <vector>

#include "game/support/GameUiTest.h"
#include "game/ui/battle/object/Card.h"
#include "platform/Json.h"

namespace zentrove::test {

// Screen tests of card faces and reward dialogs: GameUiTest with the named
// classic bundles loaded.
class CardUiTest : public GameUiTest {
protected:
    void SetUp() override;
    virtual std::vector<std::string> bundles() const { return {"card.bundle"}; }
    // The card of that id from the tables (a failure when it has no row).
    static Card card(int id);
    static std::string lang(const std::string& key, const Json& params = nullptr);
};

}  // namespace zentrove::test
