/*
 * Copies two content folders byte for byte into the output, keeping their names and subfolders.
 */
#include "CopyStage.h"

#include "Context.h"

namespace zentrove::artpack {

void CopyStage::run(Context& context) {
    for (const char* folder : {"config", "asset"}) {
        const auto from = context.content() / folder;
        // A folder that does not exist lists as empty and is skipped without an error.
        for (const auto& name : Files::list(from)) {
            const auto source = from / name;
            context.write(std::string(folder) + "/" + name, Files::read(source), source);
        }
    }
}

}  // namespace zentrove::artpack
