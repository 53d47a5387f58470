// The client's entry: reads the command line and settings, makes the
// runtime, its screen and the engine, and runs the loop.
#include <string>
#include <vector>

#include "ClientBoot.h"

using namespace zentrove;

#if defined(__SANITIZE_ADDRESS__)
// The desktop session bus, which SDL opens with a window, drops a buffer of its own.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
    app::ClientBoot boot;
    if (auto code = boot.boot("zentrove-client", std::vector<std::string>(argv + 1, argv + argc), false, false)) {
        return *code;
    }
    int code = boot.runtime->run(boot.cl.frames, boot.cl.seconds);
    CToolLog::o().info("zentrove-client stopped after", boot.runtime->frameCount(), "frames");
    if (!boot.saveScreenshot("zentrove-client") && code == 0) code = 1;
    boot.shutdown();
    return code;
}
