/*
 * Treats the two name lists of one asset file as small ordered sets: new values go to the end in
 * first-seen order, and a repeated value changes nothing.
 */
#include "engine/asset/AssetsData.h"

#include <algorithm>

namespace zentrove {

namespace {
void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}
}  // namespace

void AssetsData::addObjectName(const std::string& objectName) { addOnce(relationObjectName, objectName); }

void AssetsData::addGroup(const std::string& group) { addOnce(relationGroupName, group); }

// addGroup keeps a group at most once, so erasing the first match removes it fully.
bool AssetsData::removeGroup(const std::string& group) {
    auto it = std::find(relationGroupName.begin(), relationGroupName.end(), group);
    if (it == relationGroupName.end()) return false;
    relationGroupName.erase(it);
    return true;
}

bool AssetsData::hasGroup(const std::string& group) const {
    return std::find(relationGroupName.begin(), relationGroupName.end(), group) != relationGroupName.end();
}

}  // namespace zentrove
