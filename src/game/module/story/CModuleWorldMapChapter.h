#pragma once
#include <memory>

#include "engine/engine/CModules.h"
#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"

namespace zentrove {

class QCpuGpuScene;
class WorldMapChapterView;

// The map of one chapter, entered with {chapterId}: preloads the chapter's
// pictures, loads its art and pushes the map in a paired scene of its own.
class CModuleWorldMapChapter : public CModuleBase {
public:
    static constexpr const char* NAME = CModules::STORY_CHAPTER;
    static constexpr const char* FRONT_BUNDLE = "chapterFront.bundle";

    static std::string bundleName(int chapter);
    static std::string className(int chapter);
    static std::string backgroundName(int chapter);

    CModuleWorldMapChapter();
    ~CModuleWorldMapChapter() override;

    // The map while it is shown, nullptr otherwise.
    WorldMapChapterView* mainView() const;
    int chapter() const { return _chapter; }
    const std::shared_ptr<QCpuGpuScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _loadArt();
    void _show();
    void _takeDown();

    Params _params;
    int _chapter = 0;
    std::shared_ptr<WorldMapChapterView> _view;
    std::shared_ptr<QCpuGpuScene> _scene;
    bool _shown = false;
    LoadingHold _loading;
    // Reset on exit: loads and preloads that finish later do nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
