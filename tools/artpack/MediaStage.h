#pragma once

#include "Stage.h"

namespace zentrove::artpack {

// content/media/ holds the files of asset groups (such as starttips.json):
// they go to asset/media/ as they are, marked in the resource list as files
// the resource update may replace. JSON files are checked first, since the
// client reads them as JSON.
class MediaStage : public Stage {
public:
    static constexpr const char* SOURCE = "media";

    std::string name() const override { return "media"; }
    void run(Context& context) override;
};

}  // namespace zentrove::artpack
