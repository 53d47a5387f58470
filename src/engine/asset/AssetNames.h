#pragma once
#include <cctype>
#include <string>

namespace zentrove::assetnames {

// The characters a file's base name is made of: letters, digits, "_", "-" and blanks.
inline bool isNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || std::isspace(c); }

// Paths may come URL-escaped: "%20" reads as a blank before names are taken.
inline std::string spacesDecoded(const std::string& rawPath) {
    std::string path;
    path.reserve(rawPath.size());
    for (size_t i = 0; i < rawPath.size(); ++i) {
        if (rawPath.compare(i, 3, "%20") == 0) {
            path.push_back(' ');
            i += 2;
        } else {
            path.push_back(rawPath[i]);
        }
    }
    return path;
}

}  // namespace zentrove::assetnames
