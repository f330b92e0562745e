#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace iw {

namespace {
// Sums of frame times drift by a few ulps; a wait due within this much of the clock is due.
constexpr double kClockSlack = 1e-7;
// How far ahead a tick walk asks for the components it will call.
constexpr std::size_t kTickLookAhead = 8;
// The heap order of delayed removals: the earliest due on top.
constexpr auto laterDue = [](const auto& a, const auto& b) { return a.due > b.due; };
// Per tick list (physics, frame, late), the bit a component's default hook for it sets.
constexpr unsigned char kDefaultTickBit[] = {Component::kPhysicsTick, Component::kFrameTick, Component::kLateTick};
// Gives a list's grown memory back to where it came from, unless that place has a list again.
template <class T>
void keepMemory(std::vector<T>& home, std::vector<T>& used) {
    if (home.empty() && home.capacity() < used.capacity()) {
        used.clear();
        home.swap(used);
    }
}
}  // namespace

World::World(WorldOptions options)
    : saved(std::make_unique<SavedStore>(SavedStore::inMemory())), rng(options.seed) {
    logger.setEcho(options.echoLog);
}

World::~World() {
    clearScene();
    services.clear();
}

// ---------------------------------------------------------------- the frame

void World::step(float elapsed) {
    if (sceneSwitchPending) {   // asked for by a click between frames
        sceneSwitchPending = false;
        switchScene(pendingScene);
    }
    ++frame;
    inFrame = true;

    // 1. clocks
    realFrameTime = std::clamp(elapsed, 0.0f, kMaxFrameTime);
    frameTime = realFrameTime * scale;
    clock += frameTime;
    // 2. input
    keys.sample();
    // 3. start hooks of components that became live before this frame
    runStarts();
    // 4. physics
    runPhysics();
    // 5. frame ticks
    tickAll(kFrameTicks, [this](Component& c) { guard(c, "frame tick", [&c] { c.frameTick(); }); });
    // 6. sequences whose waits ended, then due delayed calls
    resumeSequences(false);
    runScheduled();
    // 7. late ticks
    tickAll(kLateTicks, [this](Component& c) { guard(c, "late tick", [&c] { c.lateTick(); }); });
    // 8. render
    if (render) render(*this);
    // 9. end-of-frame waits
    resumeSequences(true);
    // 10. removal, then the services' end of frame (the saved store commits here)
    removeDestroyed();
    saved->endFrame();
    // By index: a service may provide another one from its hook, which can move the list.
    for (std::size_t i = 0; i < services.size(); ++i) services[i].second->endFrame();
    // 11. scene switch
    inFrame = false;
    if (sceneSwitchPending) {
        sceneSwitchPending = false;
        switchScene(pendingScene);
    }
}

void World::runStarts() {
    // Starts queued by these hooks wait for the next frame.
    std::vector<Component*> due;
    due.swap(pendingStarts);
    for (Component* c : due) {
        if (c->gone) continue;   // removed since; compaction drops such entries before freeing them
        c->startQueued = false;
        if (c->started || !c->isLive()) continue;
        c->started = true;
        c->runStart();
    }
    keepMemory(pendingStarts, due);   // for the next frame's starts
}

void World::runPhysics() {
    if (frameTime <= 0.0f) return;
    accumulator += frameTime;
    while (accumulator >= double(kFixedStep) - kClockSlack) {
        accumulator -= kFixedStep;
        inPhysics = true;
        tickAll(kPhysicsTicks, [this](Component& c) { guard(c, "physics tick", [&c] { c.physicsTick(); }); });
        if (physics) physics->step(kFixedStep);
        inPhysics = false;
    }
    if (accumulator < 0) accumulator = 0;
}

