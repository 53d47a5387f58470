#pragma once

namespace zentrove {

// Values of a reply's "status".
struct CNetCode {
    static constexpr int SUCC = 200;
    static constexpr int FAIL = 500;
};

}  // namespace zentrove
