/*
 * Sets each key of a JSON object as a property on a display node, passing it through the node's
 * property table first; anything but an object is ignored.
 */
#include "engine/ui/func/CParams.h"

#include "engine/utils/CToolLog.h"

namespace zentrove {

void CParams::apply(platform::display::DisplayObject& node, const Params& params) {
    if (!params.is_object()) return;
    for (const auto& [key, raw] : params.items()) {
        // A copy, because raw is const.
        Json value = raw;
        if (raw.is_string() && raw.get<std::string>() == "true") value = true;
        if (raw.is_string() && raw.get<std::string>() == "false") value = false;
        // Looked up first, so the log can tell an unknown or unsettable key from a value of the
        // wrong type.
        const auto* entry = node.propertyTable().find(key);
        if (!entry || !entry->set) {
            CToolLog::o().debug("Warning: The parameter " + key + " does not exist on " + node.toString());
            continue;
        }
        if (!node.setProperty(key, value)) {
            CToolLog::o().debug("Warning: The parameter " + key + " has a value of the wrong type for " +
                                node.toString());
        }
    }
}

}  // namespace zentrove
