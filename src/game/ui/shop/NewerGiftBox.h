#pragma once
#include <memory>
#include <string>

#include "game/ui/shop/ShopBox.h"

namespace zentrove {

// The newcomer-gift box: information only, its words are in the art.
class NewerGiftBox : public ShopBox {
public:
    static constexpr const char* ART = "messagebox.newerGift.alert";
    static constexpr int TEXT_COUNT = 14;

    NewerGiftBox() : ShopBox("NewerGiftBox", ART) {}
    std::string className() const override { return "NewerGiftBox"; }

    static std::shared_ptr<NewerGiftBox> pop();

protected:
    void buildContent() override;
};

}  // namespace zentrove
