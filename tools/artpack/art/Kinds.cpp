#include "art/Kinds.h"

namespace zentrove::artpack::art {

const std::vector<Kind>& kinds() {
    using namespace kinds_of;
    static const std::vector<Kind> all = {
        {"fill", fill},     {"frame", frame},       {"panel", panel}, {"bar", bar},
        {"button", button}, {"glow", glow},         {"dot", dot},     {"letters", letters},
        {"icon", icon},     {"building", building}, {"badge", badge}, {"ribbon", ribbon},
    };
    return all;
}

}  // namespace zentrove::artpack::art
