#pragma once
#include <string>

namespace zentrove::platform {

// The system clipboard's text. Without a video subsystem (headless runs) the
// text is kept in the process, so a copy still reads back.
class Clipboard {
public:
    // Replaces whatever the clipboard held with the text.
    static void setText(const std::string& text);
    static std::string text();
    // Forgets the kept text (tests).
    static void reset();

private:
    static inline std::string _kept;
};

}  // namespace zentrove::platform
