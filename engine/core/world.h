#pragma once
// The running game: the scene's entities and their indexes, the frame, time, sequences, delayed
// calls, scene loading, and the services that outlive a scene.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/recent_by_type.h"
#include "engine/core/template.h"
#include "engine/core/transform_pool.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/store/saved_store.h"

namespace iw {

// Something that lives for the whole run and hears about frame ends and scene changes.
class Service {
public:
    virtual ~Service() = default;
    virtual void endFrame() {}
    virtual void sceneUnloaded() {}
    // The old scene is gone and `name` is about to be built (a replay starts recording here).
    virtual void sceneLoading(const std::string& name) { (void)name; }
};

// The physics phase's worker; the physics module provides it.
class PhysicsPhase {
public:
    virtual ~PhysicsPhase() = default;
    virtual void step(float dt) = 0;
    virtual void clear() = 0;
    // A component joined `entity` (what its colliders may react to can change).
    virtual void componentAdded(Entity& entity) { (void)entity; }
};

using SceneBuilder = std::function<void(World&)>;

struct WorldOptions {
    unsigned long long seed = 1;
    bool echoLog = true;
};

class World {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr float kFixedStep = 0.02f;

    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- the frame: phases 1 to 11, with `elapsed` real seconds since the last frame
    void step(float elapsed);
    // Phase 8, the front end's drawing.
    std::function<void(World&)> render;

    // --- time
    float deltaTime() const { return inPhysics ? kFixedStep : frameTime; }
    float unscaledDeltaTime() const { return realFrameTime; }
    float fixedDeltaTime() const { return kFixedStep; }
    double time() const { return clock; }
    float timeScale() const { return scale; }
    void setTimeScale(float s) { scale = s < 0 ? 0 : s; }
    long long frameCount() const { return frame; }
    // What of the clocks survives a scene change, so a replay can start a world where a scene began.
    struct ClockState {
        double time = 0;
        long long frame = 0;
        float timeScale = 1;
    };
    ClockState clockState() const { return {clock, frame, scale}; }
    // Between frames only.
    void restoreClock(const ClockState& state);

    // --- entities
    Entity& createEntity(std::string name, Entity* parent = nullptr);
    Entity& spawn(const Template& templ, glm::vec3 position, glm::quat rotation = {1, 0, 0, 0},
                  Entity* parent = nullptr);
    // Removed at the end of the frame (or when `delay` seconds of game time have passed).
    void destroy(Entity& entity, float delay = 0.0f);
    // Everything created inside a build scope exists before the first creation hook runs.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : world(w) { world.beginBuild(); }
        ~BuildScope() { world.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world;
    };

    // --- lookups (indexed; none scans the scene)
    Entity* findTagged(std::string_view tag) const;
    std::vector<Entity*> findAllTagged(std::string_view tag) const;
    // The one live component of type T in the scene (the earliest created), or nullptr.
    template <class T>
    T* findObject() const;
    template <class T>
    std::vector<T*> findObjects() const;
    int entityCount() const;
    // Every entity not yet removed, in creation order (destroyed ones until the frame's removal).
    void forEachEntity(const std::function<void(const Entity&)>& fn) const;

    // --- scenes
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // The names of every registered scene, sorted.
    std::vector<std::string> sceneNames() const;
    // Inside a frame the switch happens at its end; from a hook or click between frames, at the start
    // of the next frame; otherwise (a test, the game's start) at once.
    void loadScene(std::string_view name);
    void loadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return sceneName; }
    // A load asked for that switches at the end of this frame or the start of the next.
    bool switchPending() const { return sceneSwitchPending; }

    // --- services that outlive scenes
    template <class T>
    T& provide(std::unique_ptr<T> service);
    template <class T>
    T* service() const;

    // The saved value store; in memory until the game opens its file.
    SavedStore& store() { return *saved; }
    void setStore(SavedStore s) { saved = std::make_unique<SavedStore>(std::move(s)); }

    Random& random() { return rng; }
    Log& log() { return logger; }
    Input& input() { return keys; }

    void setPhysics(std::unique_ptr<PhysicsPhase> phase) { physics = std::move(phase); }
    PhysicsPhase* physicsPhase() const { return physics.get(); }

    // Runs `fn` as hook `hook` of `component`: a failure logs one error and abandons the hook.
    template <class F>
    void guard(const Component& component, const char* hook, F&& fn);
    void reportFailure(const Component& component, const char* hook, const char* what);

    // --- used by components and entities
    void attached(Component& component);
    void refreshLive(Component& component);
    void hierarchyChanged(Entity& entity, bool wasActiveInTree);
    void tagChanged(Entity& entity, const std::string& oldTag);
    void startSequence(Component& owner, Sequence sequence);
    void stopSequences(Component& owner);
    void schedule(Component& owner, std::string_view name, float delay, float period, bool repeating);
    void cancelScheduled(const Component& owner, std::string_view name, bool all);
    bool isScheduled(const Component& owner, std::string_view name) const;
    bool insideFrame() const { return inFrame; }

private:
    struct Scheduled {
        Handle<Component> owner;
        std::string name;
        double due;
        float period;
        bool repeating;
        long long frameMade;
        bool cancelled = false;
    };
    struct TypeBucket {
        std::type_index type;
        std::vector<Component*> items;
    };

