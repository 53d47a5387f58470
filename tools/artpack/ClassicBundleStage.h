#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Files.h"
#include "Stage.h"
#include "platform/Json.h"

namespace zentrove::artpack {

// content/bundles/classic/<name>/bundle.json (with the PNGs it names) becomes
// asset/bundle/<name>.bundle, the classic art bundle the client's content
// loader reads (its layout is documented with the reader,
// src/platform/bundle/classic/ClassicBundle.h). Bundles are never renewed by
// the resource update. The source format is described in content/README.md;
// every fault names the file.
class ClassicBundleStage : public Stage {
public:
    static constexpr const char* SOURCE = "bundles/classic";
    static constexpr const char* SOURCE_FILE = "bundle.json";
    static constexpr std::uint16_t VERSION = 1;

    std::string name() const override { return "classic bundles"; }
    void run(Context& context) override;

    // The bundle file of one source folder.
    static Bytes compile(const std::filesystem::path& folder, const std::string& bundleName);
    // The file layout around a compiled description and its PNGs.
    static Bytes encode(const Json& description, const std::vector<Bytes>& pngs);
};

}  // namespace zentrove::artpack
