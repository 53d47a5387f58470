#pragma once
#include <memory>
#include <string>

#include "game/ui/shop/ShopBox.h"

namespace zentrove {

// The redeem-code box: sends the code the player typed and shows the answer;
// it stays open for another code until cancelled.
class DHMBox : public ShopBox {
public:
    static constexpr const char* ART = "qel.game.dhm.alert";
    static constexpr const char* ROUTE = "main.dhmHandler.useDHM";

    DHMBox() : ShopBox("DHMBox", ART) {}
    std::string className() const override { return "DHMBox"; }

    static std::shared_ptr<DHMBox> pop();
    // The typed text as it stands in the input.
    std::string input() const;

protected:
    void buildContent() override;

private:
    void send();
};

}  // namespace zentrove
