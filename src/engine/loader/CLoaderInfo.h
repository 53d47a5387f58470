#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/bundle/classic/ClassicClass.h"
#include "platform/bundle/classic/LoaderInfo.h"

namespace zentrove {

// Every classic bundle file loaded in this run, by path. A file is recorded
// once, when its read completes, and stays until the program ends; errors
// that its code does not catch go to the program's error report.
class CLoaderInfo {
public:
    using Info = std::shared_ptr<platform::classic::LoaderInfo>;
    using ClassRef = platform::classic::ClassicClassPtr;

    static std::map<std::string, Info>& LOADERINFO_POOL();

    // A path recorded already keeps its first record.
    static void setLoaderInfo(const std::string& loaderinfoKey, const Info& loaderInfo);
    static Info getLoaderInfo(const std::string& loaderinfoKey);
    static bool hasLoaderInfo(const std::string& loaderinfoKey);
    // The class the recorded file's domain defines under cname; none when the
    // path is not recorded or the domain has no such class (logged once).
    static ClassRef getClass(const std::string& cname, const std::string& loaderinfoKey);

    // Forgets every record (a fresh start in tests).
    static void reset();
};

}  // namespace zentrove
