#pragma once
#include <string>

namespace zentrove {

// Where role creation reports to analytics.
class RoleInitFlow {
public:
    static void analytics(const std::string& event);
};

}  // namespace zentrove