template <class Hook>
void World::tickAll(TickList which, Hook hook) {
    const unsigned char defaultBit = kDefaultTickBit[which];
    // Components added during the loop are not started yet, so the bound is the size at entry.
    std::vector<Component*>& list = tickers[which];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Components are scattered over their pools, and so are their transforms, which most ticks read:
        // ask for a component some places on, and for the transform of one half as far on, whose
        // line has arrived by now.
        if (i + 2 * kTickLookAhead < n) __builtin_prefetch(list[i + 2 * kTickLookAhead]);
        if (i + kTickLookAhead < n)
            if (const Component* soon = list[i + kTickLookAhead]) __builtin_prefetch(soon->pose);
        Component* c = list[i];
        if (!c || !c->started || !c->live) continue;
        hook(*c);
        if (c->seenDefaults & defaultBit) {
            list[i] = nullptr;   // its hook does nothing: no need to call it again
            c->tickAt[which] = Component::kNotTicked;
            needsCompaction = true;
        }
    }
}

// ---------------------------------------------------------------- entities and hooks

Entity& World::createEntity(std::string name, Entity* parent) {
    entities.push_back(std::make_unique<Entity>(*this, std::move(name), nextSerial++));
    Entity& e = *entities.back();
    if (parent) {
        e.parentEntity = parent;
        e.transform.setParentPose(&parent->transform);
        parent->kids.push_back(&e);
    }
    e.refreshActiveInTree();
    tagBucket(e.entityTag).push_back(&e);
    if (buildDepth > 0) {
        e.pendingCreation = true;
        building.push_back(&e);
    }
    return e;
}

Entity& World::spawn(const Template& templ, glm::vec3 position, glm::quat rotation, Entity* parent) {
    BuildScope scope(*this);
    Entity& root = createEntity(templ.name, parent);
    root.transform.setPositionAndRotation(position, rotation);
    if (templ.build) templ.build(root);
    return root;
}

void World::beginBuild() { ++buildDepth; }

void World::endBuild() {
    if (--buildDepth > 0) return;
    std::vector<Entity*> batch;
    batch.swap(building);
    activate(batch);
    keepMemory(building, batch);   // for the next build, unless a build inside the hooks made a list
}

void World::collectParts(Entity& e, std::vector<Component*>& order) {
    for (auto& part : e.parts) order.push_back(part.get());
    for (Entity* kid : e.kids)
        if (kid->pendingCreation) collectParts(*kid, order);
}

void World::activate(const std::vector<Entity*>& batch) {
    // Parents before children, in order; then per component, creation followed by enable.
    // The list's memory is kept for the next activation; hooks below may activate again, and then take
    // a fresh one.
    std::vector<Component*> order;
    order.swap(activationScratch);
    order.clear();
    for (Entity* e : batch)
        if (!e->removed() && !(e->parentEntity && e->parentEntity->pendingCreation)) collectParts(*e, order);
    for (Entity* e : batch) e->pendingCreation = false;
    // Usually already in order (one entity, components added one after another).
    auto earlier = [](Component* a, Component* b) { return a->creationOrder() < b->creationOrder(); };
    if (!std::is_sorted(order.begin(), order.end(), earlier)) std::stable_sort(order.begin(), order.end(), earlier);
    // Hooks run from here may destroy entities, but removal waits for the frame's end (or for no hook
    // to be running), and memory is freed later still: the flag answers what a handle would.
    for (Component* c : order)
        if (!c->gone) refreshLive(*c);
    keepMemory(activationScratch, order);
}

void World::attached(Component& c) {
    // A tick hook its type is known to leave as the default is never called: no place in that list.
    const unsigned char known = c.knownDefaults();
    for (int k = 0; k < kTickLists; ++k) {
        if (known & kDefaultTickBit[k]) continue;
        c.tickAt[k] = std::uint32_t(tickers[k].size());
        tickers[k].push_back(&c);
    }
    TypeBucket& bucket = typeBucket(typeid(c));
    if (bucket.items.empty()) ++bucketEpoch;
    bucket.items.push_back(&c);
    // An entity still being built has no live collider whose filter could go stale.
    if (physics && !c.owner->pendingCreation) physics->componentAdded(*c.owner);
    // Inside a build the creation pass runs at its end; otherwise the component comes alive now.
    if (buildDepth == 0 || !c.owner->pendingCreation) refreshLive(c);
}

