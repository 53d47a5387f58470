/*
 * Builds the application folder by passing one Context through a list of stages in the order they
 * were added. The paths are checked before anything is written, then the stages work in a staging
 * folder next to the output, which is finally renamed over it. An exception from a stage clears
 * the staging folder and travels on to the caller, with an existing output still untouched.
 */
#include "Pipeline.h"

#include <system_error>

#include "BuildError.h"
#include "ClassicBundleStage.h"
#include "Context.h"
#include "CopyStage.h"
#include "EffectArchiveStage.h"
#include "GpuBundleStage.h"
#include "MediaSoundStage.h"
#include "MediaStage.h"
#include "MusicStage.h"
#include "ResourceListStage.h"
#include "TableArchiveStage.h"
#include "TextureStage.h"

namespace zentrove::artpack {

namespace fs = std::filesystem;

// Order matters: the resource list hashes the files it finds under asset/, so a stage that writes
// there has to be added before it.
Pipeline Pipeline::standard() {
    Pipeline p;
    p.add(std::make_unique<CopyStage>());
    p.add(std::make_unique<TableArchiveStage>());
    p.add(std::make_unique<MediaStage>());
    p.add(std::make_unique<TextureStage>());
    p.add(std::make_unique<EffectArchiveStage>());
    p.add(std::make_unique<MusicStage>());
    p.add(std::make_unique<MediaSoundStage>());
    p.add(std::make_unique<GpuBundleStage>());
    p.add(std::make_unique<ClassicBundleStage>());
    p.add(std::make_unique<ResourceListStage>());
    return p;
}

void Pipeline::add(std::unique_ptr<Stage> stage) { _stages.push_back(std::move(stage)); }

void Pipeline::run(const fs::path& content, const fs::path& out, bool replace) {
    std::error_code ec;
    if (!fs::is_directory(content, ec)) throw BuildError(content, "is not a folder");
    // Replacing the output removes it whole: it must neither be nor hold nor
    // lie in the sources.
    const auto src = fs::weakly_canonical(content, ec);
    const auto dst = fs::weakly_canonical(out, ec);
    // Compares whole path components, not characters: "/a/content2" is not within "/a/content",
    // though the text begins alike. Equal paths count as within each other, so the test below also
    // refuses out == content.
    const auto within = [](const fs::path& inner, const fs::path& outer) {
        auto i = inner.begin();
        for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
            if (o->empty()) continue;  // a trailing "/"
            if (i == inner.end() || *i != *o) return false;
        }
        return true;
    };
    if (within(src, dst) || within(dst, src)) {
        throw BuildError(out, "the output folder must lie outside the content folder " + content.string());
    }
    if (fs::exists(out, ec) && !replace) throw BuildError(out, "exists already (pass --replace to rebuild it)");

    fs::path staging = out;
    staging += ".staging";
    // Leftovers of an interrupted run would otherwise end up in the new output.
    fs::remove_all(staging, ec);
    if (ec) throw BuildError(staging, "cannot be cleared: " + ec.message());
    fs::create_directories(staging, ec);
    if (ec) throw BuildError(staging, "cannot be made: " + ec.message());

    try {
        Context context(content, staging);
        for (auto& stage : _stages) stage->run(context);
        fs::remove_all(staging / Context::SCRATCH, ec);
    } catch (...) {
        fs::remove_all(staging, ec);
        throw;
    }

    // The old output goes first because a rename does not replace a folder that still has files in
    // it.
    fs::remove_all(out, ec);
    if (ec) throw BuildError(out, "cannot be replaced: " + ec.message());
    fs::rename(staging, out, ec);
    if (ec) throw BuildError(out, "cannot be put in place: " + ec.message());
}

}  // namespace zentrove::artpack
