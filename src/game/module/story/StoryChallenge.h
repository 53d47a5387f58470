#pragma once
#include <memory>

#include "engine/module/ParamRef.h"
#include "platform/Json.h"

namespace zentrove {

// Asks the server to start a story level and, on success, starts its battle: behind the network-loading
// overlay sends "main.storyHandler.challenge" {chapterId, levelId, hardType}; success: takes "guide5" off its
// parent, GuideManager unlock, exits "CModuleDifficultChoose", enters "CModuleBattle" {level "c-l-d",
// battleType 1, onRetry: the same start, bgid}; 2003: the no-energy dialog; any other errcode: the errmsg
// box (none when absent) and "KEvent_Battle_Loading_Fail".
class StoryChallenge {
public:
    static constexpr const char* ROUTE = "main.storyHandler.challenge";
    static constexpr int NO_ENERGY = 2003;

    static void start(int chapter, int level, int hardType);

    // The battle's level name: chapter, level and difficulty joined by "-".
    static std::string battleLevel(int chapter, int level, int hardType);
    // The retry the last started battle carries (tests); kept until the next start or reset.
    static const std::shared_ptr<ParamRef::Callback>& lastRetry();
    // Drops the kept retry (between tests).
    static void reset();
};

}  // namespace zentrove
