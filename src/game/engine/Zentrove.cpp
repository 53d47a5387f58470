#include "game/engine/Zentrove.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/net/GlobalErrorHandler.h"
#include "engine/utils/CToolLog.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/lengjing/LengJingListener.h"
#include "game/module/umeng/UmengameManager.h"
#include "platform/Runtime.h"
#include "platform/UncaughtErrorEvent.h"
#include "platform/fs/WholeFile.h"

namespace zentrove {

namespace {
// The analytics report policy of the start.
constexpr unsigned kReportPolicy = 7;
}  // namespace

Zentrove::Zentrove() { setName("Zentrove"); }

std::shared_ptr<Zentrove> Zentrove::create(platform::display::DisplayObjectContainer& stage) {
    auto entry = std::make_shared<Zentrove>();
    stage.addChild(entry);
    entry->startUp();
    return entry;
}

std::shared_ptr<platform::display::BitmapData> Zentrove::Default() {
    auto* rt = platform::Runtime::current();
    if (!rt) return nullptr;
    const auto file = rt->folders().appDir() / DEFAULT_FILE;
    std::string error;
    auto bytes = platform::WholeFile::read(file, &error);
    if (!bytes) {
        CToolLog::o().warn("Zentrove: no splash picture", file.string(), error);
        return nullptr;
    }
    auto picture = platform::display::BitmapData::decode(std::string(bytes->begin(), bytes->end()));
    if (!picture) CToolLog::o().warn("Zentrove: the splash picture does not decode", file.string());
    return picture;
}

void Zentrove::startUp() {
    // The reporter reads the version text when it is made.
    GlobalErrorHandler::o();
    if (auto* rt = platform::Runtime::current()) {
        _uncaughtErrors = {rt->uncaughtErrorEvents(), platform::UncaughtErrorEvent::UNCAUGHT_ERROR,
                           platform::listener([](platform::Event& e) {
                               if (auto* error = e.as<platform::UncaughtErrorEvent>())
                                   GlobalErrorHandler::o().onUncaughtError(*error);
                               e.preventDefault();
                           })};
    }
    // The settings object takes the channel id from the channel SDK when it is
    // made; made first, analytics starts with that channel and not the default.
    CApplicationConfig::o();
    std::string appKey;
    if (auto* rt = platform::Runtime::current()) appKey = rt->settings().getString("analytics.appKey", "");
    UmengameManager::InitializeUmengame(appKey, kReportPolicy, CApplicationConfig::CHANID);
    UmengameManager::SetAppVersion(CUpdateManager::getApplicationVersionNumber());
    CEngine::sharedEngine().start(std::static_pointer_cast<Zentrove>(shared_from_this()));
    // These run before the GPU root exists; the first state comes after it.
    CEngine::enterDataModule("CDataEventLog");
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_OPEN");
    GameProxy::getInstance().init();
    GameProxy::getInstance().setuserListener(std::make_shared<LengJingListener>());
}

}  // namespace zentrove
