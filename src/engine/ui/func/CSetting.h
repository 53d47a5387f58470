#pragma once
#include <string>

namespace zentrove {

// The display framework's static settings.
class CSetting {
public:
    static constexpr int standardWidth = 640;
    static constexpr int standardHeight = 960;
    static inline bool isOfficial = true;
    static inline bool isDeskTop = true;
    // Duplicate registrations in CSystemEvent write a diagnostic line.
    static inline bool isCheckEvent = false;
    static inline int frameRate = 30;
    static inline std::string version = "1.0";
    static inline std::string assetRoot;
    static inline int maxPkgPerFrame = 7;
    static inline int maxCacheBitmapMovie = 30;
    static inline int loaderImageArrMaxCounts = 50;
    static inline std::string defaultIconPath;
    static constexpr bool ISTRACEBITMAPORDERTIMER = true;
};

}  // namespace zentrove
