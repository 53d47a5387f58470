#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrove::platform::display {

// Character format; a property left unset comes from the format below it
// (the field's default format at the bottom).
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;

    // This format's properties where set, else base's.
    TextFormat over(const TextFormat& base) const;
    bool operator==(const TextFormat&) const = default;
};

// A stretch of text in one format; a line break ends a line after the text.
struct TextRun {
    std::string text;
    TextFormat format;
    bool lineBreak = false;
};

// The HTML subset of text fields: <font color="#rrggbb" size="n" face="...">,
// <b>, <br>, </p> and newlines break lines, the entities &lt; &gt; &amp;
// &quot; &apos; &nbsp; and &#n; / &#xh;. Other tags are dropped with their
// content kept; a close tag without its open is ignored; a '<' that opens no
// tag is text.
std::vector<TextRun> parseHtmlText(const std::string& html);
// The text without markup, lines joined with '\n'.
std::string plainText(const std::vector<TextRun>& runs);
// Plain text as HTML: markup characters escaped, line breaks as <br>.
std::string escapeHtmlText(const std::string& text);

}  // namespace zentrove::platform::display
