#include "content/kit/eyes.h"

#include "content/kit/enemies.h"
#include "content/kit/widgets.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/visual.h"
#include "game/enemies/enemy_laser.h"
#include "game/enemies/enemy_movement.h"
#include "game/enemies/eye_look_at.h"
#include "game/presentation/child_rotation.h"

namespace iw::kit {

using glm::vec2;

TemplateRef eye(const Effects& fx, const PickUps& drops, const Shots& shots) {
    return makeTemplate("eye", [&fx, &drops, &shots](Entity& root) {
        Rigidbody2D& body = root.add<Rigidbody2D>();
        enemyBody(root, 5, 0.36f, fx, drops);
        look(root, Visual::Shape::Circle, {0.88f, 0.93f, 1.0f, 1}, vec2(0.72f), 9, "eye_white");
        Entity& iris = child(root, "iris", {0, 0.14f, 0});
        look(iris, Visual::Shape::Circle, {0.1f, 0.85f, 0.95f, 1}, vec2(0.34f), 10, "eye_iris");
        Entity& pupil = child(iris, "pupil", {0, 0.04f, 0});
        look(pupil, Visual::Shape::Circle, {0.03f, 0.04f, 0.08f, 1}, vec2(0.15f), 11, "eye_pupil");
        // The socket sits on the eye's centre, so only its turn needs holding: the rim and the
        // glint stay lit from the top left however the eye looks.
        Entity& socket = child(root, "socket");
        ring(socket, "ring_eye_socket", {0.11f, 0.17f, 0.28f, 1}, vec2(0.82f), 12);
        socket.add<ChildRotation>();
        Entity& glint = child(socket, "glint", {-0.15f, 0.15f, 0});
        look(glint, Visual::Shape::Circle, {1, 1, 1, 0.85f}, vec2(0.1f), 13, "glint");

        // Drifts straight down; its model is an empty pivot, as the eye never banks.
        EnemyMovement& drift = root.add<EnemyMovement>();
        drift.currentState = EnemyMovement::states::straight;
        drift.speed = 0.9f;
        drift.rb = child(root, "model");
        EyeLookAt& watch = root.add<EyeLookAt>();
        watch.rb = body;
        watch.rotateSpeed = 220.0f;
        // The gun points along the eye's up axis: where it looks.
        EnemyLaser& gun = root.add<EnemyLaser>();
        gun.bulletTemplate = shots.laser;
        gun.firePoint = gunPoint(root, "firePoint", {0, 0.45f, 0}, 180.0f);
        gun.shootSpeed = 2.0f;
        gun.shootParticle = fx.muzzle;
    });
}

}  // namespace iw::kit
