#pragma once
#include <string>

namespace zentrove {

class CWordFilter;

// Masks banned words in the player's own texts before they are sent.
class ChatUtil {
public:
    // RESOURCE: the word list, the source of one expression with entries separated
    // by "|", read from the application folder when the filter is first used.
    static constexpr const char* RESOURCE = "media/chatfilter.txt";

    // The text with every banned word replaced by "**".
    static std::string filter(const std::string& text);

    // The compiled list, made once; without a readable list it masks nothing (and logs why).
    static const CWordFilter& reg();
    // Forgets the compiled list; for a fresh start in tests.
    static void reset();
};

}  // namespace zentrove
