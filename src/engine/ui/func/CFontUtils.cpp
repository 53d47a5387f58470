/*
 * Decides for a text field whether the embedded font can draw its text or another font has to. The
 * three field setters share one path: an empty font name becomes the configured FONT_NAME, the
 * text is settled, and fontCanDisplay gives the verdict. A refusal also reports the font and text
 * through missFunc, which callers may replace.
 */
#include "engine/ui/func/CFontUtils.h"

#include <cstdio>

#include "engine/appconfig/CApplicationConfig.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Fonts.h"

namespace zentrove {

std::function<void(const std::string&, const std::string&)> CFontUtils::missFunc = [](const std::string& font,
                                                                                      const std::string& txt) {
    std::fprintf(stderr, "Miss Font %s %s\n", font.c_str(), txt.c_str());
};

std::string CFontUtils::fixNewlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

bool CFontUtils::fontCanDisplay(const std::string& txt, const std::string& fontName) {
    const std::string font = fontName.empty() ? CApplicationConfig::o().FONT_NAME : fontName;
    if (platform::display::Fonts::isEmbedded(font)) {
        std::string stripped;
        // Works byte by byte without harm to UTF-8, where the bytes of a multi-byte character are
        // all 0x80 or above.
        for (char c : txt) {
            if (c != '\r' && c != '\n' && c != ' ') stripped.push_back(c);
        }
        if (platform::display::Fonts::hasGlyphs(font, stripped)) return true;
    }
    // Reached both when the font is not embedded and when it lacks a glyph. The test matters
    // because calling an empty std::function throws.
    if (missFunc) missFunc(font, txt);
    // Such fields fall back to the device fonts rather than draw holes.
    return false;
}

void CFontUtils::setGpuEmbeddedFonts(platform::gpu::GpuTextField& tf, std::optional<std::string> txt,
                                     const std::string& fontName) {
    const std::string font = fontName.empty() ? CApplicationConfig::o().FONT_NAME : fontName;
    // The text goes in first, since the check below reads it back from the field.
    if (txt) tf.setText(*txt);
    tf.setFontName(fontCanDisplay(tf.text(), font) ? font : "宋体");
}

void CFontUtils::setEmbeddedFonts(platform::display::TextField& tf, std::optional<std::string> txt,
                                  const std::string& fontName) {
    const std::string font = fontName.empty() ? CApplicationConfig::o().FONT_NAME : fontName;
    if (txt) tf.setText(*txt);
    // One missing glyph switches the whole field to device glyphs; the two are not mixed within a
    // field.
    if (fontCanDisplay(tf.text(), font)) {
        tf.setFont(font);
        tf.setEmbedFonts(true);
    } else {
        // Device glyphs, the format kept.
        tf.setEmbedFonts(false);
    }
}

void CFontUtils::setEmbeddedFontsForHtmlTxt(platform::display::TextField& tf, std::optional<std::string> txt,
                                            const std::string& fontName) {
    const std::string font = fontName.empty() ? CApplicationConfig::o().FONT_NAME : fontName;
    const std::string html = txt ? *txt : tf.htmlText();
    // The glyph check reads the text a player sees, not the markup.
    if (fontCanDisplay(platform::display::plainText(platform::display::parseHtmlText(html)), font)) {
        // Format and embed flag are settled before the HTML text is assigned below.
        tf.setDefaultTextFormat({font, std::nullopt, std::nullopt, std::nullopt});
        tf.setEmbedFonts(true);
    } else {
        tf.setEmbedFonts(false);
    }
    tf.setHtmlText(html);
    // The art's texts name the font they were made with.
    static const std::string artFont = "FZLanTingHei-EB-GBK";
    // Searched in what the field gives back rather than in html, so a name that the field's own
    // markup carries is found too. The text is assigned a second time only when the name occurs.
    std::string back = tf.htmlText();
    if (auto at = back.find(artFont); at != std::string::npos) {
        back.replace(at, artFont.size(), font);
        tf.setHtmlText(back);
    }
}

void CFontUtils::setEmbeddedFontsInTree(const platform::display::DisplayObjectPtr& root) {
    if (auto* tf = dynamic_cast<platform::display::TextField*>(root.get())) setEmbeddedFonts(*tf);
    auto* container = dynamic_cast<platform::display::DisplayObjectContainer*>(root.get());
    // A root that is a plain text field has been handled above and ends here.
    if (!container) return;
    std::vector<platform::display::DisplayObjectPtr> all;
    container->collect(all);
    // Neither text nor font is passed, so each field keeps its text and is checked against the
    // configured font.
    for (const auto& o : all)
        if (auto* tf = dynamic_cast<platform::display::TextField*>(o.get())) setEmbeddedFonts(*tf);
}

void CFontUtils::setFontSize(platform::display::TextField* tf, double size) {
    if (tf) tf->setTextFormat({std::nullopt, size, std::nullopt, std::nullopt});
}

}  // namespace zentrove
