/*
 * Checks access to properties by name through a two-level class chain. Each test class builds one
 * static PropertyTable that points to its parent's table, and the virtual propertyTable() hands
 * the lookup the table of the object's real class. The tests then read and write through the
 * PropertyObject calls and compare with the typed getters.
 */
#include <gtest/gtest.h>

#include "platform/props/PropertyObject.h"

namespace zentrove::platform {
namespace {

class Base : public PropertyObject {
public:
    double x() const { return _x; }
    void setX(double v) { _x = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    double width() const { return 42; }
    static const PropertyTable& classProperties() {
        // Built once, on the first call, and shared by all instances.
        static const PropertyTable table = [] {
            PropertyTable t(&PropertyObject::classProperties());
            // width is registered without a setter, which is what makes it read only.
            t.number<Base>("x", &Base::x, &Base::setX)
                .boolean<Base>("visible", &Base::visible, &Base::setVisible)
                .number<Base>("width", &Base::width);
            return t;
        }();
        return table;
    }
    const PropertyTable& propertyTable() const override { return classProperties(); }

private:
    double _x = 0;
    bool _visible = true;
};

class Derived : public Base {
public:
    std::string label() const { return _label; }
    void setLabel(const std::string& s) { _label = s; }
    static const PropertyTable& classProperties() {
        static const PropertyTable table = [] {
            PropertyTable t(&Base::classProperties());
            t.text<Derived>("label", &Derived::label, &Derived::setLabel);
            return t;
        }();
        return table;
    }
    // Without this override a Derived would answer with Base's table and label would be unknown.
    const PropertyTable& propertyTable() const override { return classProperties(); }

private:
    std::string _label;
};

TEST(PropertyObject, SubclassSeesBaseEntriesAndItsOwn) {
    Derived d;
    EXPECT_TRUE(d.setNumber("x", 12.5));
    EXPECT_EQ(d.x(), 12.5);
    EXPECT_TRUE(d.setProperty("label", "ok"));
    EXPECT_EQ(d.getProperty("label"), Json("ok"));
    EXPECT_EQ(d.propertyKind("visible"), PropertyTable::Kind::Bool);
    // The chain runs from child to parent only.
    EXPECT_FALSE(Base().hasProperty("label"));
}

TEST(PropertyObject, RefusesUnknownReadOnlyAndMistypedValues) {
    Derived d;
    EXPECT_FALSE(d.setProperty("nothing", 1));
    EXPECT_FALSE(d.getProperty("nothing").has_value());
    EXPECT_FALSE(d.setNumber("width", 3));
    // A refused write has to leave the value as it was, so each refusal is followed by a read
    // where there is one to make.
    EXPECT_EQ(d.getNumber("width"), 42);
    EXPECT_FALSE(d.setProperty("visible", "false"));  // texts are converted by callers, not here
    EXPECT_TRUE(d.visible());
    EXPECT_FALSE(d.setProperty("x", "3"));
    EXPECT_EQ(d.x(), 0);
}

}  // namespace
}  // namespace zentrove::platform
