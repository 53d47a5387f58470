#pragma once
#include <string>

namespace zentrove {

// Where the start chain's role and game initialisation leave the chain:
// analytics events and the way back to the login screen.
class RoleInitFlow {
public:
    static void analytics(const std::string& event);
    static void returnToLogin();
};

}  // namespace zentrove
