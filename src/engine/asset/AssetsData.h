#pragma once
#include <string>
#include <vector>

namespace zentrove {

// One file of the asset groups, loaded or loading: what it put into the GPU
// asset manager and which groups hold it.
class AssetsData {
public:
    explicit AssetsData(std::string path) : name(std::move(path)) {}

    // The file's path as queued.
    std::string name;
    // Names of what the file registered, without duplicates.
    std::vector<std::string> relationObjectName;
    // Groups that hold the file, without duplicates.
    std::vector<std::string> relationGroupName;

    void addObjectName(const std::string& objectName);
    void addGroup(const std::string& group);
    // False when the group did not hold the file.
    bool removeGroup(const std::string& group);
    bool hasGroup(const std::string& group) const;
};

}  // namespace zentrove
