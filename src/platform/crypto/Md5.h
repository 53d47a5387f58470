#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zentrove::platform {

class Md5 {
public:
    static std::vector<uint8_t> digest(const void* data, size_t size);
    // Lower-case hex of the digest.
    static std::string hex(const void* data, size_t size);
    static std::string hex(std::string_view text) { return hex(text.data(), text.size()); }
    static std::string hex(const std::vector<uint8_t>& bytes) { return hex(bytes.data(), bytes.size()); }

    // The digest of bytes that come in parts (a download as it arrives).
    class Stream {
    public:
        Stream();
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        void update(const void* data, size_t size);
        // Lower-case hex of the digest of every part so far.
        std::string hex() const;

    private:
        struct Context;
        std::unique_ptr<Context> _context;
    };
};

}  // namespace zentrove::platform
