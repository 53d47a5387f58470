#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/loader/CClass.h"
#include "engine/utils/CToolLanguage.h"
#include "platform/Json.h"

namespace zentrove::test {

// Copies packed classic bundles of the build into the test's application folder.
inline void copyBundles(const std::filesystem::path& appDir, const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    fs::create_directories(appDir / "asset/bundle");
    for (const auto& f : files)
        fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle" / f, appDir / "asset/bundle" / f,
                      fs::copy_options::overwrite_existing);
}

// A language table of the given rows, built now.
inline void useLanguage(Json rows) {
    CToolLanguage::reset();
    CToolLanguage::o().setTableSource(
        CToolLanguage::TableSource{[rows](const std::string& name) { return name == "lang_cn" ? rows : Json(nullptr); },
                                   [](const std::string&) {}});
    CToolLanguage::o().init();
}

}  // namespace zentrove::test
