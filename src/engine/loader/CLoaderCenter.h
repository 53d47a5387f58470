#pragma once
#include <map>
#include <string>

#include "engine/loader/CGtxLoader.h"
#include "engine/loader/CImageLoader.h"

namespace zentrove {

// Lets concurrent requests for one file share one loader: a loader stays
// registered under its file name until its outcome, and the center hears
// that outcome first, so a requester asking again while handling it gets a
// new loader.
class CLoaderCenter {
public:
    static CLoaderCenter& o();
    // Drops the instance (a fresh start in tests).
    static void reset();

    // onlyFromLocal is for the caller's loadImage; it does not choose the loader.
    CImageLoaderPtr getLoader(const std::string& fileName, bool onlyFromLocal = false);
    CGtxLoaderPtr getGtxLoader(const std::string& fileName, bool onlyFromLocal = false);

    // Whether a loader is registered for the name (either kind).
    bool isLoading(const std::string& fileName) const {
        return _loaders.count(fileName) != 0 || _gtxLoaders.count(fileName) != 0;
    }

private:
    template <class Loader>
    static void watchOutcome(std::map<std::string, std::shared_ptr<Loader>> CLoaderCenter::*table,
                             const std::string& name, const std::shared_ptr<Loader>& loader);

    // Pictures and textures lie in different folders, so the two tables never
    // share a name; they are kept apart so each gives its own kind.
    std::map<std::string, CImageLoaderPtr> _loaders;
    std::map<std::string, CGtxLoaderPtr> _gtxLoaders;
};

}  // namespace zentrove