World::TypeBucket& World::typeBucket(const std::type_info& type) {
    if (TypeBucket** known = recentTypes.find(type)) return **known;
    auto it = byType.find(type);
    if (it == byType.end()) {
        it = byType.emplace(type, std::make_unique<TypeBucket>(TypeBucket{type, {}})).first;
        bucketOrder.push_back(it->second.get());
    }
    return *recentTypes.remember(type, it->second.get());
}

std::vector<Entity*>& World::tagBucket(const std::string& tag) {
    for (RecentTag& r : recentTags)
        if (r.bucket && r.tag == tag) return *r.bucket;
    std::vector<Entity*>& bucket = byTag[tag];
    recentTags[recentTagNext++ % std::size(recentTags)] = {tag, &bucket};
    return bucket;
}

void World::refreshLive(Component& c) {
    const bool now = c.isLive();
    if (now && !c.live) {
        if (!c.created) {
            c.created = true;
            c.runCreate();
            // The creation hook may have switched it off, or on through a nested enable.
            if (!c.isLive() || c.live) return;
        }
        c.live = true;
        c.runEnable();
        if (!c.started && !c.startQueued) {
            c.startQueued = true;
            pendingStarts.emplace_back(&c);
        }
    } else if (!now && c.live) {
        c.live = false;
        c.runDisable();
    }
}

void World::hierarchyChanged(Entity& root, bool wasActiveInTree) {
    root.refreshActiveInTree();
    // Nothing below changes when the root's own state did not.
    if (root.activeInTree == wasActiveInTree) return;
    std::vector<Entity*> subtree{&root};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        Entity* e = subtree[i];
        if (e != &root) e->refreshActiveInTree();
        for (Entity* kid : e->kids) subtree.push_back(kid);
    }
    // Entities still being built only change their flags; the creation pass at the build's end runs their hooks.
    std::vector<Handle<Component>> parts;
    for (Entity* e : subtree)
        if (!e->pendingCreation)
            for (auto& part : e->parts) parts.emplace_back(part.get());
    if (!root.activeInTree) {
        for (auto& h : parts)
            if (Component* c = h.get()) {
                refreshLive(*c);
                stopSequences(*c);
            }
    } else {
        std::stable_sort(parts.begin(), parts.end(), [](const Handle<Component>& a, const Handle<Component>& b) {
            return a.get()->creationOrder() < b.get()->creationOrder();
        });
        for (auto& h : parts)
            if (Component* c = h.get()) refreshLive(*c);
    }
}

void World::tagChanged(Entity& e, const std::string& oldTag) {
    // A fresh entity is usually re-tagged right after creation, so it sits at the end of its bucket.
    auto& previous = tagBucket(oldTag);
    if (auto it = std::find(previous.rbegin(), previous.rend(), &e); it != previous.rend())
        previous.erase(std::next(it).base());
    auto& bucket = tagBucket(e.entityTag);
    // Newest last, which is where a fresh entity goes: no search through the bucket's entities.
    if (bucket.empty() || bucket.back()->serial() < e.serial()) {
        bucket.push_back(&e);
        return;
    }
    auto at = std::lower_bound(bucket.begin(), bucket.end(), &e,
                               [](Entity* a, Entity* b) { return a->serial() < b->serial(); });
    bucket.insert(at, &e);
}

void World::destroy(Entity& e, float delay) {
    if (e.removed()) return;
    if (delay > 0.0f) {
        DelayedRemoval entry{clock + double(delay), delayedAsked++, Handle<Entity>(&e)};
        if (delayedRemovals.empty() || delayedRemovals.back().due <= entry.due) {
            delayedRemovals.push_back(std::move(entry));
        } else {
            delayedEarlier.push_back(std::move(entry));
            std::push_heap(delayedEarlier.begin(), delayedEarlier.end(), laterDue);
        }
        return;
    }
    if (e.markedForRemoval) return;
    e.markedForRemoval = true;
    removals.push_back(&e);
    // Between frames (a test, a tool) removal is at once, unless a hook is running: it must not lose its own entity.
    if (!inFrame && buildDepth == 0 && hookDepth == 0) removeDestroyed();
}

