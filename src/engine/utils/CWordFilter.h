#pragma once
#include <memory>
#include <regex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zentrove {

// A banned-word list compiled for one pass over a text. The list is the source
// of an expression: entries separated by "|", in an order that matters. At each
// position of the text the first entry in list order that matches there wins,
// whatever its length; its characters become "**" and the scan goes on after
// them. Plain entries sit in a trie; only entries that use expression syntax
// run as expressions, and only where their first character can start a match.
class CWordFilter {
public:
    explicit CWordFilter(const std::string& source);

    std::string filter(const std::string& text) const;

    size_t entryCount() const { return _entryCount; }
    size_t patternCount() const { return _patterns.size(); }
    // Entries that did not compile as expressions (they are matched as plain text).
    const std::vector<std::string>& badEntries() const { return _badEntries; }

    // UTF-8 and code points; bytes that are not UTF-8 become U+FFFD.
    static std::wstring decodeUtf8(const std::string& text);
    static std::string encodeUtf8(const std::wstring& text);

private:
    struct Node {
        std::unordered_map<wchar_t, uint32_t> next;
        int entry = -1;  // the earliest entry that ends here
    };
    struct Pattern {
        int entry;
        std::wregex re;
        bool anyFirst;  // no known first character: searched ahead instead
    };

    void addPlain(const std::wstring& word, int entry);
    void addPattern(const std::wstring& source, int entry);

    std::vector<Node> _trie;
    std::vector<Pattern> _patterns;
    std::unordered_map<wchar_t, std::vector<size_t>> _patternsByFirst;  // pattern indices, in entry order
    std::vector<size_t> _anyFirstPatterns;
    // Most positions start no entry: two table look-ups tell so for the basic plane.
    std::vector<uint32_t> _rootChild;     // by character: the root's child node, 0 for none
    std::vector<uint8_t> _startsPattern;  // by character: whether some pattern may start with it
    size_t _entryCount = 0;
    std::vector<std::string> _badEntries;
};

}  // namespace zentrove
