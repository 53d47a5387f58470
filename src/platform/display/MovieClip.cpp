#include "platform/display/MovieClip.h"

#include <climits>

#include "platform/Diagnostics.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove::platform::display {

namespace {
// A frame script that keeps jumping to frames whose scripts jump again ends here.
constexpr int MAX_NESTED_FRAMES = 16;
}  // namespace

MovieClip::MovieClip(int totalFrames) : _total(totalFrames < 1 ? 1 : totalFrames) {
    // The listener belongs to the clip's own dispatcher, so it never outlives the clip.
    _frameListener = listener([this] { onEnterFrame(); });
    addEventListener(DisplayEvents::ENTER_FRAME, _frameListener, false, INT_MAX);
}

std::string MovieClip::labelOf(int frame) const {
    auto it = _labels.find(frame);
    return it == _labels.end() ? std::string() : it->second;
}

void MovieClip::addFrameLabel(int frame, const std::string& label) {
    if (frame < 1 || frame > _total || label.empty()) return;
    _labels[frame] = label;
}

void MovieClip::addFrameScript(int frame, FrameScript script) {
    if (frame < 1 || frame > _total) return;
    if (script) {
        _scripts[frame] = std::move(script);
    } else {
        _scripts.erase(frame);
    }
}

void MovieClip::addFrameAction(int frame, FrameScript action) {
    if (frame < 1 || frame > _total || !action) return;
    _actions[frame].push_back(std::move(action));
}

void MovieClip::start() {
    if (_started) return;
    enterFrame(1);
}

void MovieClip::enterFrame(int frame) {
    if (frame < 1) frame = 1;
    if (frame > _total) frame = _total;
    // Going to the frame on show enters nothing: its scripts ran when it was entered.
    if (_started && frame == _current) return;
    const int previous = _started ? _current : 0;
    _started = true;
    _current = frame;
    if (_depth >= MAX_NESTED_FRAMES) {
        notice("MovieClip: frame scripts jump too often in a row; stopped at frame " + std::to_string(frame));
        _playing = false;
        return;
    }
    ++_depth;
    // Keep the clip alive while its scripts may take it off its parent.
    auto self = weak_from_this().lock();
    if (_builder) _builder(*this, frame, previous);
    if (auto it = _scripts.find(frame); it != _scripts.end()) {
        auto script = it->second;
        script();
    }
    if (auto it = _actions.find(frame); it != _actions.end()) {
        auto actions = it->second;
        for (auto& action : actions) {
            if (_current != frame) break;  // an earlier action went elsewhere
            action();
        }
    }
    --_depth;
}

void MovieClip::onEnterFrame() {
    if (!_playing || _total <= 1) return;
    enterFrame(_current == _total ? 1 : _current + 1);
}

void MovieClip::dispose() {
    _playing = false;
    _builder = nullptr;
    _scripts.clear();
    _actions.clear();
    Sprite::dispose();
}

}  // namespace zentrove::platform::display
