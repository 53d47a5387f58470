/*
 * Sends events through a small chain of dispatchers and checks which listeners hear them, in which
 * phase and in what order. The fixture links three nodes, root above mid above leaf, and makes
 * listeners that append a text such as "mid:bubble:2" to one shared list. A test registers
 * listeners, dispatches from a node and compares that list with the expected route. Where the
 * route is not the point, tests count calls, read back the event, or ask a node what is still
 * registered. That covers weak, once-only and duplicate registrations and changes made during
 * delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventDispatcher.h"

using namespace zentrove::platform;

namespace {

// A node with a parent, as display objects will have.
class Node : public EventDispatcher {
public:
    // The parent is a borrowed pointer, so it has to outlive this node; null makes the node the
    // top of its path.
    explicit Node(std::string n, Node* parent = nullptr) : name(std::move(n)), _parent(parent) {}
    std::string name;

protected:
    // The dispatcher learns the event's path through this override alone. Returning null ends the
    // path, which is how root becomes the first node to capture and the last to bubble.
    EventDispatcher* eventParent() const override { return _parent; }

private:
    Node* _parent;
};

std::string phaseName(EventPhase p) {
    switch (p) {
        case EventPhase::Capturing: return "capture";
        case EventPhase::AtTarget: return "target";
        case EventPhase::Bubbling: return "bubble";
        default: return "none";
    }
}

// The member order matters: each node takes the address of the one declared before it. Destruction
// runs the other way, so a child is gone before its parent.
struct TreeTest : ::testing::Test {
    Node root{"root"};
    Node mid{"mid", &root};
    Node leaf{"leaf", &mid};
    std::vector<std::string> seen;
    // Holds each recorded listener until the fixture ends, so its lifetime does not depend on the
    // test keeping it.
    std::vector<Listener> keep;

    // The text names the node passed in here, not the event's current target, so register the
    // result on that same node. The node is captured by reference and must still exist whenever
    // the listener runs. For mid, bubbling, with tag "2" the entry is "mid:bubble:2"; an empty tag
    // leaves out the last colon too.
    Listener record(Node& n, const std::string& tag = "") {
        auto l = listener([this, &n, tag](Event& e) {
            seen.push_back(n.name + ":" + phaseName(e.eventPhase()) + (tag.empty() ? "" : ":" + tag));
        });
        keep.push_back(l);
        return l;
    }
};

TEST_F(TreeTest, CaptureThenTargetThenBubble) {
    for (Node* n : {&root, &mid, &leaf}) {
        // Two separate listeners per node make six registrations, of which five are heard: leaf's
        // capture one stays silent.
        n->addEventListener("tap", record(*n), true);
        n->addEventListener("tap", record(*n));
    }
    Event e("tap", true);
    leaf.dispatchEvent(e);
    // Capture listeners of the target itself do not run: the target phase is for the others.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"root:capture", "mid:capture", "leaf:target", "mid:bubble", "root:bubble"}));
    // The target remains readable after delivery has ended.
    EXPECT_EQ(e.target(), &leaf);
}

TEST_F(TreeTest, NonBubblingEventsStopAtTheTargetButStillCapture) {
    root.addEventListener("tap", record(root), true);
    root.addEventListener("tap", record(root));
    leaf.addEventListener("tap", record(leaf));
    // The flag is the bubbling one. Root holds a listener for each direction, so its single entry
    // shows that only the way down reached it.
    leaf.dispatchEventWith("tap", false);
    EXPECT_EQ(seen, (std::vector<std::string>{"root:capture", "leaf:target"}));
}

TEST_F(TreeTest, CurrentTargetFollowsTheNode) {
    std::vector<EventDispatcher*> targets;
    // One listener serves both nodes, so the two different pointers can come only from the event
    // being updated on its way.
    auto l = listener([&](Event& e) { targets.push_back(e.currentTarget()); });
    root.addEventListener("tap", l);
    leaf.addEventListener("tap", l);
    leaf.dispatchEventWith("tap", true);
    // Mid lies on the path too but has no listener, hence two entries and not three.
    EXPECT_EQ(targets, (std::vector<EventDispatcher*>{&leaf, &root}));
}

TEST_F(TreeTest, StopPropagationFinishesTheNodeStopImmediateDoesNot) {
    // The stop takes effect after mid's remaining listeners: "2" still runs, root does not.
    mid.addEventListener("tap", listener([&](Event& e) {
                             seen.push_back("mid:1");
                             e.stopPropagation();
                         }));
    mid.addEventListener("tap", record(mid, "2"));
    root.addEventListener("tap", record(root));
    leaf.dispatchEventWith("tap", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"mid:1", "mid:bubble:2"}));

    seen.clear();
    // A node without a parent is the whole path, so what is missing from the list was cut off
    // within that one node.
    Node a{"a"};
    a.addEventListener("x", listener([&](Event& e) {
                           seen.push_back("a:1");
                           e.stopImmediatePropagation();
                       }));
    a.addEventListener("x", record(a, "2"));
    a.dispatchEventWith("x");
    EXPECT_EQ(seen, std::vector<std::string>{"a:1"});
}

TEST_F(TreeTest, StopInCaptureKeepsTheTargetFromHearing) {
    // Root captures before leaf is reached, so a stop here ends the delivery ahead of the target
    // phase.
    root.addEventListener("tap", listener([](Event& e) { e.stopPropagation(); }), true);
    leaf.addEventListener("tap", record(leaf));
    leaf.dispatchEventWith("tap", true);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TreeTest, HigherPriorityFirstThenOrderOfRegistration) {
    // Without a number the priority is 0. The five registrations sort as 5, 5, 0, 0, -1, and equal
    // ones keep the order in which they were added: p5 before p5b, p0a before p0b.
    root.addEventListener("e", record(root, "p0a"));
    root.addEventListener("e", record(root, "p5"), false, 5);
    root.addEventListener("e", record(root, "p0b"));
    root.addEventListener("e", record(root, "m1"), false, -1);
    root.addEventListener("e", record(root, "p5b"), false, 5);
    root.dispatchEventWith("e");
    EXPECT_EQ(seen, (std::vector<std::string>{"root:target:p5", "root:target:p5b", "root:target:p0a", "root:target:p0b",
                                              "root:target:m1"}));
}

TEST_F(TreeTest, AddingTheSameListenerTwiceKeepsOneRegistrationPerPhase) {
    Listener l = record(root);
    root.addEventListener("e", l);
    root.addEventListener("e", l);
    root.addEventListener("e", l, true);  // the capture registration is a different one
    EXPECT_EQ(root.listenerCount("e"), 2u);
    root.dispatchEventWith("e");
    // Root is the target here, so the capture registration is counted above but not called.
    EXPECT_EQ(seen.size(), 1u);
    // Removal has to name the same phase as the registration. This call takes off the plain one
    // and leaves the capture one, so the count falls from 2 to 1.
    root.removeEventListener("e", l);
    EXPECT_EQ(root.listenerCount("e"), 1u);
    root.removeEventListener("e", l, true);
    EXPECT_FALSE(root.hasEventListener("e"));
}

// A delivery works with the listeners registered when it reached the node; changes made by a
// listener show from the next dispatch on.
TEST_F(TreeTest, ListenersAddedDuringDeliveryWaitRemovedOnesStillHear) {
    Listener late = record(root, "late");
    Listener second = record(root, "second");
    root.addEventListener("e", listener([&](Event&) {
                              seen.push_back("first");
                              root.addEventListener("e", late);
                              root.removeEventListener("e", second);
                          }));
    root.addEventListener("e", second);
    root.dispatchEventWith("e");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "root:target:second"}));
    seen.clear();
    // The first listener repeats both changes in this round. Adding "late" again keeps its one
    // registration, and "second" is already gone, so "late" is heard once.
    root.dispatchEventWith("e");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "root:target:late"}));
}

TEST_F(TreeTest, WeakRegistrationsDieWithTheirListener) {
    int calls = 0;
    {
        Listener temp = listener([&] { ++calls; });
        // The last argument makes the registration weak: it does not keep the listener alive, so
        // "temp" is its only holder.
        root.addEventListener("e", temp, false, 0, true);
        root.dispatchEventWith("e");
        EXPECT_EQ(calls, 1);
    }
    // The registration counts as gone as soon as the listener is destroyed, without waiting for
    // another dispatch.
    EXPECT_FALSE(root.hasEventListener("e"));
    root.dispatchEventWith("e");
    EXPECT_EQ(calls, 1);
    // A strong registration keeps a listener nobody else holds.
    root.addEventListener("s", listener([&] { ++calls; }));
    root.dispatchEventWith("s");
    EXPECT_EQ(calls, 2);
}

TEST_F(TreeTest, OnceListenerHearsOnlyTheFirstEventAlsoWithCapture) {
    int calls = 0;
    Listener l = listener([&] { ++calls; });
    // The same listener is registered on two nodes, and each registration is used up by itself.
    // The event does not bubble, yet it passes root while capturing, so the first dispatch uses up
    // both.
    leaf.addOnceListener("e", l);
    root.addOnceListener("e", l, true);
    leaf.dispatchEventWith("e");
    leaf.dispatchEventWith("e");
    EXPECT_EQ(calls, 2);  // once on the leaf, once in root's capture phase
    EXPECT_FALSE(leaf.hasEventListener("e"));
    EXPECT_FALSE(root.hasEventListener("e"));
}

TEST_F(TreeTest, OnceListenerThatThrowsLeavesNothingRegistered) {
    root.addOnceListener("e", listener([] { throw std::runtime_error("boom"); }));
    // The exception travels through the dispatch to the caller, and the registration is gone all
    // the same.
    EXPECT_THROW(root.dispatchEventWith("e"), std::runtime_error);
    EXPECT_FALSE(root.hasEventListener("e"));
}

TEST_F(TreeTest, ListenersTakeNoArgumentTheEventOrTheEventAndData) {
    int none = 0;
    std::string type, data;
    root.addEventListener("e", listener([&] { ++none; }));
    root.addEventListener("e", listener([&](Event& e) { type = e.type(); }));
    root.addEventListener("e", listener([&](Event&, const Json& d) { data = d.dump(); }));
    // The braces build the object {"k":1}, which arrives as the second argument of the listener
    // that asks for it.
    root.dispatchEventWith("e", false, {{"k", 1}});
    EXPECT_EQ(none, 1);
    EXPECT_EQ(type, "e");
    EXPECT_EQ(data, "{\"k\":1}");
}

TEST_F(TreeTest, PreventDefaultOnlyForCancelableEvents) {
    root.addEventListener("e", listener([](Event& e) { e.preventDefault(); }));
    Event plain("e");
    // True means that nobody prevented the default. For an event not made cancelable,
    // preventDefault() has no effect.
    EXPECT_TRUE(root.dispatchEvent(plain));
    // The arguments after the type are bubbling, data and cancelable, so null data has to be
    // passed to reach the last one.
    Event cancelable("e", false, nullptr, true);
    EXPECT_FALSE(root.dispatchEvent(cancelable));
}

TEST_F(TreeTest, WillTriggerLooksAlongThePath) {
    root.addEventListener("e", record(root));
    // The listener sits on root, two steps up. willTrigger follows the parents, while
    // hasEventListener looks at the node itself.
    EXPECT_TRUE(leaf.willTrigger("e"));
    EXPECT_FALSE(leaf.hasEventListener("e"));
    EXPECT_FALSE(leaf.willTrigger("other"));
}

TEST_F(TreeTest, AnEventCanBeDispatchedAgain) {
    root.addEventListener("e", listener([](Event& e) { e.stopImmediatePropagation(); }));
    root.addEventListener("e", record(root));
    leaf.addEventListener("e", record(leaf));
    Event e("e", true);
    leaf.dispatchEvent(e);
    leaf.dispatchEvent(e);  // the stop of the first delivery does not carry over
    // Root's first listener stops each delivery before root's recorder, so only leaf's entries
    // appear, one for each dispatch.
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf:target", "leaf:target"}));
}

}  // namespace
