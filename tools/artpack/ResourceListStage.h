#pragma once

#include "Stage.h"

namespace zentrove::artpack {

// asset/md5.json: the application's resource list. One entry per file under
// asset/ (but the list itself), keyed by its name relative to asset/, with the
// MD5 of its bytes in lower-case hex, "update": 1 on the files the resource
// update may replace, and "platform" on files of a per-platform texture
// folder, which only devices of that platform use. Keys are written sorted,
// so the same folder always gives the same list.
class ResourceListStage : public Stage {
public:
    static constexpr const char* RESOURCE = "md5.json";

    // The platform type whose devices alone use a resource, or "".
    static std::string platformOf(const std::string& resourceName);

    std::string name() const override { return "resource list"; }
    void run(Context& context) override;
};

}  // namespace zentrove::artpack
