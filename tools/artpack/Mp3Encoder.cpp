#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

#include "BuildError.h"

namespace zentrove::artpack {

Bytes Mp3Encoder::encode(const std::vector<std::int16_t>& pcm, int sampleRate, const std::filesystem::path& source) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame) throw BuildError(source, "cannot start the MP3 encoder");
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_brate(lame.get(), BITRATE_KBPS);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) throw BuildError(source, "the MP3 encoder refused its settings");

    constexpr int CHUNK = 8192;
    // LAME's own bound for one call's output: 1.25 x samples + 7200 bytes.
    Bytes out;
    std::vector<unsigned char> buffer(CHUNK * 5 / 4 + 7200);
    for (std::size_t at = 0; at < pcm.size(); at += CHUNK) {
        const int n = static_cast<int>(std::min<std::size_t>(CHUNK, pcm.size() - at));
        // Mono: the right channel is ignored.
        const int written =
            lame_encode_buffer(lame.get(), pcm.data() + at, nullptr, n, buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) throw BuildError(source, "MP3 encoding failed (" + std::to_string(written) + ")");
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    const int tail = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0) throw BuildError(source, "MP3 encoding failed (" + std::to_string(tail) + ")");
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);

    // The first frame was written as a place-holder; the Info frame with the
    // real frame count, delay and padding takes its place now.
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    if (tagSize > buffer.size() || tagSize > out.size()) throw BuildError(source, "the MP3 Info frame does not fit");
    std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    return out;
}

}  // namespace zentrove::artpack
