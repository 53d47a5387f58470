/*
 * Turns the bytes of a file into classes registered in a domain. load() starts an asynchronous
 * read whose callback goes on to finish() or fail(). finish() parses the bytes, stores the bundle
 * in the LoaderInfo, defines its classes and then announces completion; a failed read or parse
 * ends in fail().
 */
#include "platform/bundle/classic/ContentLoader.h"

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/bundle/classic/ClassDomain.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/fs/FileAccess.h"

namespace zentrove::platform::classic {

void ContentLoader::load(const std::optional<std::filesystem::path>& file, const std::string& url,
                         std::shared_ptr<ClassDomain> domain) {
    _info = std::make_shared<LoaderInfo>(url, std::move(domain));
    _loading = true;
    std::string why = "no such file";
    if (file) {
        std::string error;
        const bool started = FileAccess::readAsync(
            *file, _guard,
            [this](SharedBytes bytes, const std::string& e) {
                if (!bytes) {
                    fail("cannot read " + _info->url() + " (" + e + ")");
                } else {
                    finish(*bytes);
                }
            },
            &error);
        // From here the callback reports the outcome; falling through would announce a second one.
        if (started) return;
        if (!error.empty()) why = error;
    }
    // The failure is announced later, as a failed read would be.
    auto* rt = Runtime::current();
    const std::string text = "cannot read " + url + " (" + why + ")";
    // Without a runtime there is no timer to carry the event, so only the flag is reset.
    if (!rt) {
        _loading = false;
        return;
    }
    rt->timers().setTimeout(0, _guard.wrap([this, text] { fail(text); }));
}

void ContentLoader::fail(const std::string& text) {
    // A listener may release the last owner during dispatch; this reference keeps the loader alive
    // until the method returns.
    auto keep = weak_from_this().lock();
    _loading = false;
    dispatchEventWith(IO_ERROR, false, Json{{"text", text}});
}

size_t ContentLoader::defineClasses(const std::shared_ptr<const ClassicBundle>& bundle, LoaderInfo& info) {
    size_t added = 0;
    const auto& domain = info.applicationDomain();
    if (!bundle || !domain) return 0;
    for (size_t i = 0; i < bundle->classes().size(); ++i) {
        // The class shares ownership of the bundle but holds the domain weakly, so a domain that
        // stores its classes is not kept alive by them.
        auto cls = std::make_shared<ClassicClass>(bundle, i, domain, info.uncaughtErrorEventsPtr());
        if (domain->define(cls)) {
            ++added;
        } else {
            notice("classic bundle " + info.url() + ": the class " + cls->linkageName() +
                   " is defined already; the first stays");
        }
    }
    return added;
}

void ContentLoader::finish(const Bytes& bytes) {
    auto keep = weak_from_this().lock();
    const uint64_t total = bytes.size();
    _info->setBytes(total, total);
    dispatchEventWith(PROGRESS, false, Json{{"bytesLoaded", total}, {"bytesTotal", total}});
    std::string error;
    auto bundle = ClassicBundle::read(bytes, &error);
    if (!bundle) {
        fail("not a classic bundle: " + _info->url() + " (" + error + ")");
        return;
    }
    // Bundle and classes are in place before the complete event, so its listeners can use them at
    // once.
    _info->setBundle(bundle);
    defineClasses(bundle, *_info);
    _loading = false;
    dispatchEventWith(COMPLETE);
}

}  // namespace zentrove::platform::classic
