/*
 * Learns at run time which hooks of a component type do nothing, and passes a component's requests
 * on to its world. A default hook that runs sets its bit in the instance and in a process-wide
 * table keyed by dynamic type, from which the handles functions and knownDefaults() answer. The
 * run functions call the private hooks through the world's guard. Sequences, delayed calls and
 * spawning are forwarded to the world, so they need an attached component. Named operations sit in
 * a side table keyed by the component's address, and the destructor erases that entry.
 */
#include "engine/core/component.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/core/recent_by_type.h"
#include "engine/core/world.h"

namespace iw {

namespace {
using enum Component::DefaultHook;
struct HookKnowledge {
    std::unordered_map<std::type_index, unsigned char> defaults;   // default hooks seen, per type
    // Starts above the 0 of a blank Answer, so a blank one can never pass for current.
    unsigned long long epoch = 1;
    // The last answers, each good for the epoch it was read in: anything learnt since moves it on.
    struct Answer {
        unsigned long long epoch = 0;
        unsigned char bits = 0;
    };
    RecentByType<Answer> recent;
};
HookKnowledge& knowledge() {
    static HookKnowledge k;
    return k;
}
// A remembered answer counts only if it was read in the current epoch; otherwise the map is asked
// and the answer remembered anew. A type with no entry gives 0, so all its hooks are taken to be
// overridden.
unsigned char defaultsOf(const Component& c) {
    HookKnowledge& k = knowledge();
    const std::type_info& type = typeid(c);
    if (const HookKnowledge::Answer* known = k.recent.find(type); known && known->epoch == k.epoch) return known->bits;
    auto it = k.defaults.find(type);
    return k.recent.remember(type, {k.epoch, it == k.defaults.end() ? static_cast<unsigned char>(0) : it->second}).bits;
}
// The epoch moves only when a bit is new for the type. For a fresh type, kContact then
// kCollisionBegin take bits 0 to 1 to 3 and the epoch up by two; a second instance reporting the
// same hooks changes neither.
void noteDefault(const Component& c, unsigned char hook) {
    unsigned char& bits = knowledge().defaults[typeid(c)];
    if ((bits & hook) == 0) {
        bits |= hook;
        ++knowledge().epoch;
    }
}
// A tick hook left as the default is so for every instance of the type: the type registry learns it
// (without moving the epoch, which is about contacts), so later instances skip that tick list.
void noteDefaultTick(const Component& c, unsigned char hook) {
    if (defaultsOf(c) & hook) return;
    HookKnowledge& k = knowledge();
    k.defaults[typeid(c)] |= hook;
    // The epoch stays put, so the answer remembered by the test above would still look current and
    // hide the new bit; it has to be dropped by hand.
    k.recent.forget(typeid(c));
}
}  // namespace

// Each instance tells the type registry once; later calls cost one flag test.
void Component::onContact(Entity&) {
    if (!(seenDefaults & kContact)) seenDefaults |= kContact, noteDefault(*this, kContact);
}
void Component::onCollisionBegin(Entity&) {
    if (!(seenDefaults & kCollisionBegin)) seenDefaults |= kCollisionBegin, noteDefault(*this, kCollisionBegin);
}
void Component::onCollisionEnd(Entity&) {
    if (!(seenDefaults & kCollisionEnd)) seenDefaults |= kCollisionEnd, noteDefault(*this, kCollisionEnd);
}
// These need no flag test of their own, since noteDefaultTick() returns early once the type's bit
// is set.
void Component::physicsTick() { seenDefaults |= kPhysicsTick, noteDefaultTick(*this, kPhysicsTick); }
void Component::frameTick() { seenDefaults |= kFrameTick, noteDefaultTick(*this, kFrameTick); }
void Component::lateTick() { seenDefaults |= kLateTick, noteDefaultTick(*this, kLateTick); }
unsigned char Component::knownDefaults() const { return defaultsOf(*this); }

bool Component::handlesContacts() const { return ((seenDefaults | defaultsOf(*this)) & kContact) == 0; }
// False only when both the begin and the end hook are known defaults. With just kCollisionBegin
// seen, 2 is not 6 and the type still counts as reacting; with both seen, the bits match and it
// does not.
bool Component::handlesCollisions() const {
    constexpr unsigned char both = kCollisionBegin | kCollisionEnd;
    return ((seenDefaults | defaultsOf(*this)) & both) != both;
}
// A result kept from handlesContacts() or handlesCollisions() holds for as long as this number
// stays the same.
unsigned long long Component::contactKnowledge() { return knowledge().epoch; }

void Component::setEnabled(bool on) {
    if (on == isEnabled) return;
    isEnabled = on;
    // The flag is already changed here, so isLive() gives the new answer during the refresh. On a
    // removed entity only the flag changes.
    if (!owner->removed()) world().refreshLive(*this);
}

std::unordered_map<const Component*, std::unique_ptr<Component::Extras>>& Component::extrasTable() {
    // Never deleted, so a component destroyed during program exit can still erase its entry.
    static auto* table = new std::unordered_map<const Component*, std::unique_ptr<Extras>>();
    return *table;
}

Component::~Component() {
    if (hasExtras) extrasTable().erase(this);
}

Component::Extras* Component::extras() const {
    if (!hasExtras) return nullptr;
    return extrasTable().at(this).get();
}

// The Extras block is allocated on its own, so the returned reference stays good when the table
// grows. It ends with the component.
Component::Extras& Component::ensureExtras() {
    if (!hasExtras) {
        extrasTable()[this] = std::make_unique<Extras>();
        // Set only after the entry exists, because extras() looks it up with at(), which throws on
        // a missing key.
        hasExtras = true;
    }
    return *extrasTable().at(this);
}

void Component::start(Sequence sequence) { world().startSequence(*this, std::move(sequence)); }
void Component::stopAllSequences() { world().stopSequences(*this); }

// Names are unique within a component: defining one again replaces its operation in place.
void Component::defineOperation(std::string name, std::function<void()> operation) {
    auto& operations = ensureExtras().operations;
    for (auto& [n, op] : operations)
        if (n == name) {
            op = std::move(operation);
            return;
        }
    operations.emplace_back(std::move(name), std::move(operation));
}

void Component::invoke(std::string_view name, float delay) { world().schedule(*this, name, delay, 0, false); }
void Component::invokeRepeating(std::string_view name, float firstDelay, float period) {
    world().schedule(*this, name, firstDelay, period, true);
}
void Component::cancelInvoke(std::string_view name) { world().cancelScheduled(*this, name, false); }
void Component::cancelInvoke() { world().cancelScheduled(*this, {}, true); }
bool Component::isInvoking(std::string_view name) const { return world().isScheduled(*this, name); }

// True means the name was found and its operation handed to the guard, not that the operation
// succeeded. An unknown name logs an error and gives false.
bool Component::callOperation(std::string_view name) {
    if (Extras* more = extras())
        for (auto& [n, op] : more->operations)
            if (n == name) {
                world().guard(*this, n.c_str(), op);
                return true;
            }
    world().log().error(typeName() + " has no operation named " + std::string(name));
    return false;
}

Entity& Component::spawn(const Template& templ, glm::vec3 position, glm::quat rotation) {
    return world().spawn(templ, position, rotation);
}
void Component::destroy(Entity& target, float delay) { world().destroy(target, delay); }
float Component::deltaTime() const { return world().deltaTime(); }
float Component::fixedDeltaTime() const { return world().fixedDeltaTime(); }
double Component::gameTime() const { return world().time(); }
Random& Component::random() const { return world().random(); }
Log& Component::log() const { return world().log(); }
Entity* Component::findTagged(std::string_view tag) const { return world().findTagged(tag); }

const std::shared_ptr<Lifetime>& Component::detachedLifetime() {
    static const std::shared_ptr<Lifetime> always = std::make_shared<Lifetime>();
    return always;
}

std::string Component::typeName() const {
    // The bare class name reads best in a log line; namespaces say nothing to a scene author.
    std::string full = demangle(typeid(*this).name());
    const std::size_t templateArgs = full.find('<');
    // Searching back from the first '<' skips any "::" inside template arguments:
    // "iw::Foo<iw::Bar>" is cut at 2 and gives "Foo<iw::Bar>". Without a '<' the whole name is
    // searched.
    const std::size_t cut = full.rfind("::", templateArgs);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

void Component::runCreate() { world().guard(*this, "creation hook", [this] { onCreate(); }); }
void Component::runEnable() { world().guard(*this, "enable hook", [this] { onEnable(); }); }
void Component::runDisable() { world().guard(*this, "disable hook", [this] { onDisable(); }); }
void Component::runStart() { world().guard(*this, "start hook", [this] { onStart(); }); }
void Component::runContact(Entity& other) { world().guard(*this, "contact", [&] { onContact(other); }); }
void Component::runCollisionBegin(Entity& other) {
    world().guard(*this, "collision begin", [&] { onCollisionBegin(other); });
}
void Component::runCollisionEnd(Entity& other) {
    world().guard(*this, "collision end", [&] { onCollisionEnd(other); });
}
void Component::runRemove() { world().guard(*this, "removal hook", [this] { onRemove(); }); }

}  // namespace iw
