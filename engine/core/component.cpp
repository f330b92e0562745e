#include "engine/core/component.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/core/world.h"

namespace iw {

namespace {
enum DefaultHook : unsigned char {
    kContact = 1, kCollisionBegin = 2, kCollisionEnd = 4, kPhysicsTick = 8, kFrameTick = 16, kLateTick = 32
};
struct HookKnowledge {
    std::unordered_map<std::type_index, unsigned char> defaults;   // default hooks seen, per type
    unsigned long long epoch = 1;
};
HookKnowledge& knowledge() {
    static HookKnowledge k;
    return k;
}
unsigned char defaultsOf(const Component& c) {
    auto& d = knowledge().defaults;
    auto it = d.find(typeid(c));
    return it == d.end() ? 0 : it->second;
}
void noteDefault(const Component& c, unsigned char hook) {
    unsigned char& bits = knowledge().defaults[typeid(c)];
    if ((bits & hook) == 0) {
        bits |= hook;
        ++knowledge().epoch;
    }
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
void Component::physicsTick() { seenDefaults |= kPhysicsTick; }
void Component::frameTick() { seenDefaults |= kFrameTick; }
void Component::lateTick() { seenDefaults |= kLateTick; }

bool Component::handlesContacts() const { return ((seenDefaults | defaultsOf(*this)) & kContact) == 0; }
bool Component::handlesCollisions() const {
    constexpr unsigned char both = kCollisionBegin | kCollisionEnd;
    return ((seenDefaults | defaultsOf(*this)) & both) != both;
}
unsigned long long Component::contactKnowledge() { return knowledge().epoch; }

void Component::setEnabled(bool on) {
    if (on == isEnabled) return;
    isEnabled = on;
    if (!owner->removed()) world().refreshLive(*this);
}

void Component::start(Sequence sequence) { world().startSequence(*this, std::move(sequence)); }
void Component::stopAllSequences() { world().stopSequences(*this); }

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

bool Component::callOperation(std::string_view name) {
    if (extras)
        for (auto& [n, op] : extras->operations)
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

std::string Component::typeName() const {
    // The bare class name reads best in a log line; namespaces say nothing to a scene author.
    std::string full = demangle(typeid(*this).name());
    const std::size_t templateArgs = full.find('<');
    const std::size_t cut = full.rfind("::", templateArgs);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

void Component::runCreate() { world().guard(*this, "creation hook", [this] { onCreate(); }); }
void Component::runEnable() { world().guard(*this, "enable hook", [this] { onEnable(); }); }
void Component::runDisable() { world().guard(*this, "disable hook", [this] { onDisable(); }); }
void Component::runStart() { world().guard(*this, "start hook", [this] { onStart(); }); }
void Component::runPhysicsTick() { world().guard(*this, "physics tick", [this] { physicsTick(); }); }
void Component::runFrameTick() { world().guard(*this, "frame tick", [this] { frameTick(); }); }
void Component::runLateTick() { world().guard(*this, "late tick", [this] { lateTick(); }); }
void Component::runContact(Entity& other) { world().guard(*this, "contact", [&] { onContact(other); }); }
void Component::runCollisionBegin(Entity& other) {
    world().guard(*this, "collision begin", [&] { onCollisionBegin(other); });
}
void Component::runCollisionEnd(Entity& other) {
    world().guard(*this, "collision end", [&] { onCollisionEnd(other); });
}
void Component::runRemove() { world().guard(*this, "removal hook", [this] { onRemove(); }); }

}  // namespace iw
