#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/bundle/classic/LoaderInfo.h"

namespace zentrove::platform::classic {

class ClassDomain;

// The classic content loader: reads a bundle file into a class domain. Its
// events always come from a later turn of the loop, never inside load():
// "progress" (data {"bytesLoaded", "bytesTotal"}) as bytes arrive, then
// "complete" once the classes are defined; or "ioError" (data {"text": the
// description}) when the file cannot be read or is no bundle. A loader loads
// once; destroying it cancels what it still waits for.
class ContentLoader : public EventDispatcher, public std::enable_shared_from_this<ContentLoader> {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* IO_ERROR = "ioError";

    // file none: a location that names no file (announced as an error).
    void load(const std::optional<std::filesystem::path>& file, const std::string& url,
              std::shared_ptr<ClassDomain> domain);

    const std::shared_ptr<LoaderInfo>& contentLoaderInfo() const { return _info; }
    bool loading() const { return _loading; }

    // Defines the bundle's classes in the domain (the first definition of a name
    // stays); gives how many were added. Also what load() does once the bytes are in.
    static size_t defineClasses(const std::shared_ptr<const ClassicBundle>& bundle, LoaderInfo& info);

private:
    void fail(const std::string& text);
    void finish(const Bytes& bytes);

    std::shared_ptr<LoaderInfo> _info;
    bool _loading = false;
    Guard _guard;
};

}  // namespace zentrove::platform::classic
