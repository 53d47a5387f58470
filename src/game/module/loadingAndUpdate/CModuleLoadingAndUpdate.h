#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class AutoUpdateView;
class MessageBox;
class QCpuLayerScene;
class UnHideQuestionBox;

// The screen between the logo and the login: the version check with its
// update prompts, the resource update, then six load steps one after
// another (classic bundles, tables, GPU bundles, the hub's art, sounds,
// battle assets), the language table and the change to "CStateNotLogin". The GPU steps'
// pictures are decoded on the workers from the start, ahead of their steps.
class CModuleLoadingAndUpdate : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleLoadingAndUpdate";

    static constexpr int STEP_LOADINGBUNDLE = 1;
    static constexpr int STEP_LOADINGJSON = 2;
    static constexpr int STEP_LOADINGGPUBUNDLE = 3;
    static constexpr int STEP_LOADINGMAIN = 4;
    static constexpr int STEP_LOADINGSound = 5;
    static constexpr int STEP_LOADINGBattle = 6;
    static constexpr int STEP_NUM = 6;

    static constexpr const char* TEXT_CHECKING = "检测更新中";
    static constexpr const char* TEXT_UPDATING = "资源更新中";
    static constexpr const char* TEXT_TOO_LOW = "您的游戏版本过低，需要更新！";
    static constexpr const char* TEXT_DOWNLOADING = "新版本正在下载中...";
    // Shown when the client's own files cannot be read: the language table is not built yet.
    static constexpr const char* TEXT_LOAD_FAILED = "游戏资源读取失败，请重新安装游戏。";
    // A file the server's list names could not be fetched: the network may come back.
    static constexpr const char* TEXT_FETCH_FAILED = "资源下载失败，请检查网络后点击重试。";

    // The classic bundles of the first load step, in load order.
    static const std::vector<std::string> BUNDLES;

    CModuleLoadingAndUpdate();

    // Whether the version text is below the bound, compared part by part as
    // whole numbers (1.10.0 is above 1.9.0; missing parts count as 0). A
    // bound that is missing, empty or no version (a part that is not a whole
    // number), or a version that is none, never compares below: a malformed
    // value never forces or offers an update.
    static bool isVersionBelow(const std::string& version, const Json& bound);

    // For tests and the screens that look at it.
    const std::shared_ptr<AutoUpdateView>& view() const { return _view; }
    const std::shared_ptr<UnHideQuestionBox>& prompt() const { return _prompt; }
    int currentStep() const { return _step; }
    bool tipsDone() const { return _tipsDone; }
    bool updateDone() const { return _updateDone; }
    // True once a load failed and the loading stopped (until the player retries).
    bool stopped() const { return _stopped; }
    // The box that shows the failure; tapping it starts the loading again.
    const std::shared_ptr<MessageBox>& failureBox() const { return _failureBox; }
    // The source of the tip choice: a number in [0, 1).
    void setRandom(std::function<double()> random) { _random = std::move(random); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    // The whole loading from its own art on; run on enter and on every retry.
    void begin();
    void retry();
    void onOwnArtLoaded();
    void startTips();
    void showTip();
    void startVersionCheck();
    void onVersionReply(const Json& reply);
    void showPrompt(const std::string& text, std::function<void()> onConfirm, std::function<void()> onCancel);
    void closePrompt();
    void startResourceUpdate();
    void tryStartLoading();

    void setBar(int step, double ratio);
    void loadBundles();
    void loadJson();
    void loadGpuBundles();
    void loadMain();
    void loadSound();
    void loadBattle();
    void endLoading();
    // A file the client cannot do without is missing, unreadable or not fetched:
    // one error line and a message for the player, whose tap starts the loading again.
    void fail(const std::string& why, const char* text = TEXT_LOAD_FAILED);

    std::shared_ptr<AutoUpdateView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    std::shared_ptr<UnHideQuestionBox> _prompt;
    std::shared_ptr<MessageBox> _failureBox;
    bool _tipsDone = false;
    bool _updateDone = false;
    bool _updateStarted = false;
    bool _loadingStarted = false;
    bool _stopped = false;
    int _step = 0;
    std::function<double()> _random;
    // Everything this entry waits for; exit cancels it.
    platform::Guard _guard;
};

}  // namespace zentrove
