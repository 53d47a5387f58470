/*
 * Compiles a "|" list into look-up structures and masks its matches in one pass from left to
 * right. The constructor splits the list and tries to read an entry as plain text for the trie;
 * otherwise it compiles an expression and lets FirstParser work out which characters can start a
 * match. At each position filter weighs three sources: the trie, the expressions filed under the
 * current character, and those without a known start. An entry's number is its place in the list,
 * and the lowest number wins across the three. filter changes no member, so its search state lives
 * in locals.
 */
#include "engine/utils/CWordFilter.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <set>

#include "platform/text/Utf8.h"

namespace zentrove {

namespace {

// Splits at the "|" that stand outside groups and brackets.
std::vector<std::wstring> splitEntries(const std::wstring& source) {
    // "a|(b|c)|[|]" gives the three entries "a", "(b|c)" and "[|]".
    std::vector<std::wstring> out;
    std::wstring current;
    int depth = 0;
    bool inClass = false;
    for (size_t i = 0; i < source.size(); ++i) {
        wchar_t c = source[i];
        // The backslash and the character after it are copied as a pair, so "\|" does not split
        // and "\(" does not open a group.
        if (c == L'\\' && i + 1 < source.size()) {
            current.push_back(c);
            current.push_back(source[++i]);
            continue;
        }
        // Inside brackets, parentheses and bars are ordinary characters; only "]" changes the
        // state.
        if (inClass) {
            if (c == L']') inClass = false;
        } else if (c == L'[') {
            inClass = true;
        } else if (c == L'(') {
            ++depth;
        } else if (c == L')') {
            // A stray ")" must not take the depth below 0, or no later "|" would split again.
            if (depth > 0) --depth;
        } else if (c == L'|' && depth == 0) {
            out.push_back(std::move(current));
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    // The last entry has no bar after it, so the result has at least one element, and "a|" gives
    // "a" and an empty entry.
    out.push_back(std::move(current));
    return out;
}

int hexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Reads "\uXXXX" or "\xHH" at source[i] (the backslash); gives the character and moves i past it.
std::optional<wchar_t> hexEscape(const std::wstring& s, size_t& i) {
    if (i + 1 >= s.size()) return std::nullopt;
    size_t digits = s[i + 1] == L'u' ? 4 : s[i + 1] == L'x' ? 2 : 0;
    if (digits == 0 || i + 2 + digits > s.size()) return std::nullopt;
    int v = 0;
    for (size_t k = 0; k < digits; ++k) {
        int h = hexValue(s[i + 2 + k]);
        if (h < 0) return std::nullopt;
        v = v * 16 + h;
    }
    i += 1 + digits;
    return static_cast<wchar_t>(v);
}

bool isMeta(wchar_t c) {
    return c == L'^' || c == L'$' || c == L'.' || c == L'*' || c == L'+' || c == L'?' || c == L'(' || c == L')' ||
           c == L'[' || c == L']' || c == L'{' || c == L'}' || c == L'|';
}

// The entry as plain text when it uses no expression syntax beyond escaped characters.
std::optional<std::wstring> asPlain(const std::wstring& entry) {
    // "a\.b" gives the text "a.b" and "\x41b" gives "Ab", while "\d" or "a+" gives nothing and is
    // left to the expression engine.
    std::wstring out;
    for (size_t i = 0; i < entry.size(); ++i) {
        wchar_t c = entry[i];
        if (c == L'\\') {
            if (i + 1 >= entry.size()) return std::nullopt;
            wchar_t n = entry[i + 1];
            // Must come before the letter test below, which would reject the "u" or "x" of the
            // escape.
            if (auto h = hexEscape(entry, i)) {
                out.push_back(*h);
                continue;
            }
            // An escaped letter or digit is a class (\d, \s, \b ...), anything else stands for itself.
            if ((n >= L'a' && n <= L'z') || (n >= L'A' && n <= L'Z') || (n >= L'0' && n <= L'9')) return std::nullopt;
            out.push_back(n);
            ++i;
            continue;
        }
        if (isMeta(c)) return std::nullopt;
        out.push_back(c);
    }
    return out;
}

// The characters a match of an expression can start with; nothing when any can.
struct FirstSet {
    std::set<wchar_t> chars;
    bool any = false;
    // The part can match without taking a character, so the part after it may supply the first
    // one.
    bool nullable = false;
};

// A recursive descent over the expression: alternation calls sequence, sequence calls atom, and a
// group in atom calls alternation again, with _i as the common cursor. An extra character in the
// result costs only a wasted attempt, but a missing one would make filter pass over a match, so
// constructs that are hard to work out set any. The parser keeps a reference, so the string must
// outlive it.
class FirstParser {
public:
    explicit FirstParser(const std::wstring& s) : _s(s) {}
    FirstSet parse() {
        FirstSet f = alternation();
        // Text left over, such as after a stray ")", means the parse was incomplete. An expression
        // that can match nothing has no character that must come first.
        if (_i != _s.size() || f.nullable) f.any = true;
        return f;
    }

private:
    FirstSet alternation() {
        FirstSet out = sequence();
        while (_i < _s.size() && _s[_i] == L'|') {
            ++_i;
            FirstSet next = sequence();
            out.chars.insert(next.chars.begin(), next.chars.end());
            out.any |= next.any;
            out.nullable |= next.nullable;
        }
        return out;
    }
    FirstSet sequence() {
        FirstSet out;
        bool open = true;  // everything so far may match nothing
        while (_i < _s.size() && _s[_i] != L'|' && _s[_i] != L')') {
            FirstSet a = atom();
            quantifier(a);
            // "a?b" gathers a and b, since a may be absent; "ab?c" gathers only a. Atoms after
            // that are still parsed to move the cursor to the end of the sequence.
            if (open) {
                out.chars.insert(a.chars.begin(), a.chars.end());
                out.any |= a.any;
                open = a.nullable;
            }
        }
        out.nullable = open;
        return out;
    }
    void quantifier(FirstSet& a) {
        if (_i >= _s.size()) return;
        wchar_t c = _s[_i];
        if (c == L'*' || c == L'?') {
            a.nullable = true;
            ++_i;
        } else if (c == L'+') {
            // One occurrence is still required, so nullable keeps the atom's own value.
            ++_i;
        } else if (c == L'{') {
            size_t close = _s.find(L'}', _i);
            // Without a closing brace the rest cannot be read: the cursor goes to the end and any
            // makes the result cover it.
            if (close == std::wstring::npos) {
                a.any = true;
                _i = _s.size();
                return;
            }
            // "{0,3}" allows no occurrence at all, while "{2}" changes nothing here.
            if (_i + 1 < _s.size() && _s[_i + 1] == L'0') a.nullable = true;
            _i = close + 1;
        } else {
            return;
        }
        // A lazy mark alters how much is taken, not what a match can start with.
        if (_i < _s.size() && _s[_i] == L'?') ++_i;  // lazy
    }
    FirstSet atom() {
        FirstSet a;
        wchar_t c = _s[_i];
        if (c == L'(') {
            ++_i;
            if (_i + 1 < _s.size() && _s[_i] == L'?') {
                if (_s[_i + 1] != L':') a.any = true;  // look-ahead: no simple first set
                // Skips "?:" or the two characters that open another kind of group, so the inside
                // parses as a normal alternation.
                _i += 2;
            }
            FirstSet inner = alternation();
            if (_i < _s.size() && _s[_i] == L')') ++_i;
            inner.any |= a.any;
            return inner;
        }
        if (c == L'[') return charClass();
        // Anchors take no character, so the next atom decides: "^a" gives a.
        if (c == L'^' || c == L'$') {
            ++_i;
            a.nullable = true;
            return a;
        }
        if (c == L'.') {
            ++_i;
            a.any = true;
            return a;
        }
        if (c == L'\\') {
            if (auto h = hexEscape(_s, _i)) {
                // hexEscape stopped on the last digit of the escape.
                ++_i;
                a.chars.insert(*h);
                return a;
            }
            if (_i + 1 >= _s.size()) {
                ++_i;
                a.any = true;
                return a;
            }
            wchar_t n = _s[_i + 1];
            _i += 2;
            // A word boundary has no width and passes the choice on to the next atom. Other
            // escaped letters and digits are classes or references, whose characters are not
            // listed here.
            if (n == L'b' || n == L'B') a.nullable = true;
            else if ((n >= L'a' && n <= L'z') || (n >= L'A' && n <= L'Z') || (n >= L'0' && n <= L'9')) a.any = true;
            else a.chars.insert(n);
            return a;
        }
        ++_i;
        a.chars.insert(c);
        return a;
    }
    FirstSet charClass() {
        FirstSet a;
        ++_i;  // "["
        // The cursor stays on "^", which is then read like a member; that does no harm, as any
        // already outweighs the set.
        if (_i < _s.size() && _s[_i] == L'^') a.any = true;
        bool hasPrevious = false;
        wchar_t previous = 0;
        while (_i < _s.size() && _s[_i] != L']') {
            wchar_t c = _s[_i];
            if (c == L'\\') {
                if (auto h = hexEscape(_s, _i)) {
                    c = *h;
                } else {
                    if (_i + 1 < _s.size()) {
                        wchar_t n = _s[++_i];
                        if ((n >= L'a' && n <= L'z') || (n >= L'A' && n <= L'Z') || (n >= L'0' && n <= L'9'))
                            a.any = true;
                        c = n;
                    }
                }
            } else if (c == L'-' && hasPrevious && _i + 1 < _s.size() && _s[_i + 1] != L']') {
                // Only a "-" between two members gets here: "[a-c]" adds a, b and c, while "[a-]"
                // takes the "-" as a character of its own.
                wchar_t to = _s[++_i];
                if (to == L'\\') {
                    a.any = true;
                    to = previous;
                }
                // Wide ranges are not spelt out: a to z spans 25 and is listed, U+4E00 to U+9FA5
                // spans 20901 and sets any.
                if (to - previous > 512) a.any = true;
                for (wchar_t x = previous; x <= to && !a.any; ++x) a.chars.insert(x);
                // The end of a range cannot begin another, so the second "-" in "[a-c-e]" is an
                // ordinary character.
                hasPrevious = false;
                ++_i;
                continue;
            }
            a.chars.insert(c);
            previous = c;
            hasPrevious = true;
            ++_i;
        }
        if (_i < _s.size()) ++_i;  // "]"
        return a;
    }

    const std::wstring& _s;
    size_t _i = 0;
};

}  // namespace

std::wstring CWordFilter::decodeUtf8(const std::string& text) {
    // Written through a pointer into a buffer of the largest size: this runs on every chat line.
    std::wstring out(text.size(), L'\0');
    // A character comes from at least one byte, so the byte count is room enough; the unused tail
    // is cut off at the end.
    wchar_t* d = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) *d++ = static_cast<wchar_t>(platform::nextUtf8(p, n, i).value_or(0xFFFD));
    out.resize(static_cast<size_t>(d - out.data()));
    return out;
}

std::string CWordFilter::encodeUtf8(const std::wstring& text) {
    // Four bytes is the longest form a character takes below.
    std::string out(text.size() * 4, '\0');
    char* d = out.data();
    for (wchar_t wc : text) {
        auto c = static_cast<uint32_t>(wc);
        // U+4E2D, for example, takes the three-byte branch and becomes E4 B8 AD.
        if (c < 0x80) {
            *d++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *d++ = static_cast<char>(0xC0 | (c >> 6));
            *d++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *d++ = static_cast<char>(0xE0 | (c >> 12));
            *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *d++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *d++ = static_cast<char>(0xF0 | ((c >> 18) & 0x07));
            *d++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *d++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(d - out.data()));
    return out;
}

CWordFilter::CWordFilter(const std::string& source) : _rootChild(0x10000, 0), _startsPattern(0x10000, 0) {
    // The root must exist before the first addPlain. It holds index 0, so no child ever has that
    // index and 0 can mean "none" in _rootChild.
    _trie.emplace_back();
    std::wstring wide = decodeUtf8(source);
    if (wide.empty()) return;
    auto entries = splitEntries(wide);
    // Empty entries count and keep their number: in "a||b", b is entry 2 and the count is 3.
    _entryCount = entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const int entry = static_cast<int>(i);
        if (entries[i].empty()) continue;  // an empty entry would match nothing but mask nowhere
        if (auto plain = asPlain(entries[i])) addPlain(*plain, entry);
        else addPattern(entries[i], entry);
    }
}

void CWordFilter::addPlain(const std::wstring& word, int entry) {
    if (word.empty()) return;
    uint32_t node = 0;
    for (wchar_t c : word) {
        auto it = _trie[node].next.find(c);
        if (it == _trie[node].next.end()) {
            // Growing the vector can move its nodes, so the walk keeps an index and looks the
            // parent up again afterwards instead of holding a reference.
            _trie.emplace_back();
            uint32_t child = static_cast<uint32_t>(_trie.size() - 1);
            _trie[node].next.emplace(c, child);
            // Characters beyond the table are not recorded; filter goes to the trie for those
            // without asking it.
            if (node == 0 && static_cast<uint32_t>(c) < _rootChild.size()) _rootChild[static_cast<uint32_t>(c)] = child;
            node = child;
        } else {
            node = it->second;
        }
    }
    // A repeated entry never wins over its first occurrence.
    if (_trie[node].entry < 0) _trie[node].entry = entry;
}

void CWordFilter::addPattern(const std::wstring& source, int entry) {
    std::wregex re;
    try {
        re.assign(source, std::regex_constants::ECMAScript);
    } catch (const std::regex_error&) {
        _badEntries.push_back(encodeUtf8(source));
        // The raw source is matched literally, syntax characters included, and keeps its place in
        // the list order.
        addPlain(source, entry);
        return;
    }
    FirstSet first = FirstParser(source).parse();
    // The constructor adds entries in list order, so indices and the lists built from them rise
    // with the entry number. The early breaks in filter depend on this.
    size_t index = _patterns.size();
    _patterns.push_back(Pattern{entry, std::move(re), first.any});
    if (first.any) {
        _anyFirstPatterns.push_back(index);
    } else {
        for (wchar_t c : first.chars) {
            _patternsByFirst[c].push_back(index);
            if (static_cast<uint32_t>(c) < _startsPattern.size()) _startsPattern[static_cast<uint32_t>(c)] = 1;
        }
    }
}

std::string CWordFilter::filter(const std::string& utf8) const {
    const std::wstring text = decodeUtf8(utf8);
    const size_t n = text.size();
    std::wstring out;
    out.reserve(n + 8);

    // Patterns without a first character: the next match of each, searched ahead once and reused.
    struct Ahead {
        size_t pos = 0;
        size_t len = 0;
        bool searched = false;
    };
    std::vector<Ahead> ahead(_anyFirstPatterns.size());
    // Marks a pattern with no match in the rest of the text, so it is not searched again during
    // this call.
    constexpr size_t NONE = static_cast<size_t>(-1);

    size_t p = 0;
    while (p < n) {
        // The lowest entry number found at this position; INT_MAX means no match yet.
        int best = INT_MAX;
        size_t bestLen = 0;

        const auto first = static_cast<uint32_t>(text[p]);
        const bool basic = first < _rootChild.size();
        uint32_t node = 0;
        // Most positions start no entry at all; the table says so without a search.
        if (!basic || _rootChild[first] != 0) {
            // The walk goes on after a hit, because a longer word may stand earlier in the list.
            // With "abc|ab" the text "abc" first hits entry 1, then entry 0 takes over with length
            // 3; with "ab|abc" entry 0 stays and the result is "**c".
            for (size_t j = p; j < n; ++j) {
                const auto& next = _trie[node].next;
                auto it = next.find(text[j]);
                if (it == next.end()) break;
                node = it->second;
                if (_trie[node].entry >= 0 && _trie[node].entry < best) {
                    best = _trie[node].entry;
                    bestLen = j - p + 1;
                }
            }
        }

        // match_continuous ties the match to p. match_prev_avail tells the engine that a character
        // precedes p, which matters to "^" and "\b".
        auto flags = std::regex_constants::match_continuous;
        if (p > 0) flags |= std::regex_constants::match_prev_avail;
        if (!_patternsByFirst.empty() && (!basic || _startsPattern[first])) {
            auto candidates = _patternsByFirst.find(text[p]);
            if (candidates != _patternsByFirst.end()) {
                for (size_t index : candidates->second) {
                    const Pattern& pat = _patterns[index];
                    // Candidates rise by entry number, so once one cannot beat best, none after it
                    // can. For the same reason the first match below ends the loop.
                    if (pat.entry >= best) break;
                    std::wsmatch m;
                    if (std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(p), text.end(), m, pat.re,
                                          flags) &&
                        m.length(0) > 0) {
                        best = pat.entry;
                        bestLen = static_cast<size_t>(m.length(0));
                        break;
                    }
                }
            }
        }
        for (size_t k = 0; k < _anyFirstPatterns.size(); ++k) {
            const Pattern& pat = _patterns[_anyFirstPatterns[k]];
            if (pat.entry >= best) continue;
            Ahead& a = ahead[k];
            // A stored match at or after p is still good and is reused. One before p was passed
            // over, for instance when a masked stretch jumped across it, so the search starts anew
            // from p.
            if (!a.searched || (a.pos != NONE && a.pos < p)) {
                a.searched = true;
                a.pos = NONE;
                auto from = p;
                // Empty matches mask nothing: look on past them.
                while (from <= n) {
                    std::wsmatch m;
                    auto f = from > 0 ? std::regex_constants::match_prev_avail : std::regex_constants::match_default;
                    if (!std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), m, pat.re, f))
                        break;
                    size_t at = from + static_cast<size_t>(m.position(0));
                    if (m.length(0) > 0) {
                        a.pos = at;
                        a.len = static_cast<size_t>(m.length(0));
                        break;
                    }
                    // An empty match at the very end sets from to n + 1, which ends the loop.
                    from = at + 1;
                }
            }
            if (a.pos == p) {
                // The leftmost match of a search is the one an attempt at its position gives.
                best = pat.entry;
                bestLen = a.len;
            }
        }

        // The three sources accept only matches of at least one character, so p moves forward. The
        // mask is two characters whatever the length, so a match of one character makes the text
        // longer.
        if (best != INT_MAX) {
            out.append(L"**");
            p += bestLen;
        } else {
            out.push_back(text[p]);
            ++p;
        }
    }
    return encodeUtf8(out);
}

}  // namespace zentrove
