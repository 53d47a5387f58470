/*
 * Keeps one table of bundle records for the whole process and looks classes up through it.
 * setLoaderInfo adds a record and ties its uncaught errors to the global handler; getClass goes
 * from the record to its application domain. The table is created on first use.
 */
#include "engine/loader/CLoaderInfo.h"

#include <stdexcept>

#include "engine/net/GlobalErrorHandler.h"
#include "engine/utils/CToolLog.h"
#include "platform/bundle/classic/ClassDomain.h"
#include "platform/bundle/classic/UncaughtErrorEvent.h"

namespace zentrove {

using platform::classic::UncaughtErrorEvent;

std::map<std::string, CLoaderInfo::Info>& CLoaderInfo::LOADERINFO_POOL() {
    static std::map<std::string, Info> pool;
    return pool;
}

void CLoaderInfo::setLoaderInfo(const std::string& loaderinfoKey, const Info& loaderInfo) {
    // A repeated key returns before the listener is added, so recording one bundle twice under it
    // does not report each error twice.
    if (!loaderInfo || hasLoaderInfo(loaderinfoKey)) return;
    LOADERINFO_POOL().emplace(loaderinfoKey, loaderInfo);
    // Errors raised by the bundle's own code are reported like the program's.
    loaderInfo->uncaughtErrorEvents().addEventListener(
        UncaughtErrorEvent::UNCAUGHT_ERROR, platform::listener([](platform::Event& e) {
            auto* error = e.as<UncaughtErrorEvent>();
            GlobalErrorHandler::o().onUncaughtError(std::runtime_error(error ? error->message() : e.type()));
            e.preventDefault();
        }));
}

CLoaderInfo::Info CLoaderInfo::getLoaderInfo(const std::string& loaderinfoKey) {
    auto it = LOADERINFO_POOL().find(loaderinfoKey);
    return it == LOADERINFO_POOL().end() ? nullptr : it->second;
}

bool CLoaderInfo::hasLoaderInfo(const std::string& loaderinfoKey) {
    return LOADERINFO_POOL().count(loaderinfoKey) != 0;
}

CLoaderInfo::ClassRef CLoaderInfo::getClass(const std::string& cname, const std::string& loaderinfoKey) {
    auto info = getLoaderInfo(loaderinfoKey);
    // Gives null without a log; only a class missing from an existing domain is warned about.
    if (!info || !info->applicationDomain()) return nullptr;
    auto cls = info->applicationDomain()->getDefinition(cname);
    if (!cls) CToolLog::o().warn("CLoaderInfo.getClass: no class " + cname + " in " + loaderinfoKey);
    return cls;
}

// Only the table is emptied: a record still held elsewhere keeps its error listener.
void CLoaderInfo::reset() { LOADERINFO_POOL().clear(); }

}  // namespace zentrove
