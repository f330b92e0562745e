/*
 * Builds a whole formation as one template: a holder entity that sweeps sideways, with the
 * invaders as its children on a centred grid. Each invader gets the common enemy body, a look
 * chosen by its row, a dive mover and a gun chosen by its running number, so neighbours carry
 * different gun types. The plan is copied into the template, while effects, drops and shots are
 * held by reference and must outlive it.
 */
#include "content/kit/invaders.h"

#include <array>

#include "content/kit/enemies.h"
#include "content/kit/leave_when_empty.h"
#include "content/kit/widgets.h"
#include "engine/core/world.h"
#include "engine/render/visual.h"
#include "game/enemies/invader_shoot1.h"
#include "game/enemies/invader_shoot10.h"
#include "game/enemies/invader_shoot2.h"
#include "game/enemies/invader_shoot3.h"
#include "game/enemies/invader_shoot4.h"
#include "game/enemies/invader_shoot5.h"
#include "game/enemies/invader_shoot6.h"
#include "game/enemies/invader_shoot7.h"
#include "game/enemies/invader_shoot8.h"
#include "game/enemies/invader_shoot9.h"
#include "game/enemies/invader_shooting.h"
#include "game/enemies/space_invader_holder_movement.h"
#include "game/enemies/space_invader_movement.h"

namespace iw::kit {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The invaders' collider circles are 0.56 across, so these spacings leave gaps of 0.16 between
// columns and 0.06 between rows.
constexpr float kColumnSpacing = 0.72f;
constexpr float kRowSpacing = 0.62f;

// Gives the gun types one common signature, so that `kGuns` can hold them as plain function
// pointers; `Gun` must therefore derive from InvaderGun.
template <class Gun>
InvaderGun& addGun(Entity& e) {
    return e.add<Gun>();
}

using GunAdder = InvaderGun& (*)(Entity&);
// The position in this list is the gun number. The entries must match `kInvaderGunKinds`: one too
// many does not compile, and one too few leaves a null pointer to be called.
constexpr std::array<GunAdder, kInvaderGunKinds> kGuns{{
    addGun<InvaderShoot1>,
    addGun<InvaderShoot2>,
    addGun<InvaderShoot3>,
    addGun<InvaderShoot4>,
    addGun<InvaderShoot5>,
    addGun<InvaderShoot6>,
    addGun<InvaderShoot7>,
    addGun<InvaderShoot8>,
    addGun<InvaderShoot9>,
    addGun<InvaderShoot10>,
    addGun<InvaderShooting>,
}};

// Three blocky silhouettes, one per row kind, each in its own colour: a pair of dark eyes on a
// body, with feelers, claws or legs.
void invaderLook(Entity& model, int kind) {
    const vec4 dark{0.1f, 0.05f, 0.2f, 1};
    // The row number arrives as `kind`, so row 3 looks like row 0 again.
    switch (kind % 3) {
        case 0: {  // narrow, with feelers
            const vec4 c{0.8f, 0.62f, 1.0f, 1};
            look(model, Visual::Shape::Box, c, {0.34f, 0.3f}, 9, "invader_a_body");
            look(child(model, "head", {0, 0.19f, 0}), Visual::Shape::Box, c, {0.2f, 0.1f}, 9,
                 "invader_a_head");
            for (float side : {-1.0f, 1.0f})
                look(child(model, "feeler", {side * 0.13f, -0.2f, 0}), Visual::Shape::Box,
                     c * vec4(0.8f, 0.8f, 0.8f, 1), {0.07f, 0.12f}, 8, "invader_a_feeler");
            break;
        }
        case 1: {  // wide, claws raised
            const vec4 c{0.45f, 0.92f, 0.86f, 1};
            look(model, Visual::Shape::Box, c, {0.46f, 0.26f}, 9, "invader_b_body");
            for (float side : {-1.0f, 1.0f})
                look(child(model, "claw", {side * 0.27f, 0.1f, 0}), Visual::Shape::Box,
                     c * vec4(0.8f, 0.8f, 0.8f, 1), {0.08f, 0.24f}, 8, "invader_b_claw");
            break;
        }
        default: {  // broad, three legs
            const vec4 c{1.0f, 0.84f, 0.5f, 1};
            look(model, Visual::Shape::Box, c, {0.54f, 0.3f}, 9, "invader_c_body");
            for (int leg = -1; leg <= 1; ++leg)
                look(child(model, "leg", {0.2f * float(leg), -0.2f, 0}), Visual::Shape::Box,
                     c * vec4(0.8f, 0.8f, 0.8f, 1), {0.08f, 0.12f}, 8, "invader_c_leg");
            break;
        }
    }
    for (float side : {-1.0f, 1.0f})
        look(child(model, "eye", {side * 0.08f, 0.03f, 0}), Visual::Shape::Box, dark, {0.07f, 0.07f}, 10,
             "invader_eye");
}

void invader(Entity& holder, const std::string& name, vec3 local, int kind, int gun, float diveSpeed,
             const Effects& fx, const PickUps& drops, const Shots& shots) {
    Entity& e = child(holder, name, local);
    enemyBody(e, 3, 0.28f, fx, drops);
    invaderLook(child(e, "model"), kind);

    // Its thrust shows above it (it dives downwards) from 0.8 s before the dive.
    Entity& thrust = child(e, "thurstParticle", {0, 0.3f, 0});
    look(thrust, Visual::Shape::Triangle, {0.7f, 0.85f, 1.0f, 0.85f}, {0.2f, 0.26f}, 7, "flame_pale_blue");
    SpaceInvaderMovement& movement = e.add<SpaceInvaderMovement>();
    movement.thurstParticle = thrust;
    movement.speed = diveSpeed;

    // The warning glow at the muzzle lights during the last second before each shot.
    Entity& glow = child(e, "laserParticle", {0, -0.24f, 0});
    ring(glow, "ring_invader_warning", {1.0f, 0.38f, 0.75f, 1}, vec2(0.36f), 11);
    // Gun numbers past the end wrap round: with the eleven kinds listed, number 13 becomes 2,
    // which is InvaderShoot3. `gun` must not be negative, as `%` keeps the sign and the cast would
    // turn it into a huge index.
    InvaderGun& g = kGuns[std::size_t(gun % kInvaderGunKinds)](e);
    g.laserTemplate = shots.laser;
    // Same offset as the glow above, so the warning shows where the shot comes out; move both
    // together.
    g.firePoint = gunPoint(e, "firePoint", {0, -0.24f, 0});
    g.laserParticle = glow;
}

}  // namespace

