// artpack: packs the text sources of content/ into the application folder the
// client reads (tables, start tips, generated sounds, the resource list).
//
//   artpack --content DIR --out DIR [--replace] [--label-pictures] [--cache DIR]
//
// --label-pictures writes each generated picture's name on it, to find a
// picture on the screen while debugging. --cache keeps the encoded pictures
// and sounds in a folder (the build's own), so the next pack encodes only what changed.
//
// Exit 0 on success, 1 when the content (or writing it) fails, 2 on a wrong
// command line.
#include <cstdlib>
#include <iostream>
#include <string>

#include "BuildError.h"
#include "PackCache.h"
#include "Pipeline.h"
#include "art/Art.h"

namespace {
int usage(const std::string& why) {
    std::cerr << "artpack: " << why << "\n"
              << "usage: artpack --content DIR --out DIR [--replace] [--label-pictures] [--cache DIR]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string content, out, cache;
    bool replace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--replace") {
            replace = true;
        } else if (arg == "--label-pictures") {
            zentrove::artpack::art::setLabels(true);
        } else if ((arg == "--content" || arg == "--out" || arg == "--cache") && i + 1 < argc) {
            (arg == "--content" ? content : arg == "--out" ? out : cache) = argv[++i];
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }
    if (content.empty() || out.empty()) return usage("--content and --out are needed");
    try {
        namespace PackCache = zentrove::artpack::PackCache;
        // Keyed by the packer's own bytes: a rebuilt packer starts afresh.
        if (!cache.empty()) PackCache::open(cache, "/proc/self/exe");
        zentrove::artpack::Pipeline::standard().run(content, out, replace);
        PackCache::prune();
    } catch (const zentrove::artpack::BuildError& e) {
        std::cerr << "artpack: error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "artpack: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
