// Read by the sanitizer runtimes of sanitizer builds only. The desktop session
// bus and the GL driver that SDL opens for a window keep allocations until the
// process ends; they are not the client's, and without this every windowed run
// of a sanitizer build would end with a failure code. The driver is built
// without frame pointers, so its stacks are only recognised with the full
// unwinder (the environment's ASAN_OPTIONS still override this).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libGLX_mesa.so\n"; }
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
