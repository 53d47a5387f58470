#pragma once

#include "Stage.h"

namespace zentrove::artpack {

// asset/md5.json: the application's resource list. One entry per file under
// asset/ (but the list itself), keyed by its name relative to asset/, with the
// MD5 of its bytes in lower-case hex, and "update": 1 on the files the
// resource update may replace. Keys are written sorted, so the same folder
// always gives the same list.
class ResourceListStage : public Stage {
public:
    static constexpr const char* RESOURCE = "md5.json";

    std::string name() const override { return "resource list"; }
    void run(Context& context) override;
};

}  // namespace zentrove::artpack
