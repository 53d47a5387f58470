#pragma once
#include <cstddef>

namespace zentrove::test {

// Bytes held in blocks SDL allocated since counting began (SDL_image allocates through it too):
// decoded pictures, the software renderer's textures and picture, the CPU buffers of streaming
// textures. Counting goes through SDL's memory functions, wrapped once for the process; blocks
// from before are not counted, nor their frees. Start it before the blocks to be weighed are made,
// while no other thread calls SDL.
class SdlHeldBytes {
public:
    static void start();
    // Zero before start.
    static size_t now();
};

}  // namespace zentrove::test
