#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace zentrove {

// A bounded history: a push beyond maxSize keeps only the newest fixSize items.
template <class T>
class CFixArray {
public:
    explicit CFixArray(int fixSize = 5, int maxSize = 1000)
        : _fixLen(fixSize < 0 ? 0 : fixSize), _maxLen(maxSize < 0 ? 0 : maxSize) {}

    void push(T item) {
        _array.push_back(std::move(item));
        ++_nowLength;
        if (_nowLength > _maxLen) {
            _array.erase(_array.begin(), _array.end() - std::min<std::ptrdiff_t>(_fixLen, _nowLength));
            _nowLength = static_cast<int>(_array.size());
        }
    }
    int length() const { return _nowLength; }
    // Oldest first; a position at or beyond the count gives the newest.
    std::optional<T> getAt(int child) const {
        if (child < 0 || _nowLength == 0) return std::nullopt;
        if (child >= _nowLength) child = _nowLength - 1;
        return _array[static_cast<size_t>(child)];
    }
    // 0 is the newest; a position at or beyond the count gives the oldest.
    std::optional<T> getAtTail(int tchild) const {
        if (tchild < 0 || _nowLength == 0) return std::nullopt;
        if (tchild >= _nowLength) tchild = _nowLength - 1;
        return _array[static_cast<size_t>(_nowLength - 1 - tchild)];
    }

private:
    int _fixLen;
    int _maxLen;
    std::vector<T> _array;
    int _nowLength = 0;
};

}  // namespace zentrove
