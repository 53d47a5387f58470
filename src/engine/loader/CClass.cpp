/*
 * Finds classes by name in the program's domain and reads bundle files for names that are not
 * there yet. Every static call makes a request object of its own, and the COMPLETE listener of a
 * bundle loader holds that request, so it outlives the call that made it. Listeners are added
 * before init(), since init() can reach COMPLETE before it returns.
 */
#include "engine/loader/CClass.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/loader/CLoaderBundle.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/loader/FPathUtils.h"
#include "platform/bundle/classic/ClassDomain.h"

namespace zentrove {

using platform::classic::ClassDomain;

// A default or null callback leaves the variant at index 0, where neither branch matches, so
// calling an empty one does nothing.
void CClass::ClassAfter::operator()(const ClassRef& cls, const Json& param) const {
    if (auto* one = std::get_if<1>(&_fn)) {
        (*one)(cls);
    } else if (auto* two = std::get_if<2>(&_fn)) {
        // A callback that takes the parameter gets it only when there is one, as
        // the convention has it; a null parameter is passed as null.
        (*two)(cls, param);
    }
}

void CClass::BundleAfter::operator()(const Json& param) const {
    if (auto* none = std::get_if<1>(&_fn)) {
        (*none)();
    } else if (auto* one = std::get_if<2>(&_fn)) {
        (*one)(param);
    }
}

std::string CClass::bundlePath(const std::string& file) {
    return FPathUtils::o().getAppPath(CApplicationConfig::o().RESOURCE_PATH_BUNDLE + file);
}

CClass::ClassRef CClass::getClassDirect(const std::string& cname, const std::string& dir, BeforeFunc beforeFunc,
                                        ClassAfter afterFunc, Json afterParam, int) {
    // The request calls shared_from_this() further on, which needs an object owned by a
    // shared_ptr; one on the stack would not do.
    auto request = std::make_shared<CClass>();
    return request->doGetClassDirect(cname, dir, std::move(beforeFunc), std::move(afterFunc), std::move(afterParam));
}

void CClass::getClassAsync(const std::string& cname, const std::string& dir, BeforeFunc beforeFunc,
                           ClassAfter afterFunc, Json afterParam, int) {
    auto request = std::make_shared<CClass>();
    request->doGetClassAsync(cname, dir, std::move(beforeFunc), std::move(afterFunc), std::move(afterParam));
}

void CClass::loadBundle(const std::vector<std::string>& dirList, BeforeFunc, BundleAfter afterFunc, Json afterParam,
                        ProgressFunc onProgress) {
    auto request = std::make_shared<CClass>();
    request->doLoadBundle(dirList, std::move(afterFunc), std::move(afterParam), std::move(onProgress));
}

CClass::ClassRef CClass::doGetClassDirect(const std::string& cname, const std::string& dir, BeforeFunc beforeFunc,
                                          ClassAfter afterFunc, Json afterParam) {
    _dir = bundlePath(dir);
    _cname = cname;
    _beforeFunc = std::move(beforeFunc);
    _afterFunc = std::move(afterFunc);
    _afterParam = std::move(afterParam);

    // A hit here returns before either callback is used, which lets doGetClassAsync call afterFunc
    // itself without a second call.
    if (auto cls = ClassDomain::application()->getDefinition(cname)) return cls;
    if (!CLoaderInfo::hasLoaderInfo(_dir)) {
        if (_beforeFunc) _beforeFunc();
        auto loader = CLoaderBundle::create();
        // SAME_DOMAIN makes the loader read into the application domain, the one asked above, so
        // the file's classes can be found there afterwards.
        loader->addLoaderList(_dir, CLoaderBundle::SAME_DOMAIN);
        // The loader keeps this request until its list is done; the read keeps the loader.
        auto self = shared_from_this();
        // The loader owns this listener, so it is captured raw; a shared pointer would let the
        // loader keep itself alive.
        loader->addEventListener(CLoaderBundle::COMPLETE, platform::listener([self, raw = loader.get()] {
                                     if (self->_afterFunc) {
                                         // The loader stores the path after the version cut.
                                         const std::string key =
                                             raw->_loaderList.empty() ? self->_dir : raw->_loaderList.front().url;
                                         // COMPLETE follows a failed read too, so the callback
                                         // must be ready for a null class.
                                         self->_afterFunc(CLoaderInfo::getClass(self->_cname, key), self->_afterParam);
                                     }
                                     raw->removeAllListeners(CLoaderBundle::COMPLETE);
                                 }));
        loader->init();
        // Null here means that the answer goes through afterFunc, while null from the last line
        // means that the loaded file lacks the class. The result alone does not tell the two
        // apart.
        return nullptr;
    }
    return CLoaderInfo::getClass(cname, _dir);
}

void CClass::doGetClassAsync(const std::string& cname, const std::string& dir, BeforeFunc beforeFunc,
                             ClassAfter afterFunc, Json afterParam) {
    // Copies are taken because the call below moves the originals away, and a class found at once
    // still has to be reported with them.
    auto after = afterFunc;
    auto param = afterParam;
    if (auto cls = doGetClassDirect(cname, dir, std::move(beforeFunc), std::move(afterFunc), std::move(afterParam))) {
        if (after) after(cls, param);
    }
}

void CClass::doLoadBundle(const std::vector<std::string>& dirList, BundleAfter afterFunc, Json afterParam,
                          ProgressFunc onProgress) {
    _afterParam = std::move(afterParam);
    auto loader = CLoaderBundle::create();
    auto self = shared_from_this();
    loader->addEventListener(CLoaderBundle::COMPLETE, platform::listener([self, afterFunc, raw = loader.get()] {
                                 raw->removeAllListeners(CLoaderBundle::COMPLETE);
                                 if (afterFunc) afterFunc(self->_afterParam);
                             }));
    if (onProgress) {
        // Kept as a double so that the ratio is not cut to a whole number: with four names, none
        // loaded yet, the first INIT reports 1 / 4.0 = 0.25. An empty list sends no INIT, so
        // nothing is divided by zero.
        const double total = static_cast<double>(dirList.size());
        auto count = std::make_shared<int>(0);
        loader->addEventListener(CLoaderBundle::INIT, platform::listener([count, total, onProgress] {
                                     ++*count;
                                     onProgress(*count / total);
                                 }));
    }
    // A name given twice is listed twice, as nothing is read during this loop; once the first
    // entry is loaded, the second only announces INIT.
    for (const auto& name : dirList) {
        const std::string path = bundlePath(name);
        if (!CLoaderInfo::hasLoaderInfo(path)) loader->addLoaderList(path, CLoaderBundle::SAME_DOMAIN);
    }
    loader->init();
}

}  // namespace zentrove