    void beginBuild();
    void endBuild();
    void activate(const std::vector<Entity*>& batch);
    // The parts of `e` and of its children still being built, parents first, in order.
    static void collectParts(Entity& e, std::vector<Component*>& order);
    void runStarts();
    void runPhysics();
    enum TickList { kPhysicsTicks, kFrameTicks, kLateTicks, kTickLists };
    template <class Hook>
    void tickAll(TickList list, Hook hook);
    void resumeSequences(bool endOfFramePhase);
    void resume(SequenceState& state);
    void endSequence(SequenceState& state);
    void runScheduled();
    void removeDestroyed();
    void removeNow(std::vector<Entity*> doomed);
    void compact(bool everything);
    void switchScene(const std::string& name);
    void clearScene();
    const std::vector<TypeBucket*>& bucketsFor(std::type_index type, bool (*matches)(Component*)) const;
    template <class T>
    static bool isA(Component* c) { return dynamic_cast<T*>(c) != nullptr; }

    friend class Entity;
    friend struct WaitSeconds;
    friend struct WaitNextFrame;
    friend struct WaitEndOfFrame;
    friend struct WaitUntil;
    friend struct Sequence::promise_type::FinalAwaiter;

    Log logger;
    std::unique_ptr<SavedStore> saved;
    Random rng;
    Input keys;

    double clock = 0;
    float frameTime = 0;
    float realFrameTime = 0;
    float scale = 1;
    double accumulator = 0;
    long long frame = 0;
    bool inFrame = false;
    bool inPhysics = false;
    int hookDepth = 0;   // hooks and clicks under way; a scene switch never pulls the scene from under them

    TransformPool transforms;   // before the entities, which give their transforms back to it
    std::vector<std::unique_ptr<Entity>> entities;
    // Per tick hook, in creation order. A component leaves a list once its hook turns out to be the
    // do-nothing default, or when it is removed: it leaves a hole there until compaction.
    std::vector<Component*> tickers[kTickLists];
    unsigned long long nextSerial = 1;
    std::unordered_map<std::string, std::vector<Entity*>> byTag;
    std::unordered_map<std::type_index, std::unique_ptr<TypeBucket>> byType;
    std::vector<TypeBucket*> bucketOrder;
    // The buckets of the types and tags met last: a spawn finds its buckets without hashing names.
    // Neither map ever drops an entry, so what these point at stays put.
    RecentByType<TypeBucket*> recentTypes;
    struct RecentTag {
        std::string tag;
        std::vector<Entity*>* bucket = nullptr;
    };
    RecentTag recentTags[4];
    unsigned recentTagNext = 0;
    TypeBucket& typeBucket(const std::type_info& type);
    std::vector<Entity*>& tagBucket(const std::string& tag);
    mutable std::unordered_map<std::type_index, std::vector<TypeBucket*>> bucketsMatching;
    std::size_t bucketEpoch = 1;                  // bumped when a bucket is made or fills from empty
    mutable std::size_t bucketsMatchingFor = 0;   // epoch the cache was built at

    int buildDepth = 0;
    std::vector<Entity*> building;
    std::vector<Component*> activationScratch;
    std::vector<Component*> pendingStarts;   // not yet started; compaction drops the removed ones

    std::vector<std::unique_ptr<SequenceState>> running;
    std::vector<Scheduled> scheduled;
    // Destruction after a delay, kept so a frame finds what fell due without a look at the rest. Most
    // delays a scene uses are alike, so a new one is usually due no earlier than the last one asked
    // for: those wait in a queue in the order they fall due; the others in a heap, earliest on top.
    struct DelayedRemoval {
        double due;
        unsigned long long order;   // when it was asked for
        Handle<Entity> entity;
    };
    std::deque<DelayedRemoval> delayedRemovals;
    std::vector<DelayedRemoval> delayedEarlier;
    std::vector<DelayedRemoval> delayedDueScratch;   // what fell due this frame, kept for its memory
    unsigned long long delayedAsked = 0;
    std::vector<Entity*> removals;
    bool needsCompaction = false;
    // Entities and components removed since the last compaction, which drops them from every list.
    std::size_t removedEntities = 0;
    std::size_t removedParts = 0;

    std::unordered_map<std::string, SceneBuilder> sceneBuilders;
    std::string sceneName;
    std::string pendingScene;
    bool sceneSwitchPending = false;

    std::unique_ptr<PhysicsPhase> physics;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services;
};

// ---- template members

template <class T>
T* World::findObject() const {
    Component* best = nullptr;
    for (TypeBucket* bucket : bucketsFor(typeid(T), &World::isA<T>))
        for (Component* c : bucket->items)
            if (c && c->isLive()) {
                if (!best || c->entity().serial() < best->entity().serial()) best = c;
                break;
            }
    return best ? dynamic_cast<T*>(best) : nullptr;
}

template <class T>
std::vector<T*> World::findObjects() const {
    std::vector<std::pair<unsigned long long, T*>> found;
    for (TypeBucket* bucket : bucketsFor(typeid(T), &World::isA<T>))
        for (Component* c : bucket->items)
            if (c && c->isLive()) found.emplace_back(c->entity().serial(), dynamic_cast<T*>(c));
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

template <class T>
T& World::provide(std::unique_ptr<T> s) {
    T& ref = *s;
    for (auto& [type, existing] : services)
        if (type == typeid(T)) {
            existing = std::move(s);
            return ref;
        }
    services.emplace_back(typeid(T), std::move(s));
    return ref;
}

template <class T>
T* World::service() const {
    for (auto& [type, s] : services)
        if (type == typeid(T)) return static_cast<T*>(s.get());
    return nullptr;
}

template <class F>
void World::guard(const Component& component, const char* hook, F&& fn) {
    ++hookDepth;
    try {
        fn();
    } catch (const std::exception& e) {
        reportFailure(component, hook, e.what());
    } catch (...) {
        reportFailure(component, hook, "unknown failure");
    }
    --hookDepth;
}

}  // namespace iw
