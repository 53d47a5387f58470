#pragma once
#include <memory>
#include <string>

#include "game/ui/shop/ShopBox.h"

namespace zentrove {

// The player-code box: asks the server for the player's own code and copies it.
class SBMBox : public ShopBox {
public:
    static constexpr const char* ART = "qel.game.sbm.alert";
    static constexpr const char* ROUTE = "main.dhmHandler.getSBM";

    SBMBox() : ShopBox("SBMBox", ART) {}
    std::string className() const override { return "SBMBox"; }

    static std::shared_ptr<SBMBox> pop();
    // The code shown; empty until it arrived.
    const std::string& code() const { return _code; }

protected:
    void buildContent() override;

private:
    void request();
    void showCode(const std::string& code);
    std::string _code;
};

}  // namespace zentrove
