#pragma once
#include <stdexcept>
#include <string>

namespace zentrove {

// Raised by a failed assertion in a debug build.
class CAssertionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class CToolAssert {
public:
    // Debug builds: throws CAssertionError carrying message when expression is false.
    // Other builds: does nothing.
    static void Assert(bool expression, const std::string& message);
};

}  // namespace zentrove