TemplateRef invaderFormation(const FormationPlan& plan, const Effects& fx, const PickUps& drops,
                             const Shots& shots) {
    return makeTemplate(plan.name, [plan, &fx, &drops, &shots](Entity& holder) {
        SpaceInvaderHolderMovement& sweep = holder.add<SpaceInvaderHolderMovement>();
        sweep.direction = {plan.startLeft ? -1.0f : 1.0f, 0, 0};
        sweep.speed = plan.sweepSpeed;
        holder.add<LeaveWhenEmpty>();
        int member = 0;
        for (int r = 0; r < plan.rows; ++r)
            for (int c = 0; c < plan.columns; ++c) {
                // Centres the row on the holder: four columns stand at -1.08, -0.36, 0.36 and
                // 1.08, and an odd count puts one invader at 0.
                const float x = (float(c) - 0.5f * float(plan.columns - 1)) * kColumnSpacing;
                // Row 0 is the lowest, as y grows with `r`. `member` counts on across rows, which
                // keeps the names unique and moves the gun on by one each time.
                invader(holder, "invader" + std::to_string(member), {x, kRowSpacing * float(r), 0}, r,
                        plan.firstGun + member, plan.diveSpeed, fx, drops, shots);
                ++member;
            }
    });
}

}  // namespace iw::kit
