/*
 * Gives the tween tests a target whose numbers can be set and read directly, or by name through a
 * property table as tweens do.
 */
#pragma once
#include <memory>

#include "platform/props/PropertyObject.h"

namespace zentrove::platform::testing {

// A small object with numeric properties for tweens to move.
class TestBox : public PropertyObject {
public:
    double x() const { return _x; }
    void setX(double v) { _x = v; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }
    double alpha() const { return _alpha; }
    void setAlpha(double v) { _alpha = v; }
    // Has no setter and is registered without one, so a tween that names it must leave it at 42.
    double width() const { return 42; }

    // Built once on first use and shared by all boxes; it is linked to the PropertyObject table,
    // so lookups can go on there.
    static const PropertyTable& classProperties() {
        static const PropertyTable table = [] {
            PropertyTable t(&PropertyObject::classProperties());
            t.number<TestBox>("x", &TestBox::x, &TestBox::setX)
                .number<TestBox>("y", &TestBox::y, &TestBox::setY)
                .number<TestBox>("alpha", &TestBox::alpha, &TestBox::setAlpha)
                .number<TestBox>("width", &TestBox::width);
            return t;
        }();
        return table;
    }
    const PropertyTable& propertyTable() const override { return classProperties(); }

private:
    double _x = 0;
    double _y = 0;
    double _alpha = 1;
};

inline std::shared_ptr<TestBox> makeBox(double x = 0, double y = 0) {
    auto b = std::make_shared<TestBox>();
    b->setX(x);
    b->setY(y);
    return b;
}

}  // namespace zentrove::platform::testing