void World::removeDestroyed() {
    // What fell due joins the removals in the order it was asked for; a missing entity is passed by.
    const double now = clock + kClockSlack;
    std::vector<DelayedRemoval> due;
    due.swap(delayedDueScratch);
    while (!delayedRemovals.empty() && now >= delayedRemovals.front().due) {
        due.push_back(std::move(delayedRemovals.front()));
        delayedRemovals.pop_front();
    }
    while (!delayedEarlier.empty() && now >= delayedEarlier.front().due) {
        std::pop_heap(delayedEarlier.begin(), delayedEarlier.end(), laterDue);
        due.push_back(std::move(delayedEarlier.back()));
        delayedEarlier.pop_back();
    }
    // Taken by due time; those asked for with different delays may have been asked in another order.
    auto asked = [](const DelayedRemoval& a, const DelayedRemoval& b) { return a.order < b.order; };
    if (!std::is_sorted(due.begin(), due.end(), asked)) std::sort(due.begin(), due.end(), asked);
    for (DelayedRemoval& entry : due) {
        Entity* e = entry.entity.get();
        if (e && !e->markedForRemoval) {
            e->markedForRemoval = true;
            removals.push_back(e);
        }
    }
    keepMemory(delayedDueScratch, due);   // for the next frame's
    // Removal hooks may destroy more; those go in the same phase.
    while (!removals.empty()) {
        std::vector<Entity*> batch;
        batch.swap(removals);
        removeNow(std::move(batch));
    }
    if (needsCompaction) compact(false);
}

void World::removeNow(std::vector<Entity*> doomed) {
    // What is removed was mostly made long ago and is far from the cache: ask for the entities, then
    // for their parts, before walking them.
    for (Entity* e : doomed) __builtin_prefetch(e);
    std::vector<Entity*> subtree;
    for (Entity* e : doomed) {
        if (e->removed()) continue;
        std::size_t from = subtree.size();
        subtree.push_back(e);
        for (std::size_t i = from; i < subtree.size(); ++i)
            for (Entity* kid : subtree[i]->kids) subtree.push_back(kid);
    }
    // Children of a doomed parent may be listed twice; keep the first.
    std::erase_if(subtree, [](Entity* e) {
        if (e->removed() || e->inRemovalBatch) return true;
        e->inRemovalBatch = true;
        return false;
    });

    for (Entity* e : subtree)
        for (auto& part : e->parts) __builtin_prefetch(part.get());
    for (Entity* e : subtree) {
        e->markedForRemoval = true;
        for (auto& part : e->parts) {
            Component& c = *part;
            if (c.live) {
                c.live = false;
                c.runDisable();
            }
            stopSequences(c);
            cancelScheduled(c, {}, true);
            if (c.created) c.runRemove();
        }
    }
    for (Entity* e : subtree) {
        // A removal hook may have started or scheduled something on its own entity.
        for (auto& part : e->parts) {
            stopSequences(*part);
            cancelScheduled(*part, {}, true);
        }
        e->life->alive = false;
        e->gone = true;
        ++removedEntities;
        for (auto& part : e->parts) {
            part->gone = true;
            ++removedParts;
            // Out of the tick lists now, so no tick walk visits it again before compaction.
            for (int k = 0; k < kTickLists; ++k)
                if (part->tickAt[k] != Component::kNotTicked) {
                    tickers[k][part->tickAt[k]] = nullptr;
                    part->tickAt[k] = Component::kNotTicked;
                }
        }
        if (e->parentEntity && !e->parentEntity->removed()) std::erase(e->parentEntity->kids, e);
    }
    needsCompaction = true;
}

