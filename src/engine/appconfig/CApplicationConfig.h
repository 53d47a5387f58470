#pragma once
#include <cstdint>
#include <string>

namespace zentrove {

// The application's settings read everywhere: channel, resource folders,
// design size, font name and the version-check address.
class CApplicationConfig {
public:
    static CApplicationConfig& o();
    // Drops the instance and restores the channel default; for a fresh start in tests.
    static void reset();

    static inline const std::string CHANID_APPSTORE = "App Store";
    static inline const std::string CHANID_TONGBUTUI = "tongbutui";
    static inline const std::string CHANID_GUANFANG = "guanfang";
    static inline const std::string CHANID_EOE = "eoe";
    static inline const std::string CHANID_91 = "nd91";
    static inline const std::string CHANID_360 = "360";
    static inline const std::string CHANID_SOHUNEWS = "sohunews";
    static inline const std::string CHANID_YUNOS = "yunos";
    static inline const std::string CHANID_MUMAYI = "mumayi";
    static inline const std::string CHANID_360_NOT_UNION = "360_not_union";
    static inline const std::string CHANID_WANKU = "wanku";
    static inline const std::string CHANID_WDJ = "wdj";
    static inline const std::string CHANID_Pelka = "pelka";
    static inline const std::string CHANID_XIAOMI = "xiaomi";
    static inline const std::string CHANID_BAIDU = "baidu";
    static inline const std::string CHANID_ANZHI = "anzhi";
    static inline const std::string CHANID_HUAWEI = "huawei";
    static inline const std::string CHANID_LIANXIANG = "lianxiang";
    static inline const std::string CHANID_DANGLE = "dangle";
    static inline const std::string CHANID_UC = "uc";

    // The current distribution channel: "guanfang" until the instance is made,
    // then what the channel SDK's metadata "UMENG_CHANNEL" says, unchanged.
    static inline std::string CHANID = "guanfang";

    const std::string RESOURCE_PATH = "asset/";
    const std::string RESOURCE_PATH_NOT_PACKAGE = "assetNotPackage/";
    const std::string RESOURCE_PATH_MEDIA = "media/";
    const std::string RESOURCE_PATH_BUNDLE = "bundle/";
    // The version check on the game's web server; host and port come from the setting "server.web".
    const std::string UPDATE_SERVER;
    const uint32_t STAGE_WIDTH = 960;
    const uint32_t STAGE_HEIGHT = 640;
    const std::string FONT_NAME = "fzltdhk";

    // The product's name from the language table, read until it gives a text.
    const std::string& productName();

    // The classic root's scale times the design size, computed on first use and
    // kept: later resizes do not change it (callers convert design space with it).
    static uint32_t DeviceStageWitdh();
    static uint32_t DeviceStageHeight();

private:
    CApplicationConfig();
    std::string _productName;
    static inline uint32_t _deviceStageWidth = 0;
    static inline uint32_t _deviceStageHeight = 0;
};

}  // namespace zentrove
