#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Json.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

// Classic art bundles and their classes by linkage name. Bundles are read
// from the application folder ("bundle/" under the resource root) into the
// program's own class domain, so a class is found by its name whichever file
// brought it; they stay loaded until the program ends.
//
// Callbacks: the lookups call after(class), or after(class, afterParam) when
// afterParam is not null; loadBundle calls after(), or after(afterParam).
class CClass : public std::enable_shared_from_this<CClass> {
public:
    using ClassRef = platform::classic::ClassicClassPtr;
    using BeforeFunc = std::function<void()>;
    using ProgressFunc = std::function<void(double ratio)>;

    // The after-callback of a lookup: takes (class) or (class, const json& param).
    class ClassAfter {
    public:
        ClassAfter() = default;
        ClassAfter(std::nullptr_t) {}
        template <class F>
        requires(!std::is_same_v<std::decay_t<F>, ClassAfter> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
            ClassAfter(F fn) {
            if constexpr (std::is_invocable_v<F&, ClassRef, const Json&>) {
                _fn = std::function<void(ClassRef, const Json&)>(std::move(fn));
            } else {
                _fn = std::function<void(ClassRef)>(std::move(fn));
            }
        }
        explicit operator bool() const { return _fn.index() != 0; }
        void operator()(const ClassRef& cls, const Json& param) const;

    private:
        std::variant<std::monostate, std::function<void(ClassRef)>, std::function<void(ClassRef, const Json&)>> _fn;
    };

    // The after-callback of loadBundle: takes () or (const json& param).
    class BundleAfter {
    public:
        BundleAfter() = default;
        BundleAfter(std::nullptr_t) {}
        template <class F>
        requires(!std::is_same_v<std::decay_t<F>, BundleAfter> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
            BundleAfter(F fn) {
            if constexpr (std::is_invocable_v<F&, const Json&>) {
                _fn = std::function<void(const Json&)>(std::move(fn));
            } else {
                _fn = std::function<void()>(std::move(fn));
            }
        }
        explicit operator bool() const { return _fn.index() != 0; }
        void operator()(const Json& param) const;

    private:
        std::variant<std::monostate, std::function<void()>, std::function<void(const Json&)>> _fn;
    };

    // The class at once when the program's domain defines it (whatever file is
    // named); else, when the file was never loaded, none now and a read of the
    // file, after which afterFunc gets the class (none when the file lacks it);
    // else the class of the loaded file, or none. `ver` is ignored.
    static ClassRef getClassDirect(const std::string& cname, const std::string& dir = "",
                                   BeforeFunc beforeFunc = nullptr, ClassAfter afterFunc = {},
                                   Json afterParam = nullptr, int ver = 0);
    // As getClassDirect, and afterFunc at once when the class is there. When the
    // file is loaded but lacks the class, no callback comes.
    static void getClassAsync(const std::string& cname, const std::string& dir, BeforeFunc beforeFunc,
                              ClassAfter afterFunc, Json afterParam = nullptr, int ver = 0);
    // Loads the files not loaded yet, one after another; afterFunc at the end
    // (before the call returns when nothing is to be read), onProgress(ratio)
    // as each file is there. beforeFunc is never called.
    static void loadBundle(const std::vector<std::string>& dirList, BeforeFunc beforeFunc = nullptr,
                           BundleAfter afterFunc = {}, Json afterParam = nullptr, ProgressFunc onProgress = nullptr);

    // The location of a bundle file: under asset/bundle/ of the application
    // folder when it is there, else under assetNotPackage/bundle/.
    static std::string bundlePath(const std::string& file);

    std::string _dir;
    std::string _cname;
    BeforeFunc _beforeFunc;
    ClassAfter _afterFunc;
    Json _afterParam;

private:
    ClassRef doGetClassDirect(const std::string& cname, const std::string& dir, BeforeFunc beforeFunc,
                              ClassAfter afterFunc, Json afterParam);
    void doGetClassAsync(const std::string& cname, const std::string& dir, BeforeFunc beforeFunc, ClassAfter afterFunc,
                         Json afterParam);
    void doLoadBundle(const std::vector<std::string>& dirList, BundleAfter afterFunc, Json afterParam,
                      ProgressFunc onProgress);
};

}  // namespace zentrove
