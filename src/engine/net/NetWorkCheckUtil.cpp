/*
 * Decides whether a reply's errcode counts as an error across JSON types: 202, true and "1001" do;
 * 0, false, null and "0" do not.
 */
#include "engine/net/NetWorkCheckUtil.h"

namespace zentrove {

bool NetWorkCheckUtil::checkObjectData(const Json& data) {
    if (!data.is_object()) return false;
    auto it = data.find("errcode");
    if (it == data.end() || it->is_null()) return false;
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) return !it->get<std::string>().empty() && it->get<std::string>() != "0";
    return true;
}

}  // namespace zentrove
