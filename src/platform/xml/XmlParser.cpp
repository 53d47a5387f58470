/*
 * Parses XML with pugixml from bytes or a string through one shared helper, and reads the root
 * element's name and attributes. A failure gives a null document, with the reason written if the
 * caller passed a place for it.
 */
#include "platform/xml/XmlParser.h"

#include <pugixml.hpp>

namespace zentrove::platform::xml {

namespace {
std::shared_ptr<pugi::xml_document> parseBuffer(const void* data, size_t size, std::string* error) {
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer works on its own copy, so the caller's data may go once this returns.
    pugi::xml_parse_result result = doc->load_buffer(data, size);
    if (!result) {
        if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return nullptr;
    }
    if (!doc->document_element()) {
        if (error) *error = "no root element";
        return nullptr;
    }
    return doc;
}
}  // namespace

std::shared_ptr<pugi::xml_document> XmlParser::parse(const Bytes& bytes, std::string* error) {
    return parseBuffer(bytes.data(), bytes.size(), error);
}

std::shared_ptr<pugi::xml_document> XmlParser::parse(const std::string& text, std::string* error) {
    return parseBuffer(text.data(), text.size(), error);
}

std::string XmlParser::rootName(const pugi::xml_document& doc) { return doc.document_element().name(); }

std::string XmlParser::rootAttribute(const pugi::xml_document& doc, const char* name) {
    // pugixml answers a missing element or attribute with an empty handle, whose as_string() is
    // "", so no check is needed before the chain.
    return doc.document_element().attribute(name).as_string();
}

}  // namespace zentrove::platform::xml
