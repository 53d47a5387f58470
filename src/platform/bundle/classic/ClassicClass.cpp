/*
 * Builds display objects from bundle definitions or from a factory. create() opens an object
 * budget and enters build(), which makes the children; a child that is an instance looks up its
 * class in the domain and enters build() again one level deeper. Sprites and buttons are complete
 * when they are returned, but a clip goes on working afterwards: its frame actions and frame
 * builder are closures that call back into the class as the timeline moves. Those closures keep
 * the class, and through it the bundle, alive.
 */
#include "platform/bundle/classic/ClassicClass.h"

#include <vector>

#include "platform/Diagnostics.h"
#include "platform/bundle/classic/ClassDomain.h"
#include "platform/bundle/classic/UncaughtErrorEvent.h"
#include "platform/display/Bitmap.h"
#include "platform/display/EllipseShape.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"

namespace zentrove::platform::classic {

using namespace display;

namespace {
// Classes that hold themselves (directly or through others) end here.
constexpr int MAX_NESTING = 16;
// At most this many objects come of one instantiation (or one frame's new
// children), however the classes nest: a bundle cannot make the client build
// without end.
constexpr int MAX_OBJECTS = 20000;

// The objects still allowed to the outermost instantiation running now.
thread_local int budget = 0;
// Counts the budget scopes open on this thread. Only the outermost one resets the budget, so
// nested builds draw on the same allowance.
thread_local int scopes = 0;
// Limits the notice about a spent budget to one per outermost scope, however many children are
// then left out.
thread_local bool exhausted = false;

// The first scope sets the count to 20000. A scope opened inside it, say by a clip building a
// frame during create(), finds "scopes" at 1 and goes on with what is left.
struct BudgetScope {
    BudgetScope() {
        if (scopes++ == 0) {
            budget = MAX_OBJECTS;
            exhausted = false;
        }
    }
    ~BudgetScope() { --scopes; }
    // A copy would lower the count on destruction without having raised it.
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;
};

void place(DisplayObject& o, const Placement& p) {
    o.setX(p.x);
    o.setY(p.y);
    o.setScaleX(p.scaleX);
    o.setScaleY(p.scaleY);
    o.setRotation(p.rotation);
    o.setAlpha(p.alpha);
}

// A missing child and a child that is no clip both come out as null, so callers need one test. The
// pointer owns nothing.
TimelineClip* clipOf(const DisplayObjectPtr& o) { return dynamic_cast<TimelineClip*>(o.get()); }
}  // namespace

// An index outside the bundle leaves the linkage empty, and build() then returns null. The domain
// and the error dispatcher are held weakly, so a class keeps neither alive.
ClassicClass::ClassicClass(std::shared_ptr<const ClassicBundle> bundle, size_t index, std::weak_ptr<ClassDomain> domain,
                           std::weak_ptr<EventDispatcher> errors)
    : _bundle(std::move(bundle)), _index(index), _domain(std::move(domain)), _errors(std::move(errors)) {
    if (_bundle && _index < _bundle->classes().size()) _linkage = _bundle->classes()[_index].linkage;
}

ClassicClass::ClassicClass(std::string linkage, Factory factory)
    : _linkage(std::move(linkage)), _factory(std::move(factory)) {}

const ClassDef* ClassicClass::definition() const {
    if (!_bundle || _index >= _bundle->classes().size()) return nullptr;
    return &_bundle->classes()[_index];
}

DisplayObjectPtr ClassicClass::create() const {
    BudgetScope scope;
    return build(0);
}

// Listeners hear of the error first and can silence the notice by preventing the default. With the
// dispatcher gone, the notice is always written.
void ClassicClass::report(const std::string& what) const {
    if (auto errors = _errors.lock()) {
        UncaughtErrorEvent e(what);
        errors->dispatchEvent(e);
        if (!e.isDefaultPrevented()) notice("uncaught error in " + _linkage + ": " + what);
    } else {
        notice("uncaught error in " + _linkage + ": " + what);
    }
}

// Needs an open BudgetScope and a class that has a bundle. Null means the budget is spent, the
// class is unknown or its build gave nothing; callers skip such a child. The result is named but
// not yet placed.
DisplayObjectPtr ClassicClass::makeChild(const ChildDef& c, int depth) const {
    if (budget <= 0) {
        if (!exhausted)
            notice("classic class " + _linkage + ": too many objects in one instance; the rest is left out");
        exhausted = true;
        return nullptr;
    }
    --budget;
    DisplayObjectPtr out;
    switch (c.kind) {
        case ChildDef::Kind::Image: {
            auto data = _bundle->picture(c.picture);
            // A picture that fails to decode still gets a Bitmap, without data, so the child keeps
            // its name and its place in the stacking order.
            if (!data)
                notice("classic bundle " + _bundle->name() + ": picture " + std::to_string(c.picture) +
                       " does not decode");
            out = std::make_shared<Bitmap>(std::move(data));
            break;
        }
        case ChildDef::Kind::Shape:
            if (c.ellipse) {
                out = std::make_shared<EllipseShape>(c.width, c.height, c.color, c.fillAlpha);
            } else {
                auto s = std::make_shared<Shape>();
                s->graphics().beginFill(c.color, c.fillAlpha);
                s->graphics().drawRect(0, 0, c.width, c.height);
                s->graphics().endFill();
                out = s;
            }
            break;
        case ChildDef::Kind::Text: {
            auto t = std::make_shared<TextField>();
            if (!c.font.empty()) t->setFont(c.font);
            t->setSize(c.size);
            t->setTextColor(c.color);
            t->setAlign(c.align);
            t->setBold(c.bold);
            t->setType(c.type);
            t->setWordWrap(c.wordWrap || c.multiline);
            t->setWidth(c.width);
            t->setHeight(c.height);
            t->setText(c.text);
            out = t;
            break;
        }
        case ChildDef::Kind::Instance: {
            // The class is looked up at each instantiation, not when the bundle is read, so it may
            // be defined later or come from another bundle.
            auto domain = _domain.lock();
            auto cls = domain ? domain->getDefinition(c.className) : nullptr;
            if (!cls) {
                notice("classic class " + _linkage + ": child \"" + c.name + "\" is of the unknown class " +
                       c.className);
                return nullptr;
            }
            out = cls->build(depth + 1);
            break;
        }
    }
    if (out) out->setName(c.name);
    return out;
}

DisplayObjectPtr ClassicClass::build(int depth) const {
    // A factory class has no definition, so this must come before the checks below. The depth
    // isn't passed on to the factory.
    if (_factory) return _factory();
    const ClassDef* def = definition();
    if (!def) return nullptr;
    // The outermost object has depth 0. A class that holds itself is built at depths 0 to 15 and
    // refused at 16, which makes 16 levels.
    if (depth >= MAX_NESTING) {
        notice("classic class " + _linkage + ": nested too deep (a class that holds itself?)");
        return nullptr;
    }
    switch (def->kind) {
        case ClassDef::Kind::Sprite: {
            auto s = std::make_shared<Sprite>();
            for (const auto& c : def->children) {
                const Placement* p = c.at(1);
                if (!p) continue;
                if (auto child = makeChild(c, depth)) {
                    place(*child, *p);
                    s->addChild(child);
                }
            }
            return s;
        }
        case ClassDef::Kind::Button: {
            auto b = std::make_shared<SimpleButton>();
            // Each state gets its own copies of its children: one placed on frames 1 to 3 is made
            // three times and costs the budget three objects. A frame without children leaves its
            // state null.
            DisplayObjectPtr states[4];
            for (int frame = 1; frame <= 4; ++frame) {
                auto s = std::make_shared<Sprite>();
                for (const auto& c : def->children) {
                    const Placement* p = c.at(frame);
                    if (!p) continue;
                    if (auto child = makeChild(c, depth)) {
                        place(*child, *p);
                        s->addChild(child);
                    }
                }
                if (s->numChildren() > 0) states[frame - 1] = s;
            }
            b->setUpState(states[0]);
            b->setOverState(states[1]);
            b->setDownState(states[2]);
            b->setHitTestState(states[3]);
            return b;
        }
        case ClassDef::Kind::Clip: break;
    }

    // Clips call back into their class while they live: hold it.
    std::shared_ptr<const ClassicClass> self = weak_from_this().lock();
    // An instance that no shared_ptr owns can't be held, so a copy stands in for it. The copy
    // shares the bundle, and "def" stays valid.
    if (!self) self = std::make_shared<ClassicClass>(*this);
    auto clip = std::make_shared<MovieClip>(def->frames);
    for (const auto& [frame, label] : def->labels) clip->addFrameLabel(frame, label);
    // The clip stores these closures, so holding it by shared_ptr inside them would form a cycle
    // and it would never be freed.
    MovieClip* raw = clip.get();
    for (const auto& [frame, action] : def->actions) {
        const Action a = action;
        clip->addFrameAction(frame, [self, raw, a] {
            // Whatever the action or an event listener throws is reported here and doesn't travel
            // on into the timeline.
            try {
                // Handled apart because its target may be any display object, while the actions
                // below need a clip.
                if (a.type == Action::Type::Input) {
                    // Taps reach the object and everything in it, or pass through it.
                    DisplayObject* node = raw;
                    if (!a.target.empty()) node = raw->getChildByName(a.target).get();
                    if (!node) {
                        notice("classic class " + self->_linkage + ": no child named \"" + a.target + "\" at frame " +
                               std::to_string(raw->currentFrame()));
                        return;
                    }
                    node->setMouseEnabled(a.on);
                    if (auto* box = dynamic_cast<DisplayObjectContainer*>(node)) box->setMouseChildren(a.on);
                    return;
                }
                TimelineClip* target = raw;
                if (!a.target.empty()) {
                    target = clipOf(raw->getChildByName(a.target));
                    if (!target) {
                        notice("classic class " + self->_linkage + ": no child clip named \"" + a.target +
                               "\" at frame " + std::to_string(raw->currentFrame()));
                        return;
                    }
                }
                switch (a.type) {
                    case Action::Type::Stop: target->stop(); break;
                    case Action::Type::Play: target->play(); break;
                    case Action::Type::GotoAndStop:
                        // The reader stores either a frame of 1 or more or a label that isn't
                        // empty, so an empty label means the frame applies.
                        a.label.empty() ? target->gotoAndStop(a.frame) : target->gotoAndStop(a.label);
                        break;
                    case Action::Type::GotoAndPlay:
                        a.label.empty() ? target->gotoAndPlay(a.frame) : target->gotoAndPlay(a.label);
                        break;
                    case Action::Type::Event: raw->dispatchEventWith(a.event, a.bubbles); break;
                    case Action::Type::Input: break;
                }
            } catch (const std::exception& e) {
                self->report(e.what());
            } catch (...) {
                self->report("a value that is no error");
            }
        });
    }
    // The instances on the timeline, by child description; a child leaves
    // when its frames end and a new one comes when they begin again.
    auto live = std::make_shared<std::vector<DisplayObjectPtr>>(def->children.size());
    // Brings the children in line with a frame. "live" runs parallel to def->children, with null
    // for a child not on stage. "self" keeps the bundle, and so "def", alive. The depth of the
    // first build is kept, so children that appear on later frames still count toward the nesting
    // limit.
    clip->setFrameBuilder([self, def, live, depth](MovieClip& mc, int frame, int previous) {
        BudgetScope scope;
        auto& instances = *live;
        for (size_t i = 0; i < def->children.size(); ++i) {
            const ChildDef& c = def->children[i];
            const Placement* p = c.at(frame);
            auto& inst = instances[i];
            // Such an object is only forgotten, not disposed, since code may still use it. If the
            // child has a placement on this frame, a new one is made below.
            if (inst && inst->parent() != &mc) inst = nullptr;  // taken away by code
            if (!p) {
                if (inst) {
                    mc.removeChild(inst);
                    inst->dispose();
                    inst = nullptr;
                }
                continue;
            }
            if (!inst) {
                inst = self->makeChild(c, depth);
                // The slot stays null, so the child is tried again on the next frame that lists
                // it.
                if (!inst) continue;
                place(*inst, *p);
                // Above the nearest timeline child below it, under what code added.
                int index = 0;
                // Say children 0 and 2 are on stage at indexes 0 and 1, and code added an object
                // at 2. When child 1 begins, the search finds child 0 and inserts at 1, between
                // them. With nothing below it, a child goes to index 0.
                for (size_t k = i; k-- > 0;) {
                    if (instances[k] && instances[k]->parent() == &mc) {
                        index = mc.getChildIndex(instances[k].get()) + 1;
                        break;
                    }
                }
                mc.addChildAt(inst, index);
            } else {
                // An unchanged placement isn't applied again, so a position set by code lasts
                // until the timeline itself moves the child. If frames 5 and 6 both say x = 10 and
                // code set 50, it stays 50 on 6.
                const Placement* before = previous > 0 ? c.at(previous) : nullptr;
                if (!before || !(*before == *p)) place(*inst, *p);
            }
        }
    });
    // Comes last, so that the labels, actions and frame builder are in place before the timeline
    // runs.
    clip->start();
    return clip;
}

}  // namespace zentrove::platform::classic
