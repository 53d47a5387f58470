/*
 * Feeds hand-built JPEG bytes to CImageLoader::checkPicture, which answers with the reason for
 * refusing a picture, or with an empty string when it may be decoded. The table puts stray bytes,
 * fill bytes, odd markers and cuts around a frame header and expects the exact reason for each. A
 * second test runs a really encoded JPEG through decodePicture, to show that the check does not
 * refuse what the decoder can read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loader/CImageLoader.h"
#include "support/PictureFiles.h"

namespace zentrove {
namespace {

using test::JpegFiles;

platform::Bytes asBytes(const std::string& s) { return platform::Bytes(s.begin(), s.end()); }

// Compared as whole strings, so a change of wording in the loader has to be made here too.
const std::string LARGER = "the picture is larger than 4096 pixels a side";
const std::string UNTOLD = "the picture's size cannot be told";
const std::string EMPTY = "the picture has no pixels";

// The JPEG frame header is found where the decoder finds it (past stray and
// fill bytes, past marker-only segments); whatever leaves its size in doubt is
// refused before the decoder allocates for it.
TEST(PictureCheck, JpegHeadersAreReadAsTheDecoderReadsThem) {
    const auto& J = JpegFiles::bytes;
    const std::string soi = JpegFiles::soi(), app0 = JpegFiles::app0();
    // Put behind the awkward beginnings below. LARGER then proves that the check got past them and
    // read this very frame; had it lost its way, the answer would be UNTOLD.
    const std::string giant = JpegFiles::frame(0xC0, 65151, 64565);
    const std::string tail = JpegFiles::scan() + JpegFiles::eoi();
    const std::string cutFrame = soi + app0 + JpegFiles::frame(0xC0, 64, 64);
    // 104 bytes in all: marker, a length of 102 and 100 of filling. Cut to 50, the length points
    // past the end of the data.
    const std::string longApp = JpegFiles::segment(0xE1, std::string(100, 'x'));
    std::string shortFrame = JpegFiles::frame(0xC0, 64, 64);
    // A frame's length is 8 plus 3 for each component: 17 for three, 11 (0x0B) for one. Index 3 is
    // the low byte of that length, after the two marker bytes and the high byte.
    shortFrame[3] = 0x0B;  // claims one component's length, but names three
    struct Case {
        const char* what;
        std::string bytes;
        // The expected answer; an empty string means the picture is let through.
        std::string refused;
    };
    // Some rows differ by little. The 0x20 bytes right after the start make it no JPEG at all,
    // while stray bytes after a segment are skipped. 4097 is refused on either side and 4096 x
    // 4096 is taken. A giant frame after the end marker gives UNTOLD and not LARGER, as reading
    // stops at that marker.
    const std::vector<Case> cases = {
        {"fill bytes before the frame", soi + app0 + J({0xFF, 0xFF, 0xFF}) + giant + tail, LARGER},
        {"a stray byte and fill bytes before the frame", soi + app0 + J({0x00, 0xFF, 0xFF}) + giant + tail, LARGER},
        {"stray bytes right after the start", soi + J({0x20, 0x20, 0x20}) + giant + tail, "no PNG or JPEG picture"},
        {"a stuffed zero before the frame", soi + app0 + J({0xFF, 0x00}) + giant + tail, LARGER},
        {"a restart marker before the frame", soi + J({0xFF, 0xD0}) + giant + tail, LARGER},
        {"a progressive frame", soi + app0 + JpegFiles::frame(0xC2, 20000, 20000) + tail, LARGER},
        {"an arithmetic progressive frame", soi + JpegFiles::frame(0xCA, 30000, 16) + tail, LARGER},
        {"one pixel too wide", soi + JpegFiles::frame(0xC1, 4097, 1) + tail, LARGER},
        {"one pixel too high", soi + JpegFiles::frame(0xC0, 1, 4097) + tail, LARGER},
        {"no width", soi + app0 + JpegFiles::frame(0xC0, 0, 16) + tail, EMPTY},
        {"no height", soi + app0 + JpegFiles::frame(0xC2, 16, 0) + tail, EMPTY},
        {"cut inside the frame header", cutFrame.substr(0, cutFrame.size() - 5), UNTOLD},
        {"cut inside a segment before the frame", soi + longApp.substr(0, 50), UNTOLD},
        {"cut among fill bytes", soi + app0 + J({0xFF, 0xFF, 0xFF}), UNTOLD},
        {"only stray bytes after the last segment", soi + app0 + std::string(40, '\x11'), UNTOLD},
        {"a segment length below two", soi + J({0xFF, 0xE0, 0x00, 0x01}) + giant + tail, UNTOLD},
        {"a scan before any frame", soi + app0 + tail, UNTOLD},
        {"the end before any frame", soi + app0 + JpegFiles::eoi() + giant + tail, UNTOLD},
        {"a second start before the frame", soi + soi + giant + tail, UNTOLD},
        {"an unknown marker before the frame", soi + JpegFiles::segment(0x02, "ab") + giant + tail, UNTOLD},
        {"a frame length that does not fit its components", soi + shortFrame + tail, UNTOLD},
        {"a frame of no components", soi + JpegFiles::frame(0xC0, 16, 16, 0) + tail, UNTOLD},
        {"the largest size taken", soi + app0 + JpegFiles::frame(0xC0, 4096, 4096) + tail, ""},
        {"a small progressive frame behind stray and fill bytes",
         soi + app0 + J({0x00, 0x7F, 0xFF, 0xFF}) + JpegFiles::frame(0xC2, 16, 16) + tail, ""},
        {"a small frame behind a comment",
         soi + JpegFiles::segment(0xFE, "hello") + JpegFiles::frame(0xC0, 8, 8) + tail, ""},
    };
    // EXPECT and not ASSERT, so one wrong row does not hide the rows after it; the row's text says
    // which one failed.
    for (const auto& c : cases) EXPECT_EQ(CImageLoader::checkPicture(asBytes(c.bytes)), c.refused) << c.what;
}

// A real JPEG with fill and stray bytes put before its frame header: the
// decoder skips them, and so does the check, which lets it through.
TEST(PictureCheck, ARealJpegStillDecodesWithFillAndStrayBytesBeforeItsFrame) {
    const std::string real = JpegFiles::encoded(24, 16, 0xFF2050A0);
    ASSERT_FALSE(real.empty());
    // The marker of a baseline frame. The bytes are put in right before it, between two segments,
    // so no segment's length is disturbed.
    const size_t frame = real.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // The empty string is the control: the file as encoded. The last one begins with a zero byte
    // and needs its length of 4, or it would be empty as well and test nothing new.
    for (const std::string& before : {std::string(), std::string("\xFF\xFF\xFF"), std::string("\x00\x01\xFF\xFF", 4)}) {
        const platform::Bytes bytes = asBytes(real.substr(0, frame) + before + real.substr(frame));
        std::string why;
        // Check and decoder both have to accept the bytes here; the reason in why is printed if
        // either does not.
        const auto bitmap = CImageLoader::decodePicture(bytes, &why);
        ASSERT_TRUE(bitmap) << before.size() << " bytes before the frame: " << why;
        EXPECT_EQ(bitmap->width(), 24);
        EXPECT_EQ(bitmap->height(), 16);
        // JPEG is lossy: the colour comes back near what went in.
        const uint32_t p = bitmap->getPixel32(12, 8);
        // Red, green and blue are taken apart by shifting and compared with 0x20, 0x50 and 0xA0
        // from the colour encoded above, each within 8. The pixel at 12, 8 lies in the middle of
        // the 24 x 16 picture.
        EXPECT_NEAR(int((p >> 16) & 0xFF), 0x20, 8);
        EXPECT_NEAR(int((p >> 8) & 0xFF), 0x50, 8);
        EXPECT_NEAR(int(p & 0xFF), 0xA0, 8);
    }
}

}  // namespace
}  // namespace zentrove
