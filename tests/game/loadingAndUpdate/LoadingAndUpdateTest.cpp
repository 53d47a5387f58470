// The loading-and-update screen, entered directly on a started engine, with
// the version check answered by a scripted web server over real HTTP.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/CStateManager.h"
#include "engine/net/CHttpRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/data/level/LevelDataManager.h"
#include "game/data/publicConfig/CDataPublicConfig.h"
#include "game/data/publicConfig/CPublicConfig.h"
#include "game/module/loadingAndUpdate/CModuleLoadingAndUpdate.h"
#include "game/module/logo/CModuleQELPic.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/UnHideQuestionBox.h"
#include "game/ui/loadingAndUpdate/AutoUpdateView.h"
#include "game/ui/logo/QELPicView.h"
#include "platform/device/DeviceInfo.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"
#include "platform/web/UrlOpener.h"
#include "platform/zip/ZipArchive.h"
#include "support/AneRecorder.h"
#include "support/FixedTimeZone.h"
#include "support/PhoneDevice.h"
#include "support/ScriptedWeb.h"
#include "support/ZipBuilder.h"

using namespace zentrove;
using json = zentrove::Json;
namespace fs = std::filesystem;

namespace {

// The path the version check is posted to. Tests script its reply by this path and also count
// requests by it, so a second check shows up as a larger count.
constexpr const char* CHECK = "/mobile/version/check";

// Replaces a file with the given bytes and makes the missing folders above it first, since a
// storage folder may not hold asset/media yet when a test puts a file there.
void writeBytes(const fs::path& file, const platform::Bytes& bytes) {
    fs::create_directories(file.parent_path());
    // Under the app folder the target may be a link made by linkTree. An output stream follows a
    // link and would cut the build's own file short, so the link is taken away first and a plain
    // file is made in its place.
    fs::remove(file);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A version-check reply carrying the given "data".
std::string replyWith(const json& data) { return json{{"code", 200}, {"data", data}}.dump(); }

// Fixture for the loading screen on a started engine. Its settings point at a scripted server, its
// app folder holds links to the build's assets, and its helpers turn the loop until the screen
// shows, the loading ends or it stops. The usual order in a test is to script replies and spoil
// files, then enter(), then shownScreen(), then runToEnd(); the status, bar and sampling helpers
// depend on shownScreen() having been called.
class LoadingScreen : public test::GameUiTest {
protected:
    // Made together with the fixture, so its address is there by the time initialSettings() puts
    // it into the settings.
    std::unique_ptr<test::ScriptedWeb> web = std::make_unique<test::ScriptedWeb>();

    platform::Settings initialSettings() const override {
        platform::Settings s = GameUiTest::initialSettings();
        s.set("server.web", web->base());
        // The same scripted server also stands for the resource server, so a request for the
        // resource list or a file would show in web->requests() and web->connections() beside the
        // version check. Tests that expect no fetch rely on this.
        s.set("server.resource", web->base() + "/");
        // The version the reply tables are judged against: a min-version of 1.0.0 lets 1.5.0 pass,
        // while 1.10.0 or 2.0 does not.
        s.set("app.version", "1.5.0");
        return s;
    }

    void SetUp() override {
        GameUiTest::SetUp();
        // A failed ASSERT in the base set-up returns from that method alone, so without this check
        // the linking would go on with an app folder that may not be there.
        if (HasFatalFailure()) return;
        // The build's installed files, linked one by one so a test can take one away.
        linkTree(fs::path(ZENTROVE_TEST_APP_DIR) / "asset", appDir() / "asset");
    }

    // The web calls and the installed device are static state, not members of the fixture, so they
    // would carry over into the next test. They are put back before the base takes the engine
    // down.
    void TearDown() override {
        CHttpRemoteCall::reset();
        platform::DeviceInfo::install(nullptr);
        GameUiTest::TearDown();
    }

    // Copies the folder structure and links the files, going down recursively. Folders have to be
    // real ones: were a folder itself a link, removing asset/bundle/drama.bundle in a test would
    // delete the file in the build, whereas now only the test's own link goes.
    static void linkTree(const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        for (const auto& e : fs::directory_iterator(from)) {
            if (e.is_directory()) {
                // The target path grows by one name per level, so a file at asset/media/x in the
                // build gets its link at the same place below the app folder.
                linkTree(e.path(), to / e.path().filename());
            } else if (!fs::exists(to / e.path().filename())) {
                // Reached only for names the app folder does not hold yet; what the base fixture
                // has already put there stays as it is.
                fs::create_symlink(e.path(), to / e.path().filename());
            }
        }
    }

    // Looks the module up afresh on each call and hands out a reference. It throws when the module
    // is missing, because ASSERT macros need a void function; gtest reports the exception as a
    // failure of the running test.
    CModuleLoadingAndUpdate& mod() {
        auto* m =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleLoadingAndUpdate>(CModuleLoadingAndUpdate::NAME);
        if (!m) throw std::runtime_error("the loading module is not registered");
        return *m;
    }
    void enter() { CEngine::enterModule(CModuleLoadingAndUpdate::NAME); }
    // Real HTTP and file reads: the loop turns on the virtual clock until done.
    bool runUntil(const std::function<bool()>& done, int seconds = 30) { return pumpUntil(done, 5, seconds); }
    // Kept by the test: the login takes the screen down once the state has changed.
    std::shared_ptr<AutoUpdateView> shown;
    // Waits until the module has made its view and keeps a shared pointer to it. On a time-out it
    // returns false and shown stays null, which statusText() and barWidth() allow for.
    bool shownScreen() {
        const bool ok = runUntil([&] { return mod().view() != nullptr; });
        shown = mod().view();
        return ok;
    }
    bool asked() { return !web->requestsFor(CHECK).empty(); }
    // The loading counts as finished once the engine's current state is the login state, not when
    // the last step has run.
    bool finished() { return CEngine::sharedEngine().stateManager().currentStateName() == "CStateNotLogin"; }
    // A stopped loading ends the wait too, so a broken run fails at once instead of using up the
    // time limit. The second finished() then makes the result false for such a stop.
    bool runToEnd() {
        return runUntil([&] { return finished() || mod().stopped(); }) && finished();
    }

    // Reads from the kept view and not from mod().view(), so the last text can still be checked
    // after the login state has taken the screen down.
    std::string statusText() { return shown ? shown->loadingText()->text() : ""; }
    // Gives -1 when there is no view, a width no test expects of the bar, so a missing screen
    // cannot pass for an empty bar at 0.
    double barWidth() { return shown ? shown->maskMC()->width() : -1; }

    // The bar's fill each time it moves from now on, with the step and the status text then.
    struct BarSample {
        int step;
        std::string status;
        double ratio;
    };
    // Starts recording and returns a reference to the member list, which goes on growing while the
    // loop turns; the caller reads it after the run. Call it after shownScreen(): it uses
    // mod().view() without a null check, and the recorded status comes from shown. A second call
    // empties the list the first caller still refers to.
    const std::vector<BarSample>& sampleBar() {
        barSamples.clear();
        mod().view()->setPercentObserver([this](double ratio) {
            barSamples.push_back({mod().currentStep(), statusText(), ratio});
        });
        return barSamples;
    }
    std::vector<BarSample> barSamples;

    // The question box on the popup layer, or none.
    UnHideQuestionBox* prompt() { return mod().prompt().get(); }
    // A box object can exist without being on screen, so being attached to the stage is what
    // counts as shown.
    bool promptShown() { return prompt() && prompt()->stage() != nullptr; }
    // Read through the UI tree by path and not from the box object, so the text is the one the
    // player has in front of him; "" when no such text is found.
    std::string promptText() { return ui().text("QuestionBox/**/msg").value_or(""); }
    bool cancelShown() { return ui().visible("QuestionBox/**/cancelBtn"); }
};

}  // namespace

// --- version comparison ---

TEST(VersionCompare, PartsCompareAsNumbersAndOddValuesNeverCompareBelow) {
    struct Case {
        const char* version;
        json bound;
        bool below;
    };
    // Missing parts count as 0, so 1.5 equals 1.5.0 but lies below 1.5.1. 1.9.0 is below 1.10.0
    // because 9 is less than 10, though as text it would sort after it. A bound given as a JSON
    // number works like its text: 2 is above 1.5.0 and 1.4 is not. Null, an object, an empty text
    // or a part such as "x" or "0-beta" gives false, so odd data cannot force an update. The
    // 20-digit part is larger than 64 bits can hold and must still compare as the greater one.
    const Case cases[] = {
        {"1.9.0", "1.10.0", true},  {"1.10.0", "1.9.0", false},       {"1.2.0", "1.10.0", true},
        {"1.5.0", "1.5.0", false},  {"1.5", "1.5.0", false},          {"1.5.0", "1.5", false},
        {"1.5", "1.5.1", true},     {"1.5.0.0", "1.5.0.1", true},     {"2.0", "10.0", true},
        {"1.05.0", "1.5.0", false}, {"1.5.0", "1.05.1", true},        {"1.5.0", 2, true},
        {"1.5.0", 1.4, false},      {"1.5.0", nullptr, false},        {"1.5.0", "", false},
        {"1.5.0", "2.x", false},    {"1.5.0", "2.0-beta", false},     {"", "1.0", false},
        {"dev", "1.0", false},      {"1.5.0", json::object(), false}, {"1.5.0", "99999999999999999999.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CModuleLoadingAndUpdate::isVersionBelow(c.version, c.bound), c.below)
            << c.version << " against " << c.bound.dump();
}

// --- the version check and its prompts ---

TEST_F(LoadingScreen, TheVersionCheckSendsTheFourFieldsToTheUpdateAddress) {
    // Set before the entry because the check goes out during the loading; it has to come back as
    // the text "7" in the userLevel field.
    LevelDataManager::setLoginLevel(7);
    // The platform field names Android whatever the device is.
    platform::DeviceInfo::install(std::make_unique<test::PhoneDevice>("Apple iOS"));
    enter();
    ASSERT_TRUE(shownScreen());
    ASSERT_TRUE(runUntil([&] { return asked(); }));
    // Copied out of the list of requests, so the checks below work on one fixed request, the first
    // check sent.
    const auto req = web->requestsFor(CHECK).front();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.form.at("platform"), "Android");
    EXPECT_EQ(req.form.at("channel"), CApplicationConfig::CHANID);
    EXPECT_FALSE(req.form.at("channel").empty());
    EXPECT_EQ(req.form.at("version"), "1.5.0");
    EXPECT_EQ(req.form.at("userLevel"), "7");
    // Together with the four named fields above, the count rules out a fifth one.
    EXPECT_EQ(req.form.size(), 4u);
}

// One row of the prompt table: data goes out as the "data" of the reply, device is what the phone
// reports, and cancel tells an offer (true) from a box that leaves no way round (false).
struct PromptCase {
    const char* name;
    json data;
    const char* device;
    std::string text;  // "" when no box may show
    bool cancel;
};

// Builds a version entry that asks for nothing at 1.5.0, since both bounds are 1.0.0, and then
// sets the given keys, replacing or adding. versionWith({{"min-version", "1.10.0"}}) therefore
// differs from a quiet reply in that one bound. The max-version is the number named in the default
// offer text.
json versionWith(std::initializer_list<std::pair<const char*, json>> changes) {
    json v = {{"min-version", "1.0.0"},
              {"suggest-update", "1.0.0"},
              {"max-version", "1.6.2"},
              {"download-url", "http://get/new"}};
    for (const auto& [k, value] : changes) v[k] = value;
    return v;
}

// A direct-user entry without "force", so its box can be cancelled; forcedDirect() adds the key to
// a copy and the cancel button goes.
const json DIRECT = {{"direct", 1}, {"update-text", "请到新渠道下载"}, {"download-url", "http://get/direct"}};

json forcedDirect() {
    json d = DIRECT;
    d["force"] = 1;
    return d;
}

class Prompts : public LoadingScreen, public ::testing::WithParamInterface<PromptCase> {};

// Enters with the row's device and reply, and checks either that the right box stands and holds
// the loading up, or that no box shows from the check to the login.
TEST_P(Prompts, TheReplyChoosesTheBox) {
    const PromptCase& c = GetParam();
    platform::DeviceInfo::install(std::make_unique<test::PhoneDevice>(c.device));
    web->onJson(CHECK, replyWith(c.data));
    enter();
    ASSERT_TRUE(shownScreen());
    // Waits for the request first, then for one of two outcomes. Without updateDone() the rows
    // that expect no box would have nothing to wait for and would run into the time limit.
    ASSERT_TRUE(runUntil([&] { return asked() && (promptShown() || mod().updateDone()); }));
    if (c.text.empty()) {
        EXPECT_FALSE(promptShown());
        // A box could still come up later in the loading, so these rows run to the end and look
        // once more.
        EXPECT_TRUE(runToEnd());
        EXPECT_FALSE(promptShown());
        return;
    }
    ASSERT_TRUE(promptShown());
    EXPECT_EQ(promptText(), c.text);
    EXPECT_EQ(cancelShown(), c.cancel);
    // Until the player answers, nothing goes on.
    advance(2000);
    // Two seconds of virtual time have passed with the box up: the update has not been passed and
    // the steps, which count from 1, have not begun.
    EXPECT_FALSE(mod().updateDone());
    EXPECT_EQ(mod().currentStep(), 0);
}

// The rows also fix which entry wins. The direct-user box comes before the version comparison, but
// needs a "version" entry beside it and a text of its own; lacking the text, the comparison
// decides. A min-version above 1.5.0 beats a suggest-update above it. In TextOrderIsNoNumberOrder
// both bounds are 1.10, which as text would sort below 1.5.0 and show no box; as numbers 10 is
// greater than 5, so the must-update box shows. An empty text gives the default one.
INSTANTIATE_TEST_SUITE_P(
    Table, Prompts,
    ::testing::Values(
        PromptCase{"DirectForced",
                   {{"version", versionWith({})}, {"directUser", forcedDirect()}},
                   "Linux",
                   "请到新渠道下载",
                   false},
        PromptCase{"Direct", {{"version", versionWith({})}, {"directUser", DIRECT}}, "Linux", "请到新渠道下载", true},
        PromptCase{"DirectWithoutVersion", {{"directUser", forcedDirect()}}, "Linux", "", false},
        PromptCase{"DirectWithoutTextFallsThrough",
                   {{"version", versionWith({{"min-version", "1.10.0"}})},
                    {"directUser", {{"direct", 1}, {"download-url", "u"}}}},
                   "Linux",
                   "您的游戏版本过低，需要更新！",
                   false},
        PromptCase{"DirectOff",
                   {{"version", versionWith({})},
                    {"directUser", {{"direct", 0}, {"update-text", "t"}, {"download-url", "u"}}}},
                   "Linux",
                   "",
                   false},
        PromptCase{"MustOtherDevice",
                   {{"version", versionWith({{"min-version", "1.10.0"}})}},
                   "Linux",
                   "您的游戏版本过低，需要更新！",
                   false},
        PromptCase{"MustEmptyText",
                   {{"version", versionWith({{"min-version", "1.10.0"}, {"too-lower-text", ""}})}},
                   "Linux",
                   "您的游戏版本过低，需要更新！",
                   false},
        PromptCase{"MustAndroidOwnText",
                   {{"version", versionWith({{"min-version", "2"}, {"too-lower-text", "版本太旧了"}})}},
                   "Android Linux",
                   "版本太旧了",
                   false},
        PromptCase{"MayDefaultText",
                   {{"version", versionWith({{"suggest-update", "1.6"}})}},
                   "Linux",
                   "游戏有1.6.2版本了，需要更新吗？",
                   true},
        PromptCase{"MayEmptyText",
                   {{"version", versionWith({{"suggest-update", "1.6"}, {"update-text", ""}})}},
                   "Linux",
                   "游戏有1.6.2版本了，需要更新吗？",
                   true},
        PromptCase{"MayOwnText",
                   {{"version", versionWith({{"suggest-update", "1.5.1"}, {"update-text", "有新版本"}})}},
                   "Linux",
                   "有新版本",
                   true},
        PromptCase{"EqualVersions",
                   {{"version", versionWith({{"min-version", "1.5.0"}, {"suggest-update", "1.5"}})}},
                   "Linux",
                   "",
                   false},
        PromptCase{"TextOrderIsNoNumberOrder",
                   {{"version", versionWith({{"min-version", "1.10.0"}, {"suggest-update", "1.10"}})}},
                   "Android Linux",
                   "您的游戏版本过低，需要更新！",
                   false},
        PromptCase{"None", {{"version", versionWith({})}}, "Linux", "", false}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// A box that must be obeyed stays up after a confirm, so a player who comes back from the browser
// without updating can open the download again. Two taps have to give two opened addresses, with
// the steps still not begun.
TEST_F(LoadingScreen, AForcedPromptOpensTheDownloadOnEveryConfirmAndGoesNoFurther) {
    web->onJson(CHECK, replyWith({{"version", {{"min-version", "2.0"}, {"download-url", "http://get/apk"}}}}));
    enter();
    ASSERT_TRUE(runUntil([&] { return promptShown(); }));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    EXPECT_EQ(platform::web::UrlOpener::recorded(), (std::vector<std::string>{"http://get/apk", "http://get/apk"}));
    EXPECT_TRUE(promptShown());
    advance(3000);
    EXPECT_EQ(mod().currentStep(), 0);
    // The resource list was never asked for.
    for (const auto& r : web->requests()) EXPECT_EQ(r.path, CHECK);
}

// On Android the confirm hands the address to the native update extension instead of the browser,
// and a second box takes the place of the first.
TEST_F(LoadingScreen, OnAndroidTheMustUpdateConfirmStartsTheDownloadAndSaysSo) {
    // Records the calls made to this extension, with their arguments, so the test can see what was
    // passed on. It is in place before the confirm is tapped.
    test::AneRecorder update("com.qel.ane.androidupdate");
    platform::DeviceInfo::install(std::make_unique<test::PhoneDevice>("Android Linux"));
    web->onJson(CHECK, replyWith({{"version", {{"min-version", "2.0"}, {"download-url", "http://get/apk"}}}}));
    enter();
    ASSERT_TRUE(runUntil([&] { return promptShown(); }));
    // Holding the first box keeps it alive after the module has let go of it, so its stage can be
    // checked and its address cannot be reused by the new box, which would spoil the comparison
    // below.
    auto first = mod().prompt();
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    EXPECT_EQ(update.argsOf("update"), std::vector<json>{json::array({"http://get/apk"})});
    EXPECT_EQ(first->stage(), nullptr) << "the must-update box stays";
    ASSERT_TRUE(promptShown());
    EXPECT_NE(mod().prompt(), first);
    EXPECT_EQ(promptText(), "新版本正在下载中...");
    EXPECT_FALSE(cancelShown());
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    EXPECT_TRUE(promptShown());
    // Still the one call from the first box: tapping confirm on the second box must not start the
    // download twice.
    EXPECT_EQ(update.argsOf("update").size(), 1u) << "the downloading box does nothing";
    EXPECT_TRUE(platform::web::UrlOpener::recorded().empty()) << "Android downloads the package itself";
    advance(2000);
    EXPECT_EQ(mod().currentStep(), 0);
}

// The offer has two ways on: confirm opens the page and leaves the box up, and cancel closes it
// and lets the loading run. The reply has no min-version, and 1.6 is above 1.5.0, so the box is an
// offer and not a must.
TEST_F(LoadingScreen, CancellingAnOfferGoesOnToTheUpdateAndTheLoading) {
    web->onJson(CHECK, replyWith({{"version", {{"suggest-update", "1.6"}, {"download-url", "http://get/new"}}}}));
    enter();
    ASSERT_TRUE(runUntil([&] { return promptShown(); }));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    EXPECT_EQ(platform::web::UrlOpener::recorded(), std::vector<std::string>{"http://get/new"});
    EXPECT_TRUE(promptShown());
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    EXPECT_FALSE(promptShown());
    EXPECT_TRUE(runToEnd());
}

// One reply the version check cannot use, given as status, body and, where it matters, content
// type.
struct ReplyCase {
    const char* name;
    test::ScriptedWeb::Reply reply;
};

class UnusableReplies : public LoadingScreen, public ::testing::WithParamInterface<ReplyCase> {};

// A bad reply must not hold up the start: the loading runs to the login without a box and without
// stopping.
TEST_P(UnusableReplies, GoStraightToTheUpdateAndAreNeverRead) {
    web->on(CHECK, GetParam().reply);
    enter();
    EXPECT_TRUE(runToEnd());
    EXPECT_FALSE(promptShown());
}

// Half of the ways to fail come with status 200, so the status alone does not make a reply usable:
// the body must be JSON, an object, and hold objects where objects are expected. In the last row
// "9.0" would be far above 1.5.0 if the version text were taken for a bound, yet no box may show.
INSTANTIATE_TEST_SUITE_P(
    Table, UnusableReplies,
    ::testing::Values(ReplyCase{"NotJson", {200, "<html>oops</html>", "text/html"}},
                      ReplyCase{"ErrorCode", {200, R"({"errcode": 500, "errmsg": "busy"})"}},
                      ReplyCase{"ServerError", {500, "down", "text/plain"}}, ReplyCase{"JsonText", {200, R"("fine")"}},
                      ReplyCase{"DataIsNoObject", {200, R"({"data": [1, 2]})"}},
                      ReplyCase{"VersionIsNoObject", {200, R"({"data": {"version": "9.0", "MD5_REMOTE": "x1"}})"}}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// Fields beside "version" in the reply's data are laid over the public configuration under their
// own names, where later code reads them from the shared object.
TEST_F(LoadingScreen, TheReplysDataGoesOntoThePublicConfiguration) {
    web->onJson(CHECK, replyWith({{"PHP_SERVER_BASE", "http://web/base/"}, {"ERROR_LOG_SERVER", "http://log/"}}));
    enter();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(CPublicConfig::o().PHP_SERVER_BASE, "http://web/base/");
    EXPECT_EQ(CPublicConfig::o().ERROR_LOG_SERVER, "http://log/");
}

TEST_F(LoadingScreen, AResourceServerThatIsNoHttpAddressIsRefusedAtOnceAndTheStartGoesOn) {
    // A hostile reply: the resource list and every file "from" a local file that never ends.
    web->onJson(CHECK, replyWith({{"RESOUNRCE_SERVER", "file:///dev/zero?"}, {"MD5_REMOTE", "v9"}}));
    enter();
    ASSERT_TRUE(runToEnd());
    bool refused = false;
    // One line has to hold both parts: it starts with the error and the refused address (rfind
    // with position 0 tests the start), and further on it gives the reason. Only the start of the
    // address is compared, as the list's name follows it.
    for (const auto& l : logLines())
        refused =
            refused || (l.rfind("[ERROR] resource list not fetched: file:///dev/zero?", 0) == 0 &&
                        l.find("(only http and https addresses are fetched, not \"file:\")") != std::string::npos);
    EXPECT_TRUE(refused);
    EXPECT_EQ(web->connections(), 1) << "only the version check went out";
    // Nothing was written under the list's name either, so a later start does not find a half-made
    // list.
    EXPECT_FALSE(fs::exists(storageDir() / "asset" / "md5_new.json"));
}

// --- tips, status and bar ---

class Tips : public LoadingScreen, public ::testing::WithParamInterface<std::pair<double, size_t>> {};

// The row is the random number times the row count, rounded down: 0.0834 x 12 = 1.0008 gives row
// 1, and 0.999 x 12 = 11.988 still gives 11, the last row.
TEST_P(Tips, OneRowIsChosenByTheRandomNumber) {
    const auto [random, row] = GetParam();
    // The number is copied into the lambda under a new name, because C++17 does not let a lambda
    // capture a structured binding. It has to be set before enter(), as the tip is chosen during
    // the loading.
    mod().setRandom([r = random] { return r; });
    enter();
    ASSERT_TRUE(shownScreen());
    auto* tip = mod().view()->tipText();
    ASSERT_TRUE(runUntil([&] { return mod().tipsDone(); }));
    auto table = JsonManager::o().getJson("starttips");
    // The expected rows in the table below hold for exactly 12 tips; with another count this fails
    // first and says why.
    ASSERT_TRUE(table && table->size() == 12u);
    EXPECT_TRUE(tip->visible());
    EXPECT_EQ(tip->text(), (*table)[row]["content"].get<std::string>()) << random;
}

// floor(random x 12)
INSTANTIATE_TEST_SUITE_P(Table, Tips,
                         ::testing::Values(std::pair<double, size_t>{0.0, 0}, std::pair<double, size_t>{0.999, 11},
                                           std::pair<double, size_t>{0.5, 6}, std::pair<double, size_t>{0.0834, 1}));

// With no rows there is nothing to pick, so the tip field has to be hidden and empty instead of
// reading row 0 of an empty list. The loading must not depend on it.
TEST_F(LoadingScreen, AnEmptyTipsTableShowsNoTipAndTheLoadingGoesOn) {
    // The storage copy of a renewable file is the one read.
    writeBytes(storageDir() / "asset/media/starttips.json", {'[', ']'});
    enter();
    ASSERT_TRUE(shownScreen());
    auto* tip = mod().view()->tipText();
    ASSERT_TRUE(runUntil([&] { return mod().tipsDone(); }));
    EXPECT_FALSE(tip->visible());
    EXPECT_EQ(tip->text(), "");
    EXPECT_TRUE(runToEnd());
}

// With no file to fetch, the "checking" text stays for the whole run and the bar shows just the
// six steps. Each step owns one sixth: step 3 runs from 2/6 to 3/6, so at its half the bar stands
// at 2.5/6.
TEST_F(LoadingScreen, WithNothingFetchedTheStatusStaysCheckingAndTheBarFollowsTheSteps) {
    enter();
    ASSERT_TRUE(shownScreen());
    const auto& samples = sampleBar();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(statusText(), "检测更新中");
    ASSERT_FALSE(samples.empty());
    // The samples are sorted by step so that each step's share can be checked by itself; the loop
    // over the samples also makes sure the step number does not go back.
    std::map<int, std::vector<double>> byStep;
    int last = 0;
    for (const auto& sample : samples) {
        EXPECT_EQ(sample.status, "检测更新中");
        ASSERT_GE(sample.step, last) << "steps run in order";
        last = sample.step;
        byStep[sample.step].push_back(sample.ratio);
    }
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        const auto& ratios = byStep[step];
        // Indexing the map makes an empty list for a step that was not sampled. This stops there,
        // before front() or back() is called on it.
        ASSERT_FALSE(ratios.empty());
        // (s - 1 + r) / 6 with r from 0 to 1, never going back.
        for (size_t i = 0; i < ratios.size(); ++i) {
            // The small tolerance takes up rounding in the sixths; it is far below one pixel of a
            // bar 310 wide.
            EXPECT_GE(ratios[i], (step - 1) / 6.0 - 1e-9);
            EXPECT_LE(ratios[i], step / 6.0 + 1e-9);
            if (i > 0) {
                EXPECT_GE(ratios[i], ratios[i - 1]);
            }
        }
        EXPECT_DOUBLE_EQ(ratios.back(), step / 6.0) << "a step ends at r = 1";
    }
    // Steps 1 and 3 begin at r = 0.
    EXPECT_DOUBLE_EQ(byStep[1].front(), 0);
    EXPECT_DOUBLE_EQ(byStep[3].front(), 2 / 6.0);
    // The full width of the bar, which a ratio of 1 gives; read from the kept view, as the screen
    // may be gone by now.
    EXPECT_DOUBLE_EQ(barWidth(), 310);
}

// Width is 310 times the ratio: 0.5 gives 155, and the middle of step 3 gives 310 x 2.5 / 6, about
// 129.17. Ratios outside 0 to 1 are held at the ends, and not-a-number gives an empty bar instead
// of passing on into the width.
TEST_F(LoadingScreen, TheMaskTakesTheRatioOfTheFullBar) {
    enter();
    ASSERT_TRUE(shownScreen());
    auto& view = *mod().view();
    struct Case {
        double percent;
        double width;
    };
    for (const Case& c : {Case{0, 0}, Case{0.5, 155}, Case{1, 310}, Case{(3 - 1 + 0.5) / 6.0, 310 * 2.5 / 6},
                          Case{1.7, 310}, Case{-1, 0}, Case{std::nan(""), 0}}) {
        view.setPercent(c.percent);
        EXPECT_NEAR(view.maskMC()->width(), c.width, 1e-6) << c.percent;
    }
}

// --- the six steps ---

TEST_F(LoadingScreen, TheEndBuildsTheLanguageTableAndAsksForTheLoginState) {
    // The language table is shared by the whole process. Without the reset it could be ready from
    // an earlier test, and isInited() would say nothing about this run.
    CToolLanguage::reset();
    // Gives the fresh table its two functions: one fetches a table by name, the other drops it
    // from the JSON manager. Both have to be in place before the loading reaches its end.
    CToolLanguage::o().setTableSource(
        CToolLanguage::TableSource{[](const std::string& name) {
                                       // A table that is not there becomes a null JSON value, so
                                       // the caller gets an answer either way.
                                       auto table = JsonManager::o().getJson(name);
                                       return table ? std::move(*table) : json(nullptr);
                                   },
                                   [](const std::string& name) { JsonManager::o().removeJson(name); }});
    enter();
    ASSERT_TRUE(shownScreen());
    // Looked at while the last step moves the bar: the table is built only after it.
    bool lastStepSeen = false, builtEarly = false;
    mod().view()->setPercentObserver([&](double) {
        if (mod().currentStep() != CModuleLoadingAndUpdate::STEP_LOADINGBattle) return;
        // Without this mark, builtEarly would also stay false if the last step were never sampled,
        // and the check would prove nothing.
        lastStepSeen = true;
        builtEarly = builtEarly || CToolLanguage::o().isInited();
    });
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(lastStepSeen);
    EXPECT_FALSE(builtEarly);
    EXPECT_TRUE(CToolLanguage::o().isInited());
    EXPECT_FALSE(CToolLanguage::o().getLanguageString("PRODUCT_NAME_ZENTROVE").empty());
    // The module's own list is walked, so a bundle added to it is covered here without a change to
    // the test.
    for (const auto& file : CModuleLoadingAndUpdate::BUNDLES)
        EXPECT_TRUE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath(file))) << file;
    for (const char* gpu : {"battle_normal", "smallcard", "battle_gate", "mainSceneGpuCommon"})
        EXPECT_TRUE(GpuBundleManager::o().getBundle(gpu)) << gpu;
    EXPECT_TRUE(CEngine::assetManager()->getSound("s_click")) << "the sound archive was not loaded";
}

// Runs the loading twice on one installation. The first run sends the start and the middle event
// in that order; the second gets well into the steps and sends neither.
TEST_F(LoadingScreen, TheStartAndMiddleEventsAreSentOncePerInstallation) {
    std::vector<std::string> sent;
    // The login screen that follows sends its own; only the loading's are counted.
    CEventLogManager::setAnalytics([&](const std::string& name, const json&) {
        // rfind with position 0 tests for the common start of the loading's event names; other
        // events pass by uncounted.
        if (name.rfind("EVENT_BEGIN_LOAD", 0) == 0) sent.push_back(name);
    });
    CEngine::enterDataModule("CDataEventLog");
    enter();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(sent, (std::vector<std::string>{"EVENT_BEGIN_LOAD_START", "EVENT_BEGIN_LOAD_MIDDLE"}));
    // Entered again: the loading runs, the events do not go out again.
    CEngine::exitModule(CModuleLoadingAndUpdate::NAME);
    enter();
    EXPECT_TRUE(runUntil([&] { return mod().currentStep() >= CModuleLoadingAndUpdate::STEP_LOADINGMAIN; }));
    EXPECT_EQ(sent.size(), 2u);
    // The callback refers to the local list, so it is taken out before the list goes away; an
    // event sent later would otherwise write to a dead object.
    CEventLogManager::setAnalytics(nullptr);
}

struct HourCase {
    int hour;
    const char* loaded;
    const char* notLoaded;
};

// The main scene has a day and a night set of pictures, and the loading takes one of them by the
// local hour.
class HubArt : public LoadingScreen, public ::testing::WithParamInterface<HourCase> {};

TEST_P(HubArt, FollowsTheLocalHour) {
    const HourCase& c = GetParam();
    // Set before the entry, so that whenever the loading reads the hour it finds the row's one.
    // The time is built as local time, since an hour in another zone could fall on the other side
    // of the change.
    vclock().setWallMillis(test::localMillis(2026, 6, 15, c.hour));
    enter();
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(GpuBundleManager::o().getBundle(c.loaded)) << c.hour;
    EXPECT_FALSE(GpuBundleManager::o().getBundle(c.notLoaded)) << c.hour;
}

// Hours 6 and 17 take the day art and 5 and 19 the other, so the morning change is fixed between 5
// and 6. The evening one is fixed only to lie after 17 and by 19; no row says what 18 gives.
INSTANTIATE_TEST_SUITE_P(Table, HubArt,
                         ::testing::Values(HourCase{19, "mainSceneGpu", "mainSceneGpu_day"},
                                           HourCase{6, "mainSceneGpu_day", "mainSceneGpu"},
                                           HourCase{5, "mainSceneGpu", "mainSceneGpu_day"},
                                           HourCase{17, "mainSceneGpu_day", "mainSceneGpu"}));

// Builds an archive from the real one with a broken table in front and a good one behind, and
// checks that one bad entry costs nothing but itself.
TEST_F(LoadingScreen, ATableEntryThatIsNotJsonIsSkippedAndTheOthersLoad) {
    // The update's copy in the storage folder is the one read.
    auto built = platform::WholeFile::read(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media/alljson.zip");
    ASSERT_TRUE(built);
    auto archive = platform::ZipArchive::open(*built);
    ASSERT_TRUE(archive);
    test::ZipBuilder zip;
    // Cut off in the middle of a list, so parsing fails. It is the first entry: if the reader gave
    // up there, the good tables after it would be missing as well.
    zip.add("broken_table.json", std::string("{\"rows\": [1, 2"));
    for (const auto& e : archive->entries()) zip.add(e.name, *archive->read(e));
    // The last entry; finding it shows that the reader went through the whole archive.
    zip.add("extra_table.json", std::string("[{\"id\": \"1\"}]"));
    writeBytes(storageDir() / "asset/media/alljson.zip", zip.build());
    enter();
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(JsonManager::o().getJson("broken_table"));
    auto extra = JsonManager::o().getJson("extra_table");
    ASSERT_TRUE(extra);
    EXPECT_EQ(*extra, json::parse(R"([{"id": "1"}])"));
    EXPECT_TRUE(JsonManager::o().getJson("cardbase"));
}

// One way to break the installation. spoil changes the files before the entry, and step is where
// the loading must stand when it stops, 0 meaning before the first step. The two defaults fit most
// rows: the message box, and the general failure text.
struct FailureCase {
    const char* name;
    std::function<void(const fs::path& app, const fs::path& storage)> spoil;
    int step;  // where it stops
    // Where the message shows: the message box, or a plain text when even the box's art is missing.
    const char* textPath = "MessageBox/**/msg";
    const char* text = CModuleLoadingAndUpdate::TEXT_LOAD_FAILED;
};

class Failures : public LoadingScreen, public ::testing::WithParamInterface<FailureCase> {};

// Each row must stop at its step, show its message and write an error line, then stay there. Three
// more seconds are let pass to show that nothing carries on behind the message.
TEST_P(Failures, StopTheLoadingWithAMessage) {
    const FailureCase& c = GetParam();
    c.spoil(appDir(), storageDir());
    enter();
    // Also ends if the loading gets through in spite of the damage, so that mistake is reported at
    // once by the next check and not by a time-out.
    ASSERT_TRUE(runUntil([&] { return mod().stopped() || finished(); }));
    EXPECT_TRUE(mod().stopped());
    EXPECT_EQ(mod().currentStep(), c.step);
    EXPECT_EQ(ui().text(c.textPath).value_or(""), c.text);
    EXPECT_TRUE(ui().visible(c.textPath));
    if (c.step == 0) {
        EXPECT_EQ(mod().view(), nullptr) << "no half-made screen";
    }
    bool logged = false;
    for (const auto& l : logLines()) logged = logged || l.rfind("[ERROR] loading stopped: ", 0) == 0;
    EXPECT_TRUE(logged);
    advance(3000);
    EXPECT_FALSE(finished());
    EXPECT_EQ(mod().currentStep(), c.step);
}

// Rows that remove a file take away the test's link and leave the build alone. A table archive
// that is there but unreadable gives the general text, while one that is absent has to be fetched,
// and so gives the fetch text when the server has none. Without the box's own art the message
// falls back to a plain text.
INSTANTIATE_TEST_SUITE_P(
    Table, Failures,
    ::testing::Values(
        FailureCase{"NoOwnArt",
                    [](const fs::path& app, const fs::path&) { fs::remove(app / "asset/bundle/startloading.bundle"); },
                    0},
        FailureCase{"NoBoxArt",
                    [](const fs::path& app, const fs::path&) { fs::remove(app / "asset/bundle/msgbox.bundle"); }, 0,
                    "loadFailedText"},
        FailureCase{"MissingBundle",
                    [](const fs::path& app, const fs::path&) { fs::remove(app / "asset/bundle/drama.bundle"); }, 1},
        FailureCase{"TableArchiveIsNoZip",
                    [](const fs::path&, const fs::path& storage) {
                        // Written to the storage folder, whose copy is read before the installed
                        // one, so the good archive in the app folder does not help.
                        writeBytes(storage / "asset/media/alljson.zip", {'n', 'o', 'z', 'i', 'p'});
                    },
                    2},
        FailureCase{"NoTableArchive",
                    [](const fs::path& app, const fs::path&) { fs::remove(app / "asset/media/alljson.zip"); }, 2,
                    "MessageBox/**/msg", CModuleLoadingAndUpdate::TEXT_FETCH_FAILED},
        FailureCase{"NoSoundArchive",
                    [](const fs::path& app, const fs::path&) { fs::remove(app / "asset/media/allsound.zip"); }, 5},
        FailureCase{"SoundArchiveIsNoZip",
                    [](const fs::path& app, const fs::path&) {
                        writeBytes(app / "asset/media/allsound.zip", {1, 2, 3});
                    },
                    5}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A tap on the message runs the whole loading again from the version check. The archive is moved
// away first and brought back before the tap, so the second run can succeed.
TEST_F(LoadingScreen, ATapOnTheFailureStartsTheLoadingAgain) {
    const fs::path archive = appDir() / "asset/media/alljson.zip";
    const fs::path kept = appDir() / "alljson.kept";
    // Moves the link and not the file it points to, so the same link can be put back later.
    fs::rename(archive, kept);
    enter();
    ASSERT_TRUE(runUntil([&] { return mod().stopped(); }));
    ASSERT_TRUE(ui().visible("MessageBox/**/msg"));
    EXPECT_EQ(ui().text("MessageBox/**/msg").value_or(""), CModuleLoadingAndUpdate::TEXT_FETCH_FAILED);
    // Both counts are taken while the failure shows: the retry must add exactly one version check
    // and must not leave a further scene on the stack.
    const size_t checks = web->requestsFor(CHECK).size();
    const size_t scenes = QELDirector::o().sceneStack().size();
    // The network is back: the archive can be had again.
    fs::rename(kept, archive);
    ASSERT_TRUE(ui().tap("MessageBox"));
    // Already true when the tap returns, without turning the loop: the tap itself clears the stop.
    EXPECT_FALSE(mod().stopped());
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(ui().visible("MessageBox/**/msg"));
    // From the start: the version is asked again, one screen shows.
    EXPECT_EQ(web->requestsFor(CHECK).size(), checks + 1);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), scenes) << "the old screen gave way to the new one";
    EXPECT_TRUE(JsonManager::o().getJson("lang_cn"));
}

// An exit may take one scene off the stack, and only if the module put one there. The scene below
// is the witness: an exit too many, before the entry or after the first exit, would take it away.
TEST_F(LoadingScreen, ExitPopsTheScreenOnlyWhenEntered) {
    auto& director = QELDirector::o();
    // A scene below, as the stack has when the loading screen shows.
    auto below = std::make_shared<QCpuLayerScene>("below");
    director.pushScene(below);
    const size_t before = director.sceneStack().size();
    CEngine::exitModule(CModuleLoadingAndUpdate::NAME);  // never entered: nothing happens
    EXPECT_EQ(director.runningScene(), below);
    enter();
    ASSERT_TRUE(shownScreen());
    // The screen is pushed once its view is made, so the stack is compared after shownScreen() and
    // not straight after enter().
    ASSERT_EQ(director.sceneStack().size(), before + 1);
    EXPECT_NE(director.runningScene(), below);
    CEngine::exitModule(CModuleLoadingAndUpdate::NAME);
    EXPECT_EQ(director.runningScene(), below);
    EXPECT_EQ(director.sceneStack().size(), before);
    EXPECT_EQ(mod().view(), nullptr);
    CEngine::exitModule(CModuleLoadingAndUpdate::NAME);
    EXPECT_EQ(director.sceneStack().size(), before);
    // Nothing the exited screen waited for comes back to it.
    advance(3000);
    EXPECT_EQ(mod().view(), nullptr);
    EXPECT_EQ(director.runningScene(), below);
}

// The start as the engine runs it: splash up, then the logo state, which
// passes on to this screen; the splash goes only once the screen's own art is
// there, and the logo state goes with it.
TEST_F(LoadingScreen, TheSplashStaysUntilTheOwnArtIsLoadedAndTheLogoStateGoesWithIt) {
    auto& states = CEngine::sharedEngine().stateManager();
    auto& modules = CEngine::sharedEngine().moduleManager();
    CEngine::enterModule(CModuleQELPic::NAME);
    auto* pic = modules.getModuleAs<CModuleQELPic>(CModuleQELPic::NAME);
    ASSERT_TRUE(pic && pic->isEnter() && pic->view());
    // Taken while the splash is up, so that its parent can still be looked at after the splash
    // module has been left.
    const auto picture = pic->view()->picture();
    ASSERT_EQ(picture->parent(), &QCpuRootNode::o().aboveLayer());

    CEngine::enterState("CStateLogo");
    // Entering the logo state has already led on to the update state within the same call, yet the
    // logo state and its module are still entered: two states overlap until the screen is ready.
    EXPECT_EQ(states.currentStateName(), "CStateAutoUpdate");
    EXPECT_TRUE(states.getState("CStateLogo")->isEnter());
    EXPECT_TRUE(modules.getModule("CModuleLogo")->isEnter());
    EXPECT_TRUE(mod().isEnter());
    EXPECT_TRUE(pic->isEnter()) << "the screen's art is still loading";

    auto ownArt = [] {
        return CLoaderInfo::hasLoaderInfo(CClass::bundlePath("msgbox.bundle")) &&
               CLoaderInfo::hasLoaderInfo(CClass::bundlePath("startloading.bundle"));
    };
    bool downEarly = false;
    // The condition runs on each turn of the loop, so it also serves as a watch: it notes whether
    // the splash was ever found gone while one of the two bundles was still missing.
    ASSERT_TRUE(runUntil([&] {
        if (!pic->isEnter() && !ownArt()) downEarly = true;
        return !pic->isEnter();
    }));
    EXPECT_FALSE(downEarly) << "the splash went before the screen's own art was loaded";
    EXPECT_EQ(picture->parent(), nullptr);
    // In the same step: the screen is pushed and the logo state is left by name.
    ASSERT_NE(mod().view(), nullptr);
    EXPECT_NE(mod().view()->stage(), nullptr);
    EXPECT_FALSE(states.getState("CStateLogo")->isEnter());
    EXPECT_FALSE(modules.getModule("CModuleLogo")->isEnter());
    // Leaving the logo state by name clears the current state name, although the update state goes
    // on being entered. The login state then has no current state to leave, as the end of this
    // test shows.
    EXPECT_EQ(states.currentStateName(), "");
    // The end of the loading changes state with nothing current: the update state is never left.
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(states.getState("CStateAutoUpdate")->isEnter());
    EXPECT_TRUE(states.getState("CStateNotLogin")->isEnter());
}

// --- against the simulated server, whose resource folder has changed files ---

namespace {

// Runs the loading against one simulated server shared by the suite, which serves a folder holding
// two files that the installed lists lack. This is the case where the update has something to
// fetch.
class LoadingAgainstServer : public LoadingScreen {
protected:
    static void SetUpTestSuite() {
        resources = new test::TempDir();
        // Two renewable files the installed lists do not have.
        fs::create_directories(resources->path() / "media");
        std::ofstream(resources->path() / "media/starttips.json") << R"([{"id": "1", "content": "服务器上的新提示"}])";
        std::ofstream(resources->path() / "media/update_note.json") << R"({"note": "new"})";
        // The pointer is released into a static, so TearDownTestSuite() has to delete it. When the
        // start fails it is null and the reason is in why, which SetUp() reports for each test.
        devServer = test::DevServer::start(&why, 10, resources->path().string()).release();
    }
    static void TearDownTestSuite() {
        // The server goes before the folder it serves files from.
        delete devServer;
        devServer = nullptr;
        delete resources;
        resources = nullptr;
    }
    platform::Settings initialSettings() const override {
        platform::Settings s = LoadingScreen::initialSettings();
        // Moves server.web to the simulated server; server.resource keeps the address set by
        // LoadingScreen. The null check matters if the settings are asked for when the server did
        // not start.
        if (devServer) s.set("server.web", devServer->httpBase());
        return s;
    }
    void SetUp() override {
        // Checked before the base set-up, so without a server the engine is not started at all.
        ASSERT_NE(devServer, nullptr) << "the simulated server did not start: " << why;
        LoadingScreen::SetUp();
    }
    static inline test::TempDir* resources = nullptr;
    static inline test::DevServer* devServer = nullptr;
    static inline std::string why;
};

}  // namespace

TEST_F(LoadingAgainstServer, TheUpdateFetchesTheChangedFilesAndTheBarAndStatusFollow) {
    mod().setRandom([] { return 0; });
    enter();
    ASSERT_TRUE(shownScreen());
    const auto& samples = sampleBar();
    ASSERT_TRUE(runToEnd());
    // Both files were fetched and kept.
    std::ifstream kept(storageDir() / "asset/media/update_note.json");
    std::string note((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(note, R"({"note": "new"})");
    EXPECT_TRUE(fs::exists(storageDir() / "asset/media/starttips.json"));
    // While updating: the update's text with fetched / total.
    std::vector<double> updating;
    // Starts at the size of the list, meaning that no step was found; the later check against the
    // size catches this before the index is used.
    size_t firstStep = samples.size();
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].step != 0) {
            firstStep = i;
            break;
        }
        // Step 0 also has samples taken under the "checking" text; just those under the "updating"
        // text belong to the fetching.
        if (samples[i].status == "资源更新中") updating.push_back(samples[i].ratio);
    }
    // Two files, so the bar reads 1/2 after the first and 2/2 after the second.
    EXPECT_EQ(updating, (std::vector<double>{0.5, 1.0}));
    ASSERT_LT(firstStep, samples.size());
    // The first step starts the bar again from its start.
    EXPECT_EQ(samples[firstStep].step, 1);
    EXPECT_EQ(samples[firstStep].ratio, 0);
    // Once something has been fetched, the "updating" text stays through all six steps, unlike a
    // run with nothing to fetch, where "checking" stays.
    for (size_t i = firstStep; i < samples.size(); ++i) EXPECT_EQ(samples[i].status, "资源更新中");
    EXPECT_DOUBLE_EQ(samples.back().ratio, 1.0);
}

// --- a server that takes connections and never answers ---

namespace {

// A loopback listener that never accepts: the kernel completes every connection
// and takes the request, and no reply ever comes.
class SilentServer {
public:
    // The address is zeroed, and a port of 0 lets the system pick a free one, so tests running
    // side by side do not collide. The port it picked is then read back with getsockname and
    // turned into host byte order for base().
    SilentServer() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_fd, 64);
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
    }
    // Closing the listener also ends the connections still waiting in its queue.
    ~SilentServer() { ::close(_fd); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1;
    int _port = 0;
};

// Sends both the web and the resource address to the silent server, so every request made through
// them ends in its time-out.
class LoadingAgainstSilentServer : public LoadingScreen {
protected:
    platform::Settings initialSettings() const override {
        platform::Settings s = LoadingScreen::initialSettings();
        s.set("server.web", silent->base());
        s.set("server.resource", silent->base() + "/");
        return s;
    }
    std::unique_ptr<SilentServer> silent = std::make_unique<SilentServer>();
};

}  // namespace

// A first start (no list id stored) with the build's own files: nothing but the
// version check goes to the server, and its time-out is the only wait.
TEST_F(LoadingAgainstSilentServer, TheFirstStartWaitsOutOneRequestTimeOutAndGoesOn) {
    const double start = rt().clock().nowMillis();
    enter();
    // The limit is raised from the usual 30 seconds to 60, since the run includes a whole request
    // time-out.
    ASSERT_TRUE(runUntil([&] { return finished() || mod().stopped(); }, 60));
    EXPECT_TRUE(finished());
    EXPECT_FALSE(mod().stopped());
    const double took = rt().clock().nowMillis() - start;
    // Room for one time-out plus two seconds for everything else; the log checks below add that no
    // file or list was tried and given up.
    EXPECT_LT(took, CHttpRemoteCall::TIMEOUT_MS + 2000);
    for (const auto& l : logLines()) {
        EXPECT_EQ(l.find("download failed"), std::string::npos) << l;
        EXPECT_EQ(l.find("resource list not fetched"), std::string::npos) << l;
    }
}

// A stored list id that was never fetched, and a list naming a table archive
// the build does not hold: the loading ends in its failure, with a retry.
TEST_F(LoadingAgainstSilentServer, AFileThatCannotBeFetchedShowsTheFailureAndARetry) {
    const std::string list = R"({"media/alljson.zip": {"md5": "0123456789abcdef0123456789abcdef"}})";
    writeBytes(storageDir() / "asset/md5_new.json", platform::Bytes(list.begin(), list.end()));
    // Stored before the entry, with an id for the server's list that differs from the local one.
    CEngine::setData(CDataPublicConfig::NAME, {{"MD5_REMOTE", "new"}, {"MD5_LOCAL", "old"}});
    const double start = rt().clock().nowMillis();
    enter();
    ASSERT_TRUE(runUntil([&] { return finished() || mod().stopped(); }, 120));
    EXPECT_TRUE(mod().stopped());
    // The version check, the list, the update's fetch of the archive and the table step's own: each
    // gives up after one request time-out of silence.
    EXPECT_LT(rt().clock().nowMillis() - start, 4 * CHttpRemoteCall::TIMEOUT_MS + 2000);
    EXPECT_EQ(mod().currentStep(), CModuleLoadingAndUpdate::STEP_LOADINGJSON);
    EXPECT_TRUE(ui().visible("MessageBox/**/msg"));
    EXPECT_EQ(ui().text("MessageBox/**/msg").value_or(""), CModuleLoadingAndUpdate::TEXT_FETCH_FAILED);
}

// While the version check waits, nothing on the loading screen changes: its frames are not drawn again.
TEST_F(LoadingAgainstSilentServer, TheWaitingScreenIsNotDrawnAgainWhileNothingChanges) {
    enter();
    ASSERT_TRUE(shownScreen());
    // The tip and the status are in; then the screen only waits.
    advance(500);
    // If the version check had already given up, the screen would be moving on and the counts
    // below would not be about a waiting screen.
    ASSERT_FALSE(finished());
    const uint64_t drawn = screen().framesDrawn();
    // Two counters are compared: the turns of the loop and the frames really drawn.
    const uint64_t frames = rt().frameCount();
    advance(2000);
    // At least 50 turns in 2000 ms, one per 40 ms, show that the loop kept running; otherwise an
    // unchanged number of drawn frames would prove nothing.
    EXPECT_GE(rt().frameCount(), frames + 50);
    EXPECT_EQ(screen().framesDrawn(), drawn);
    // A change shows at once.
    shown->setPercent(0.5);
    advance(40);
    // Exactly one more: the change is drawn once, and the screen is then still again.
    EXPECT_EQ(screen().framesDrawn(), drawn + 1);
}

// The GPU steps' pictures are decoded on the workers from the start of the loading; the steps take
// them, and nothing decoded ahead is left once the loading is over.
TEST_F(LoadingScreen, TheGpuStepsPicturesAreDecodedAheadAndNoneIsLeftAtTheEnd) {
    enter();
    auto& assets = GpuBundleManager::o().bundleAssetManager();
    // Checked straight after enter(), before the loop has turned, so the decoding ahead starts
    // with the entry and not with the first step that needs it.
    EXPECT_GT(assets.prefetchedCount(), 0u);
    ASSERT_TRUE(runToEnd());
    // A picture left here would hold its decoded memory with no step to take it; the bundles are
    // checked as well, so an empty count cannot come from steps that were skipped.
    EXPECT_EQ(assets.prefetchedCount(), 0u);
    for (const char* name : {"battle_normal", "smallcard", "battle_gate", "mainSceneGpuCommon"})
        EXPECT_TRUE(GpuBundleManager::o().getBundle(name)) << name;
}