void World::compact(bool everything) {
    needsCompaction = false;
    std::erase_if(running, [](const std::unique_ptr<SequenceState>& s) { return s->ended && !s->running; });
    std::erase_if(scheduled, [](const Scheduled& s) { return s.cancelled; });
    // Removed entities stay in the lists, dead (no hooks, no lookups), until enough have gathered to pay
    // for a pass over every list; only then are they freed, so no list ever points at freed memory.
    // That is once as many are removed as are live, or once 16,384 entities and components are waiting.
    // Larger batches measured faster: the pass is paid less often, and the slots freed together come
    // back as longer runs in memory.
    const std::size_t removedCount = removedEntities + removedParts;
    if (!everything && removedEntities * 2 < entities.size() && removedCount < 16384) return;
    for (int k = 0; k < kTickLists; ++k) {
        std::vector<Component*>& list = tickers[k];
        std::erase_if(list, [](const Component* c) { return !c; });
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->tickAt[k] = std::uint32_t(i);
    }
    if (removedCount > 0) {
        // The lists hold entities and components in the order they were made, which is mostly their
        // order in memory, so reading each one's removed flag walks forward.
        for (TypeBucket* b : bucketOrder) std::erase_if(b->items, [](const Component* c) { return c->gone; });
        for (auto& [tag, bucket] : byTag) std::erase_if(bucket, [](const Entity* e) { return e->gone; });
        std::erase_if(scheduled, [](const Scheduled& s) { return !s.owner; });
        std::erase_if(pendingStarts, [](const Component* c) { return c->gone; });
        // The removed entities are moved out first and freed after, with their memory asked for a few
        // entities ahead: freeing reads every part of each, long out of the cache.
        std::vector<std::unique_ptr<Entity>> freed;
        freed.reserve(removedEntities);
        std::erase_if(entities, [&](std::unique_ptr<Entity>& e) {
            if (!e->gone) return false;
            freed.push_back(std::move(e));
            return true;
        });
        constexpr std::size_t kAhead = 4;
        for (std::size_t i = 0; i < std::min(kAhead, freed.size()); ++i) __builtin_prefetch(freed[i].get());
        for (std::size_t i = 0; i < freed.size(); ++i) {
            if (i + kAhead < freed.size()) __builtin_prefetch(freed[i + kAhead].get());
            if (i + 1 < freed.size())
                for (const auto& part : freed[i + 1]->parts) __builtin_prefetch(part.get());
            freed[i].reset();
        }
    }
    removedEntities = 0;
    removedParts = 0;
}

// ---------------------------------------------------------------- lookups

Entity* World::findTagged(std::string_view tag) const {
    auto it = byTag.find(std::string(tag));
    if (it == byTag.end()) return nullptr;
    for (Entity* e : it->second)
        if (!e->removed() && e->activeInTree) return e;
    return nullptr;
}

std::vector<Entity*> World::findAllTagged(std::string_view tag) const {
    std::vector<Entity*> out;
    auto it = byTag.find(std::string(tag));
    if (it == byTag.end()) return out;
    for (Entity* e : it->second)
        if (!e->removed() && e->activeInTree) out.push_back(e);
    return out;
}

int World::entityCount() const {
    return int(std::count_if(entities.begin(), entities.end(), [](auto& e) { return !e->removed(); }));
}

const std::vector<World::TypeBucket*>& World::bucketsFor(std::type_index type, bool (*matches)(Component*)) const {
    if (bucketsMatchingFor != bucketEpoch) {
        bucketsMatching.clear();
        bucketsMatchingFor = bucketEpoch;
    }
    auto it = bucketsMatching.find(type);
    if (it != bucketsMatching.end()) return it->second;
    std::vector<TypeBucket*> found;
    // One probe per concrete type tells whether that type derives from the asked one.
    for (TypeBucket* b : bucketOrder) {
        if (b->type == type) {
            found.push_back(b);
            continue;
        }
        for (Component* c : b->items)
            if (c) {
                if (matches(c)) found.push_back(b);
                break;
            }
    }
    // An empty bucket cannot be probed; the epoch changes when it fills again.
    return bucketsMatching.emplace(type, std::move(found)).first->second;
}

