/*
 * Builds the word filter on first use and keeps it in one function-local slot that all three
 * methods share. A list that cannot be read gives an empty source, so a filter is built all the
 * same and the file is not tried again until reset().
 */
#include "engine/utils/ChatUtil.h"

#include <memory>

#include "engine/utils/CToolLog.h"
#include "engine/utils/CWordFilter.h"
#include "platform/Runtime.h"
#include "platform/fs/WholeFile.h"

namespace zentrove {

namespace {
std::unique_ptr<CWordFilter>& slot() {
    static std::unique_ptr<CWordFilter> filter;
    return filter;
}

std::string loadList() {
    auto* rt = platform::Runtime::current();
    if (!rt) {
        CToolLog::o().error("word filter: no runtime, so no application folder to read the list from");
        return "";
    }
    const auto file = rt->folders().appDir() / "asset" / ChatUtil::RESOURCE;
    std::string error;
    auto bytes = platform::WholeFile::read(file, &error);
    if (!bytes) {
        CToolLog::o().error("word filter: cannot read the word list:", error);
        return "";
    }
    // Line ends at the end of the file would otherwise belong to the last entry: "foo|bar\n" has
    // to end in "bar".
    std::string source(bytes->begin(), bytes->end());
    while (!source.empty() && (source.back() == '\n' || source.back() == '\r')) source.pop_back();
    return source;
}
}  // namespace

const CWordFilter& ChatUtil::reg() {
    auto& s = slot();
    if (!s) {
        s = std::make_unique<CWordFilter>(loadList());
        for (const auto& bad : s->badEntries()) CToolLog::o().error("word filter: entry is no valid expression:", bad);
    }
    return *s;
}

std::string ChatUtil::filter(const std::string& text) { return reg().filter(text); }

// The slot owns the filter, so a reference taken from reg() earlier must not be used after this.
void ChatUtil::reset() { slot().reset(); }

}  // namespace zentrove
