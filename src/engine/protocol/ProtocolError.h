#pragma once
#include <stdexcept>
#include <string>

namespace zentrove {

// A message from the server that cannot be decoded; it is dropped on its own.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A message the client cannot send as its schema describes it (a number its
// field cannot hold); nothing of it goes out.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A response whose request nothing waits for any more.
class UnknownResponseError : public ProtocolError {
public:
    explicit UnknownResponseError(int id)
        : ProtocolError("no request waits for response id " + std::to_string(id)), id(id) {}
    int id;
};

}  // namespace zentrove
