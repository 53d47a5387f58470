#pragma once
#include <memory>
#include <string>

#include "platform/Bytes.h"

namespace pugi {
class xml_document;
}

namespace zentrove::platform::xml {

// Reads XML text (texture atlas descriptions, particle settings) into a document.
class XmlParser {
public:
    // None, with the reason in error, when the bytes are not well-formed XML
    // or hold no element at all.
    static std::shared_ptr<pugi::xml_document> parse(const Bytes& bytes, std::string* error = nullptr);
    static std::shared_ptr<pugi::xml_document> parse(const std::string& text, std::string* error = nullptr);
    // The name of the root element, and one of its attributes ("" when it has none).
    static std::string rootName(const pugi::xml_document& doc);
    static std::string rootAttribute(const pugi::xml_document& doc, const char* name);
};

}  // namespace zentrove::platform::xml
