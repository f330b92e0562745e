#include "app/autoplay_bot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_animator.h"
#include "engine/ui/button.h"
#include "game/enemies/magnete_bomb_movement.h"
#include "game/enemies/space_fighter_movement.h"
#include "game/enemies/ufo_two_shoot_laser.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/tutorial_script.h"
#include "game/mission/score_manager.h"
#include "game/player/bomb.h"
#include "game/player/health_manager.h"
#include "game/player/new_player_movement.h"
#include "game/player/player_movement.h"
#include "game/replay/input_feed.h"
#include "game/services/key_bindings.h"

namespace iw {
namespace {

constexpr float kLaneY = -3.4f;        // where the ship flies
constexpr float kMaxX = 2.1f;          // a little inside the ship's play rectangle
constexpr float kShipRadius = 0.3f;
const glm::vec2 kFighterDashEnd{2.8f, -4.5f};   // where a fighter's low dash ends    // the ship's hit circle
constexpr float kRoamFraction = 0.5f;  // free roam closes this share of the gap to the finger each frame
constexpr float kSideStep = 5.0f / 30.0f;   // left-right: units per frame
const glm::vec2 kDragAnchor{540.0f, 640.0f};   // screen pixels clear of every on-screen button

bool shown(const Handle<Entity>& h) { return h.get() && h->activeInHierarchy(); }

// A float's bits turned so that unsigned order is the float's order (NaN aside, -0 below +0).
std::uint32_t orderedBits(float f) {
    const auto u = std::bit_cast<std::uint32_t>(f);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

}  // namespace

std::string AutoplayBot::outcomeName(Outcome o) {
    switch (o) {
        case Outcome::Victory: return "victory";
        case Outcome::Defeat: return "defeat";
        case Outcome::Running: break;
    }
    return "running";
}

AutoplayBot::Summary AutoplayBot::summary() const {
    Summary s;
    s.frames = framesSeen;
    s.outcome = result;
    s.score = lastScore;
    s.heartsLost = heartsLost;
    s.enemiesDestroyed = enemiesDestroyed;
    s.bombsDropped = bombsDropped;
    return s;
}

bool AutoplayBot::pressButtonNamed(const std::string& name) {
    for (Button* b : world.findObjects<Button>()) {
        if (b->entity().name() != name) continue;
        // A tap on the button's centre, through the input feed: whatever is on top there takes it.
        Button* hit = buttonAt(world, b->rect.centre());
        if (!hit) continue;
        const bool acts = hit->interactable && hit->isLive();
        InputFeed::of(world).tap(b->rect.centre());
        return acts;
    }
    return false;
}

bool AutoplayBot::pressIfOnTop(const std::string& name) {
    for (Button* b : world.findObjects<Button>()) {
        if (b->entity().name() != name || !b->interactable || !b->isLive()) continue;
        if (buttonAt(world, b->rect.centre()) != b) continue;
        InputFeed::of(world).tap(b->rect.centre());
        return true;
    }
    return false;
}

bool AutoplayBot::trainingBeforeStart(long long frame) {
    // A first flight opens the help panel and the control choice over the start panel: close the
    // help, choose free roam, confirm; only then start.
    if (frame % 10 != 0) return false;
    auto* director = world.findObject<TutorialScript>();
    if (!director) return true;
    if (shown(director->upitnikIMG)) {
        pressIfOnTop("upitnikBTN");
        return false;
    }
    if (shown(director->chooseControlIMG)) {
        if (!pressIfOnTop("freeRoamBTN")) pressIfOnTop("okBTN");
        return false;
    }
    return true;
}

void AutoplayBot::trainingStations(long long frame) {
    auto* director = world.findObject<TutorialScript>();
    if (!director) return;
    // Touching a balloon ends the flight: the hit panel comes into view.
    if (director->anim && director->anim->enabled() && shown(director->baloonHitIMG)) {
        result = Outcome::Defeat;
        decidedFrame = frame;
        done = true;
        return;
    }
    // A short look at each panel before its button.
    if (frame % 10 != 0) return;
    for (const char* name : {"baloonContinueBTN", "baloonEndBTN", "zeppelinBTN", "tutorialEndBTN"})
        if (pressIfOnTop(name)) break;
}

void AutoplayBot::observe(long long frame) {
    if (world.activeSceneName() != sceneSeen) {
        // A new scene: what was seen belongs to the old one.
        sceneSeen = world.activeSceneName();
        tracks.clear();
        lastHealth = -1;
        dragging = false;
        holdingLeft = holdingRight = false;
        bindingsRead = false;
    }
    auto see = [&](const char* tag, bool enemy, bool balloon = false) {
        for (Entity* e : world.findAllTagged(tag)) {
            const glm::vec2 p(e->transform.position());
            auto [it, fresh] = tracks.try_emplace(e->serial());
            Track& t = it->second;
            if (fresh) {
                // A body tells its velocity at once; otherwise guess a fall until the next look.
                if (auto* body = e->get<Rigidbody2D>(); body && glm::length(body->velocity()) > 0.01f)
                    t.velocity = body->velocity() / 30.0f;
                else
                    t.velocity = enemy ? glm::vec2(0.0f, -0.08f) : glm::vec2(0.0f, -0.14f);
            } else {
                t.velocity = p - t.position;
            }
            t.position = p;
            t.seen = frame;
            t.enemy = enemy;
            t.balloon = balloon;
            if (t.partsSeen != e->components().size()) {
                t.partsSeen = e->components().size();
                t.circle = e->get<CircleCollider2D>();
                t.box = e->get<BoxCollider2D>();
                t.fighter = e->get<SpaceFighterMovement>() != nullptr;
                t.magnet = e->get<MagneteBombMovement>() != nullptr;
            }
            // How close is too close: its hit area, the ship's, and a margin for the guesswork.
            const CircleCollider2D* circle = t.circle;
            t.radius = (circle ? circle->radius() : 0.2f) + kShipRadius + (enemy ? 0.2f : 0.12f);
            // A box (a beam) is judged by its own extent, taken as unturned.
            if (const BoxCollider2D* box = t.box; box && !circle) {
                t.half = box->size() * 0.5f;
                t.offset = box->offset();
                t.radius = kShipRadius + (enemy ? 0.2f : 0.12f);
            }
            // A fighter waiting at the low left turn of its route dashes next to the bottom right:
            // the bot knows that route and expects the dash.
            t.dash = t.fighter && p.x < -1.5f && p.y < 0.0f && p.y > -2.0f;
            // An armed magnet bomb lunges and bursts: keep well clear of it.
            if (t.magnet && glm::length(p - lastShipPos) < 4.2f) t.radius = std::max(t.radius, 1.4f);
        }
    };
    see("Enemy", true);
    see("EnemyBullet", false);
    see("Baloon", false, true);
    // A laser saucer about to fire: its beam will hang from the muzzle down the screen.
    for (UFOTwoShootLaser* gun : world.findObjects<UFOTwoShootLaser>()) {
        if (gun->shootSpeedTime > 0.7f || !gun->firePoint.get()) continue;
        const glm::vec2 muzzle(gun->firePoint->transform.position());
        Track& t = tracks[gun->entity().serial() | (1ull << 63)];
        t.velocity = t.seen == frame - 1 ? muzzle - t.position : glm::vec2(0.0f);
        t.position = muzzle;
        t.seen = frame;
        t.enemy = false;
        t.half = {0.1f, std::max(0.0f, (muzzle.y + 5.5f) * 0.5f)};
        t.offset = {0.0f, -t.half.y};
        t.radius = kShipRadius + 0.15f;
    }
    for (auto it = tracks.begin(); it != tracks.end();) {
        if (it->second.seen == frame) {
            ++it;
            continue;
        }
        // Gone while still on the battlefield: shot down or rammed, not fallen off the bottom.
        if (it->second.enemy && it->second.position.y > -5.5f) ++enemiesDestroyed;
        it = tracks.erase(it);
    }
}

float AutoplayBot::reach(const Track& t, glm::vec2 at, glm::vec2 p) { return reachFromCentre(t.half, at + t.offset, p); }

namespace {
// The ship's approach is flown this many frames ahead, looked at every second frame.
constexpr int kHorizon = 24;
constexpr int kLooks = kHorizon / 2 + 1;
}  // namespace

void AutoplayBot::nearby(glm::vec2 from, Nearby& near) {
    // Filled afresh each frame into the same buffers, which keep their room from frame to frame.
    std::vector<const Track*>& close = closeTracks;
    close.clear();
    near.tracks.clear();
    near.centres.clear();
    for (const auto& [serial, t] : tracks)
        if (reach(t, t.position, from) < 7.5f) close.push_back(&t);
    for (const Track* t : close) {
        const float margin = t->radius + 0.35f;
        near.tracks.push_back({t->position, t->half, t->radius, margin * margin * 1.0001f, t->dash,
                               t->half != glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)});
    }
    for (int k = 0; k <= kHorizon; k += 2)
        for (const Track* t : close) near.centres.push_back(t->position + t->velocity * float(k) + t->offset);
    // A margin's charge turns negative only when its ratio rounds over 1: by a few ulps of the
    // radius, per look and track; twice that bound, so the sum's own rounding is covered too.
    float slack = 0.0f;
    for (const Nearby::Near& n : near.tracks) slack += (n.radius + 0.35f) / 0.35f + 3.0f;
    near.shortfall = 1.2f * float(kLooks) * slack * 0x1p-24f * 2.0f;
    for (std::size_t i = 0; i < near.tracks.size(); ++i) {
        Nearby::Near& n = near.tracks[i];
        const glm::vec2 grow = n.half + glm::vec2(n.radius + 0.35f + 0.01f);
        n.low = glm::vec2(std::numeric_limits<float>::max());
        n.high = -n.low;
        for (int look = 0; look < kLooks; ++look) {
            const glm::vec2 c = near.centres[std::size_t(look) * near.tracks.size() + i];
            n.low = glm::min(n.low, c - grow);
            n.high = glm::max(n.high, c + grow);
        }
    }
}

float AutoplayBot::danger(const Nearby& near, glm::vec2 from, glm::vec2 to, bool sideways, const Bar* bar) const {
    // Flies the ship's own approach to `to` a few frames ahead and charges every predicted
    // overlap with what it has seen moving, sooner ones dearer.
    float cost = 0.0f;
    glm::vec2 p = from;
    // The approach stays inside the box of its two ends; a track whose every look is farther from
    // that box than its charged margin adds nothing, so only the others are looked at (dashes aside).
    const glm::vec2 low = glm::min(from, to), high = glm::max(from, to);
    std::vector<std::uint32_t>& inReach = near.inReach;
    inReach.clear();
    for (std::uint32_t i = 0; i < near.tracks.size(); ++i) {
        const Nearby::Near& n = near.tracks[i];
        if (n.dash || (n.low.x <= high.x && n.high.x >= low.x && n.low.y <= high.y && n.high.y >= low.y))
            inReach.push_back(i);
    }
    const std::size_t count = near.tracks.size();
    // What the rest of the sum can still take off the running total, as a share of it: a rounding
    // per charge to come (at most one per look and track), doubled, and a few more for this sum.
    const float drift = (float(kLooks) * float(inReach.size()) + 4.0f) * 0x1p-23f;
    for (int k = 0; k <= kHorizon; k += 2) {
        const glm::vec2 before = p;
        if (k > 0) {
            for (int step = 0; step < 2; ++step) {
                if (sideways) {
                    const float dx = to.x - p.x;
                    p.x += std::clamp(dx, -kSideStep, kSideStep);
                } else {
                    p += (to - p) * kRoamFraction;
                }
            }
        }
        const float weight = 1.0f - 0.6f * float(k) / float(kHorizon);
        const glm::vec2* centres = near.centres.data() + std::size_t(k / 2) * count;
        for (const std::uint32_t i : inReach) {
            const Nearby::Near* t = &near.tracks[i];
            const glm::vec2 c = centres[i];
            if (t->dash) {
                // Anywhere on the dash line is a hit.
                const glm::vec2 a = t->position, b = kFighterDashEnd;
                const float u = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
                if (glm::length(a + (b - a) * u - p) < t->radius + 0.2f) cost += 4.0f * weight;
            }
            const glm::vec2 off = glm::max(glm::abs(p - c) - t->half, glm::vec2(0.0f));
            const float squared = glm::dot(off, off);
            // Well outside the charged margin, and no beam to sweep: nothing to charge, no root needed.
            if (!t->box && squared > t->reachable) continue;
            float d = std::sqrt(squared);
            // A thin box (a beam) can lie between two looks: try the way between them too.
            if (t->box) {
                const float span = glm::length(p - before);
                const int steps = int(span / 0.1f);
                // The reach changes no faster than the point moves, so from this far away no point of
                // the way can come within the charged margin (the slack covers rounding).
                if (d - span <= t->radius + 0.35f + 1e-3f) {
                    // The nearest point by squared reach; the root of the least is the least root.
                    float nearest = std::numeric_limits<float>::max();
                    for (int i = 1; i < steps; ++i) {
                        const glm::vec2 q = before + (p - before) * (float(i) / float(steps));
                        const glm::vec2 o = glm::max(glm::abs(q - c) - t->half, glm::vec2(0.0f));
                        nearest = std::min(nearest, glm::dot(o, o));
                    }
                    if (steps > 1) d = std::min(d, std::sqrt(nearest));
                }
            }
            if (d < t->radius)
                cost += 4.0f * weight;
            else if (d < t->radius + 0.35f)
                cost += 0.6f * weight * (1.0f - (d - t->radius) / 0.35f);
            else
                continue;
            if (bar && bar->beaten(cost - (std::abs(cost) * drift + near.shortfall)))
                return std::numeric_limits<float>::infinity();
        }
    }
    return cost;
}

void AutoplayBot::steerFreeRoam(const ShipParts& ship, glm::vec2 shipPos, glm::vec2 target) {
    Camera* camera = Camera::main(world);
    if (!camera) return;
    PlayerMovement* movement = ship.movement;
    HealthManager* health = ship.health;
    InputFeed& input = InputFeed::of(world);
    if (health && health->respawning) {
        // The ship ignores the drag while it respawns; lift the finger and press again after.
        if (dragging) input.release(kDragAnchor);
        dragging = false;
        return;
    }
    if (!dragging || (movement && !movement->isControlling)) {
        if (dragging) input.release(kDragAnchor);
        input.press(kDragAnchor);
        dragAnchorScreen = kDragAnchor;
        dragAnchorWorld = glm::vec2(camera->screenToWorld(kDragAnchor));
        shipAtPress = shipPos;
        dragging = true;
        return;
    }
    const glm::vec2 fingerWorld = dragAnchorWorld + (target - shipAtPress);
    input.move(glm::vec2(camera->worldToScreen(glm::vec3(fingerWorld, 0.0f))));
}

const AutoplayBot::ShipParts& AutoplayBot::shipParts(const Entity& ship) {
    if (ship.serial() != shipSeen.serial || ship.components().size() != shipSeen.parts) {
        shipSeen.serial = ship.serial();
        shipSeen.parts = ship.components().size();
        shipSeen.health = ship.get<HealthManager>();
        shipSeen.movement = ship.get<PlayerMovement>();
        shipSeen.side = ship.get<NewPlayerMovement>();
        shipSeen.bomb = ship.get<Bomb>();
    }
    return shipSeen;
}

const KeyBindings& AutoplayBot::keys() {
    if (!bindingsRead) {
        bindings = KeyBindings::load(world.store());
        bindingsRead = true;
    }
    return bindings;
}

void AutoplayBot::steerLeftRight(float shipX, float wantX) {
    InputFeed& input = InputFeed::of(world);
    const float dx = wantX - shipX;
    const bool right = dx > 0.08f, left = dx < -0.08f;
    // The player's own keys: a window run plays on the player's save.
    const KeyBindings& held = keys();
    if (right != holdingRight) right ? input.keyDown(held.steerRight) : input.keyUp(held.steerRight);
    if (left != holdingLeft) left ? input.keyDown(held.steerLeft) : input.keyUp(held.steerLeft);
    holdingRight = right;
    holdingLeft = left;
}

void AutoplayBot::fly(long long frame) {
    Entity* ship = world.findTagged("Player");
    if (!ship) return;
    const ShipParts& parts = shipParts(*ship);
    HealthManager* health = parts.health;
    if (health) {
        if (lastHealth >= 0 && health->currentHealth < lastHealth) {
            heartsLost += lastHealth - health->currentHealth;
            if (traceHits)
                std::fprintf(stderr, "heart lost frame %lld ship was %.2f %.2f\n%s", frame, lastShipPos.x,
                             lastShipPos.y, debugNear.c_str());
        }
        lastHealth = health->currentHealth;
    }
    const glm::vec2 shipPos(ship->transform.position());
    lastShipPos = shipPos;
    if (traceHits) {
        debugNear.clear();
        for (const char* tag : {"Enemy", "EnemyBullet", "BossOne", "AsteroidBig"})
            for (Entity* e : world.findAllTagged(tag)) {
                const glm::vec2 p(e->transform.position());
                if (glm::length(p - shipPos) < 1.6f) {
                    char line[160];
                    std::snprintf(line, sizeof line, "   %s at %.2f %.2f\n", e->name().c_str(), p.x, p.y);
                    debugNear += line;
                }
            }
    }

    // What to line up under: a pick-up close by, else the boss, else the nearest enemy above.
    float wantX = targetX;
    bool chosen = false;
    for (const char* tag : {"HeartUp", "ShotUp", "BombUp", "StarUp"}) {
        for (Entity* e : world.findAllTagged(tag)) {
            const glm::vec2 p(e->transform.position());
            if (p.y < 4.5f && p.y > shipPos.y - 0.2f && p.y < shipPos.y + 3.0f) {
                wantX = p.x;
                chosen = true;
            }
        }
        if (chosen) break;
    }
    if (!chosen)
        if (Entity* boss = world.findTagged("BossOne")) {
            wantX = boss->transform.position().x;
            chosen = true;
        }
    if (!chosen) {
        float best = std::numeric_limits<float>::max();
        for (const auto& [serial, t] : tracks) {
            if (!t.enemy || t.position.y > 5.0f || t.position.y < shipPos.y + 1.2f) continue;
            const float score = (t.position.y - shipPos.y) + 0.6f * std::abs(t.position.x - shipPos.x);
            if (score < best) {
                best = score;
                wantX = t.position.x;
                chosen = true;
            }
        }
    }
    if (!chosen) wantX = 0.0f;
    targetX = std::clamp(wantX, -kMaxX, kMaxX);

    // The safest place near the target on the ship's lane (or a little off it), judged along the way there.
    NewPlayerMovement* side = parts.side;
    const bool sideways = side && side->enabled();
    // Every place is priced by what it costs apart from danger; danger can only add to that (but
    // for a rounding's worth, which `floor` allows for), so the places are weighed cheapest first
    // and the weighing stops at the first one that cannot beat the best so far. The pick is the
    // one a weighing of every place in order would make: the least cost, the earliest on a tie.
    nearby(shipPos, near);
    std::size_t count = 0;
    const std::array<float, 3> lanes{{kLaneY, kLaneY - 0.8f, kLaneY + 0.7f}};
    for (float y : lanes) {
        if (sideways && y != kLaneY) continue;   // that scheme only steers sideways
        for (float x = -kMaxX; x <= kMaxX + 1e-3f; x += 0.15f) {
            Place& place = places[count];
            place.at = glm::vec2(x, sideways ? shipPos.y : y);
            place.along = 0.7f * std::abs(x - targetX);
            place.away = 0.15f * glm::length(place.at - shipPos);
            place.offLane = y != kLaneY ? 0.4f : 0.0f;
            place.floor = 5.0f * -near.shortfall + place.along + place.away + place.offLane;
            if (std::isnan(place.floor)) place.floor = -std::numeric_limits<float>::infinity();
            if (place.floor == 0.0f) place.floor = 0.0f;   // no -0, which would sort below +0
            placeKeys[count] = (std::uint64_t(orderedBits(place.floor)) << 32) | count;
            ++count;
        }
    }
    glm::vec2 best = shipPos;
    float bestCost = std::numeric_limits<float>::max();
    int bestOrder = -1;
    // Picked cheapest first one at a time, by a key that sorts as (floor, order): the weighing
    // mostly stops after a few places, so a full sort would be wasted.
    for (std::size_t pick = 0; pick < count; ++pick) {
        std::uint64_t least = placeKeys[0];
        for (std::size_t j = 1; j < count; ++j) least = std::min(least, placeKeys[j]);
        const auto order = int(least & 0xffffffffu);
        placeKeys[std::size_t(order)] = std::numeric_limits<std::uint64_t>::max();
        const Place& place = places[std::size_t(order)];
        if (place.floor > bestCost || (place.floor == bestCost && order > bestOrder)) break;
        // Its weighing gives up once the danger so far already prices it out.
        const Bar bar{place.along, place.away, place.offLane, bestCost, !(bestOrder >= 0 && order < bestOrder)};
        const float cost =
            5.0f * danger(near, shipPos, place.at, sideways, &bar) + place.along + place.away + place.offLane;
        if (cost < bestCost || (cost == bestCost && bestOrder >= 0 && order < bestOrder)) {
            bestCost = cost;
            bestOrder = order;
            best = place.at;
        }
    }

    if (sideways)
        steerLeftRight(shipPos.x, best.x);
    else
        steerFreeRoam(parts, shipPos, best);

    // Bombs when crowded: many enemies on screen, bullets closing in, or the boss with bombs to spare.
    InputFeed& input = InputFeed::of(world);
    const Key bombKey = keys().bomb;
    if (bombKeyDown) {
        input.keyUp(bombKey);
        bombKeyDown = false;
    }
    Bomb* bomb = parts.bomb;
    if (!bomb || bomb->bombCount <= 0 || frame - lastBombFrame < 60) return;
    int onScreen = 0, close = 0;
    bool balloonInLane = false;
    for (const auto& [serial, t] : tracks) {
        if (t.enemy && t.position.y < 5.0f) ++onScreen;
        if (!t.enemy && !t.balloon && glm::length(t.position - shipPos) < 1.6f) ++close;
        // Close enough above for the blast to climb into it.
        const glm::vec2 d = t.position - shipPos;
        if (t.balloon && std::abs(d.x) < 1.0f && d.y > 0.5f && d.y < 5.5f) balloonInLane = true;
    }
    const bool bossUp = world.findTagged("BossOne") != nullptr;
    if (onScreen >= 5 || close >= 3 || balloonInLane || (bossUp && frame - lastBombFrame > 240)) {
        input.keyDown(bombKey);
        bombKeyDown = true;
        lastBombFrame = frame;
        ++bombsDropped;
    }
}

void AutoplayBot::beforeFrame(long long frame) {
    ++framesSeen;
    observe(frame);
    if (auto* score = sceneObject(scoreManager)) lastScore = score->scoredScore;
    if (done) return;

    auto* manager = sceneObject(sceneManager);
    if (!manager) {
        // Not a mission: through the front end, the way a player taps: play on the menu, zone One
        // (or, while One is locked, the training, which opens it), play, then launch.
        if (frame % 15 == 0)
            for (const char* name : {"playBTN", "zonePlayBTN", "zoneOneBTN", "zoneZeroBTN", "launchBTN",
                                     "backToZonesBTN"})
                if (pressButtonNamed(name)) break;
        return;
    }
    if (result == Outcome::Victory) {
        // A short look at the victory panel, then on to the next mission.
        if (frame - decidedFrame >= 15) {
            pressButtonNamed("nextMissionBTN");
            done = true;
        }
        return;
    }
    if (!started) {
        training = world.findObject<TutorialScript>() != nullptr;
        if (training && !trainingBeforeStart(frame)) return;
        if (shown(manager->playStartIMG) && frame >= 5 && pressButtonNamed("startBTN")) {
            started = true;
            startFrame = frame;
        }
        return;
    }
    if (shown(manager->bossDefeatIMG)) {
        result = Outcome::Victory;
        decidedFrame = frame;
        return;
    }
    if (shown(manager->playerDefeatIMG) || shown(manager->playerDefeatIMGFinal)) {
        result = Outcome::Defeat;
        decidedFrame = frame;
        done = true;
        return;
    }
    if (shown(manager->pauseIMG)) {
        pressButtonNamed("resumeBTN");
        return;
    }
    if (training) {
        trainingStations(frame);
        if (done) return;
    }
    fly(frame);
}

}  // namespace iw
