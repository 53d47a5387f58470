#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "Stage.h"

namespace zentrove::artpack {

// Runs the stages into a fresh staging folder beside the output and puts it
// in place only when every stage succeeded, so a content fault never leaves a
// half-written application folder behind.
class Pipeline {
public:
    // The stages of the application folder, in order.
    static Pipeline standard();

    void add(std::unique_ptr<Stage> stage);

    // `replace`: the output folder is the build's own and may be replaced
    // whole; without it an existing output folder is refused.
    void run(const std::filesystem::path& content, const std::filesystem::path& out, bool replace);

private:
    std::vector<std::unique_ptr<Stage>> _stages;
};

}  // namespace zentrove::artpack
