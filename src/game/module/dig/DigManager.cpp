/*
 * Sorts a dig record into free, digging or done from its status and remaintime, and finds the
 * table row of a digid. The three tests share statusOf, so a record it rejects fails them all, and
 * so does a negative status.
 */
#include "game/module/dig/DigManager.h"

#include "engine/asset/JsonManager.h"
#include "game/data/TableValue.h"

namespace zentrove {

namespace {
// A record without a readable status is no dig record at all.
bool statusOf(const Json& dig, double& status) {
    if (!dig.is_object()) return false;
    auto s = TableValue::number(TableValue::cell(dig, "status"));
    if (!s) return false;
    status = *s;
    return true;
}
}  // namespace

bool DigManager::isFree(const Json& dig) {
    double status = 0;
    return statusOf(dig, status) && status == 0;
}

bool DigManager::isDigging(const Json& dig) {
    // With status 1, a remaintime of 30 is digging and 0 is done, so the two never hold together.
    double status = 0;
    return statusOf(dig, status) && status > 0 && TableValue::numberOr(TableValue::cell(dig, "remaintime"), 0) > 0;
}

bool DigManager::isDone(const Json& dig) {
    double status = 0;
    return statusOf(dig, status) && status > 0 && TableValue::numberOr(TableValue::cell(dig, "remaintime"), 0) <= 0;
}

Json DigManager::getDigConfigInfo(const std::string& digid) {
    auto table = JsonManager::o().getJson("dig", false);
    if (!table || !table->is_array()) return nullptr;
    for (const auto& row : *table) {
        // Ids are compared as text, and the first match is returned by value.
        if (TableValue::text(TableValue::cell(row, "digid")) == digid) return row;
    }
    return nullptr;
}

}  // namespace zentrove
