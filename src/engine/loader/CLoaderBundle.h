#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/bundle/classic/ContentLoader.h"

namespace zentrove {

// Walks a list of classic bundle files one after another. A file read by
// another loader at the time is not read again: this loader waits on that
// read. Announces "init" once per entry (when the file is there, or its read
// failed), "complete" once at the end, and "progress" with a loaded count of
// 0 to 100 over the whole list. Used once.
class CLoaderBundle : public platform::EventDispatcher, public std::enable_shared_from_this<CLoaderBundle> {
public:
    static inline const std::string CHILD_DOMAIN = "childDomain";
    static inline const std::string SAME_DOMAIN = "sameDomain";
    static inline const std::string NEW_DOMAIN = "newDomain";
    static constexpr const char* INIT = "init";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* PROGRESS = "progress";

    using Read = std::shared_ptr<platform::classic::ContentLoader>;
    // The reads in flight, by path, shared by all loaders.
    static std::map<std::string, Read>& LOADERING_POOL();

    struct Entry {
        std::string url;
        std::string domain;
    };

    static std::shared_ptr<CLoaderBundle> create();

    // Appends an entry after the version cut.
    void addLoaderList(const std::string& url, const std::string& domain = "");
    // One step; the owner calls it once after filling the list.
    void init();

    // Every hyphen, single digit and dot becomes a dot: "hall-2.bundle" -> "hall.bundle".
    static std::string versionCut(const std::string& path);

    int _idx = -1;
    std::vector<Entry> _loaderList;

    // Forgets the reads in flight (a fresh start in tests).
    static void reset();

private:
    CLoaderBundle() = default;
    void listenOn(const Read& read);
    void stopListening(const Read& read);
    void onReadComplete(const Read& read);
    void onReadError(const Read& read, const std::string& text);
    void onReadProgress(const platform::Event& e);

    platform::Listener _onInit;
    // The read this loader started (only compared, never followed: the read holds this loader).
    const platform::classic::ContentLoader* _started = nullptr;
    // Weak: the read holds them, and they hold this loader.
    std::weak_ptr<platform::ListenerFn> _readComplete, _readError, _readProgress;
};

}  // namespace zentrove
