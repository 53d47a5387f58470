#pragma once

#include "Stage.h"

namespace zentrove::artpack {

// content/config/ and content/asset/ go into the application folder as they
// are: settings, and resources that need no packing (the chat word list).
class CopyStage : public Stage {
public:
    std::string name() const override { return "copy"; }
    void run(Context& context) override;
};

}  // namespace zentrove::artpack
