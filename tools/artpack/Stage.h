#pragma once

#include <string>

namespace zentrove::artpack {

class Context;

// One step of the pack: reads its part of content/ and writes its part of the
// application folder. The resource list comes last and covers what all the
// stages before it wrote.
class Stage {
public:
    virtual ~Stage() = default;
    virtual std::string name() const = 0;
    virtual void run(Context& context) = 0;
};

}  // namespace zentrove::artpack
