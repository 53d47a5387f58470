#pragma once
#include <string>

namespace zentrove {

class CGameConsts {
public:
    // A card type is a card id divided by 10, fraction dropped.
    static constexpr unsigned CARD_TYPE_HERO = 101;
    static constexpr double CARD_ORIGIN_WIDTH = 382;
    static constexpr double CARD_ORIGIN_HEIGHT = 578;
    // The analytics application key (24 lowercase hex digits), the setting "analytics.appKey".
    static std::string UMENGAME_APPKEY_IOS();
};

}  // namespace zentrove