// ---------------------------------------------------------------- sequences

void World::startSequence(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return;
    if (owner.owner->removed() || !owner.owner->activeInTree) {
        // Sequences end with their entity's deactivation, so one cannot start on an inactive entity.
        logger.warning(owner.typeName() + " cannot start a timed sequence on inactive entity \"" + owner.owner->name() +
                       "\"");
        h.destroy();
        return;
    }
    auto state = std::make_unique<SequenceState>();
    state->owner = &owner;
    state->world = this;
    state->root = h;
    state->current = h;
    h.promise().state = state.get();
    SequenceState& s = *state;
    running.push_back(std::move(state));
    owner.ensureExtras().sequences.push_back(&s);
    resume(s);
}

void World::resume(SequenceState& s) {
    s.wait = SequenceState::Wait::None;
    s.until = nullptr;
    s.running = true;
    s.current.resume();
    s.running = false;
    std::exception_ptr failure = s.root.promise().failure;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            reportFailure(*s.owner, "timed sequence", e.what());
        } catch (...) {
            reportFailure(*s.owner, "timed sequence", "unknown failure");
        }
    }
    if (failure || s.root.done() || s.ended) endSequence(s);
}

void World::endSequence(SequenceState& s) {
    if (!s.ended) {
        s.ended = true;
        if (Component::Extras* more = s.owner->extras()) std::erase(more->sequences, &s);
    }
    if (s.running) return;   // destroyed once it suspends, by resume()
    if (s.root) {
        s.root.destroy();
        s.root = {};
    }
    needsCompaction = true;
}

void World::stopSequences(Component& owner) {
    Component::Extras* more = owner.extras();
    if (!more || more->sequences.empty()) return;
    std::vector<SequenceState*> mine;
    mine.swap(more->sequences);
    for (SequenceState* s : mine) {
        s->ended = true;
        if (!s->running && s->root) {
            s->root.destroy();
            s->root = {};
        }
    }
    if (!mine.empty()) needsCompaction = true;
}

void World::resumeSequences(bool endOfFramePhase) {
    // Only sequences that were waiting when the phase began; later ones wait for a later frame.
    const std::size_t n = running.size();
    for (std::size_t i = 0; i < n; ++i) {
        SequenceState& s = *running[i];
        if (s.ended || s.running) continue;
        bool due = false;
        switch (s.wait) {
            case SequenceState::Wait::EndOfFrame: due = endOfFramePhase; break;
            case SequenceState::Wait::NextFrame: due = !endOfFramePhase && frame > s.waitFrame; break;
            case SequenceState::Wait::Seconds:
                due = !endOfFramePhase && frame > s.waitFrame && clock + kClockSlack >= s.wakeClock;
                break;
            case SequenceState::Wait::Until:
                if (!endOfFramePhase && frame > s.waitFrame) {
                    Component& owner = *s.owner;
                    guard(owner, "timed sequence", [&] { due = s.until(); });
                }
                break;
            case SequenceState::Wait::None: break;
        }
        if (due) resume(s);
    }
}

// ---------------------------------------------------------------- delayed calls

void World::schedule(Component& owner, std::string_view name, float delay, float period, bool repeating) {
    if (delay <= 0.0f) {
        owner.callOperation(name);
        if (!repeating || owner.owner->removed()) return;
        delay = period;
    }
    owner.everScheduled = true;
    scheduled.push_back({&owner, std::string(name), clock + double(delay), period, repeating, frame});
}

void World::cancelScheduled(const Component& owner, std::string_view name, bool all) {
    if (!owner.everScheduled) return;   // every removal cancels; most components never schedule
    for (Scheduled& s : scheduled)
        if (!s.cancelled && s.owner.get() == &owner && (all || s.name == name)) {
            s.cancelled = true;
            needsCompaction = true;
        }
}

