#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/bundle/classic/ClassicBundle.h"
#include "platform/display/DisplayObject.h"

namespace zentrove::platform::classic {

class ClassDomain;

// A class of the classic runtime: a linkage name and a factory that makes a
// fresh display tree on every call. Classes of a bundle make sprites, timeline
// clips (display::MovieClip) or buttons (display::SimpleButton) from their
// description; nested instances are found through the domain the bundle was
// loaded into. The program may define classes of its own with a factory.
class ClassicClass : public std::enable_shared_from_this<ClassicClass> {
public:
    using Factory = std::function<display::DisplayObjectPtr()>;

    ClassicClass(std::shared_ptr<const ClassicBundle> bundle, size_t index, std::weak_ptr<ClassDomain> domain,
                 std::weak_ptr<EventDispatcher> errors);
    ClassicClass(std::string linkage, Factory factory);

    const std::string& linkageName() const { return _linkage; }
    // The description, for classes of a bundle; none for the program's own.
    const ClassDef* definition() const;

    // A new instance; none (with a notice) when it cannot be made.
    display::DisplayObjectPtr create() const;
    template <class T>
    std::shared_ptr<T> createAs() const {
        return std::dynamic_pointer_cast<T>(create());
    }

private:
    display::DisplayObjectPtr build(int depth) const;
    display::DisplayObjectPtr makeChild(const ChildDef& c, int depth) const;
    void report(const std::string& what) const;

    std::string _linkage;
    std::shared_ptr<const ClassicBundle> _bundle;
    size_t _index = 0;
    std::weak_ptr<ClassDomain> _domain;
    std::weak_ptr<EventDispatcher> _errors;
    Factory _factory;
};

using ClassicClassPtr = std::shared_ptr<const ClassicClass>;

}  // namespace zentrove::platform::classic
