/*
 * Integer constants grouped in nested structs, so code that reads a reply's error number names the
 * area and the case instead of the bare number.
 */
#pragma once

namespace zentrove {

// Error codes the server puts into "errcode", by area.
struct CErrorCode {
    struct Code {
        static constexpr int OK = 200;
        static constexpr int FAIL = 500;
        struct ENTRY {
            static constexpr int FA_TOKEN_INVALID = 1001;
            static constexpr int FA_USER_NOT_EXIST = 1003;
        };
        struct SHOP {
            static constexpr int NO_MONEY = 2002;
        };
        struct ACCOUNT {
            static constexpr int IAP_VALIDATE_ERROR = 11001;
            static constexpr int IAP_DUPLICATE = 11006;
            // Equals SHOP::NO_MONEY, so the number alone does not tell which area refused.
            static constexpr int NO_MONEY = 2002;
            static constexpr int NO_ENERGY = 2003;
        };
    };
};

}  // namespace zentrove
