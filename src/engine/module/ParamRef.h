#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>

#include "platform/Json.h"

namespace zentrove {

// A module's parameter object is JSON, so a function or a shared array travels
// in it as a reference, {"$ref": id}. The caller keeps the object; the
// reference does not, so once the caller has let it go the reference finds
// nothing and a module never calls into a caller that has left.
class ParamRef {
public:
    // What callers hand over as a callback of one argument.
    using Callback = std::function<void(const Json&)>;

    template <class T>
    static Json ref(const std::shared_ptr<T>& object) {
        if (!object) return nullptr;
        return refOf(std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(object)),
                     std::type_index(typeid(std::remove_const_t<T>)));
    }
    // The object referred to; none when the value is no reference, the object
    // is gone, or it is of another type.
    template <class T>
    static std::shared_ptr<T> get(const Json& value) {
        return std::static_pointer_cast<T>(find(value, std::type_index(typeid(T))));
    }
    static bool isRef(const Json& value);

    static std::shared_ptr<Callback> callback(Callback fn) { return std::make_shared<Callback>(std::move(fn)); }
    // Calls the callback the value refers to; false when there is none.
    static bool call(const Json& value, const Json& arg = nullptr);

    // References still registered (tests).
    static std::size_t registered();

private:
    static Json refOf(std::shared_ptr<void> object, std::type_index type);
    static std::shared_ptr<void> find(const Json& value, std::type_index type);
};

}  // namespace zentrove
