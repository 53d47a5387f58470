#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/display/TextField.h"
#include "platform/display/gpu/GpuTextField.h"

namespace zentrove {

// The embedded font on text fields of both trees.
class CFontUtils {
public:
    // Called with the font name and the text when glyphs are missing.
    static std::function<void(const std::string& font, const std::string& txt)> missFunc;

    static std::string fixNewlines(const std::string& text);
    // Whether the embedded font has glyphs for the text (line breaks and spaces aside).
    static bool fontCanDisplay(const std::string& txt, const std::string& font = "");
    static void setGpuEmbeddedFonts(platform::gpu::GpuTextField& tf, std::optional<std::string> txt = std::nullopt,
                                    const std::string& font = "");
    static void setEmbeddedFonts(platform::display::TextField& tf, std::optional<std::string> txt = std::nullopt,
                                 const std::string& font = "");
    // The embedded font as the default format of a field with an HTML text (txt:
    // the field's own), then the text, with the art's font name replaced.
    static void setEmbeddedFontsForHtmlTxt(platform::display::TextField& tf,
                                           std::optional<std::string> txt = std::nullopt, const std::string& font = "");
    // The embedded font for every text field under the root, the root included.
    static void setEmbeddedFontsInTree(const platform::display::DisplayObjectPtr& root);
    // The size over the whole current text; the default format keeps its own.
    static void setFontSize(platform::display::TextField* tf, double size);
};

}  // namespace zentrove
