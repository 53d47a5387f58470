#pragma once

namespace zentrove {

// Whether this is a debug build. The flag follows the build type
// (CMake's Debug), which is what marks a debug build in C++.
class CToolConst {
public:
    static CToolConst& o();
    const bool IS_DEBUG;

private:
    CToolConst();
};

}  // namespace zentrove