bool World::isScheduled(const Component& owner, std::string_view name) const {
    return std::any_of(scheduled.begin(), scheduled.end(), [&](const Scheduled& s) {
        return !s.cancelled && s.owner.get() == &owner && s.name == name;
    });
}

void World::runScheduled() {
    if (scheduled.empty()) return;
    const std::size_t n = scheduled.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied out: a call may schedule more and move the vector.
        if (scheduled[i].cancelled || scheduled[i].frameMade >= frame) continue;
        Component* c = scheduled[i].owner.get();
        if (!c) {
            scheduled[i].cancelled = true;
            needsCompaction = true;
            continue;
        }
        int calls = 0;
        while (!scheduled[i].cancelled && clock + kClockSlack >= scheduled[i].due && calls < 1000) {
            ++calls;
            const std::string name = scheduled[i].name;
            if (scheduled[i].repeating) {
                // A period of 0 repeats once per frame.
                scheduled[i].due = scheduled[i].period > 0 ? scheduled[i].due + scheduled[i].period : clock + 1e-3;
            } else {
                scheduled[i].cancelled = true;
                needsCompaction = true;
            }
            c->callOperation(name);
            if (!scheduled[i].owner) break;
        }
    }
}

// ---------------------------------------------------------------- scenes

void World::registerScene(std::string name, SceneBuilder builder) { sceneBuilders[std::move(name)] = std::move(builder); }

bool World::hasScene(std::string_view name) const { return sceneBuilders.count(std::string(name)) > 0; }

std::vector<std::string> World::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : sceneBuilders) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void World::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        logger.error("no scene named \"" + std::string(name) + "\"");
        return;
    }
    if (inFrame || buildDepth > 0 || hookDepth > 0) {
        pendingScene = std::string(name);
        sceneSwitchPending = true;
    } else {
        switchScene(std::string(name));
    }
}

void World::loadSceneAsync(std::string_view name) {
    // The load completes within the frame; the switch is at its end either way.
    loadScene(name);
}

void World::clearScene() {
    std::vector<Entity*> all;
    for (auto& e : entities)
        if (!e->removed() && !e->parentEntity) all.push_back(e.get());
    removals.clear();
    delayedRemovals.clear();
    delayedEarlier.clear();
    removeNow(std::move(all));
    // Removal hooks of the old scene may spawn or destroy; none of that survives.
    for (int round = 0; round < 8; ++round) {
        std::vector<Entity*> more;
        for (auto& e : entities)
            if (!e->removed() && !e->parentEntity) more.push_back(e.get());
        removals.clear();
        if (more.empty()) break;
        removeNow(std::move(more));
    }
    compact(true);
    // The next scene's entities then take the freed memory front to back, not in this scene's order.
    PartPool::sortFreed();
    transforms.sortFreed();
    pendingStarts.clear();
    scheduled.clear();
    accumulator = 0;
    if (physics) physics->clear();
    // By index: a service may provide another one from its hook, which can move the list.
    for (std::size_t i = 0; i < services.size(); ++i) services[i].second->sceneUnloaded();
}

void World::restoreClock(const ClockState& state) {
    clock = state.time;
    frame = state.frame;
    setTimeScale(state.timeScale);
}

void World::forEachEntity(const std::function<void(const Entity&)>& fn) const {
    for (const auto& e : entities)
        if (!e->removed()) fn(*e);
}

void World::switchScene(const std::string& name) {
    clearScene();
    // By index: a service may provide another one from its hook, which can move the list.
    for (std::size_t i = 0; i < services.size(); ++i) services[i].second->sceneLoading(name);
    sceneName = name;
    keys.clear();
    BuildScope scope(*this);
    sceneBuilders.at(name)(*this);
}

// ---------------------------------------------------------------- the guard

void World::reportFailure(const Component& component, const char* hook, const char* what) {
    logger.error(component.typeName() + " on \"" + component.entity().name() + "\": " + hook + " abandoned: " + what);
}

}  // namespace iw
