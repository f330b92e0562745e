#pragma once
// Shakes the camera entity along a damped, noisy back-and-forth path around its local origin,
// tilting it with each swing, then brings it back to rest. The camera's placement in the scene
// belongs to its parent: this entity rests at its local origin with no rotation.

#include "engine/core/component.h"

namespace iw {

class CameraShake final : public Component {
public:
    // One shake, as each caller sets it in the scene.
    class Properties {
    public:
        float angle = 0.0f;            // degrees; direction of the first swing
        float strength = 0.0f;         // world units; radius of the swings at full strength
        float speed = 0.0f;            // world units per second between two waypoints
        float duration = 0.0f;         // seconds until the swings have died down
        float noisePercent = 0.0f;     // 0..1; each swing's direction deviates up to +-90 degrees times this
        float dampingPercent = 0.0f;   // 0..1; shape of the decay (see DampingCurve)
        float rotationPercent = 0.0f;  // 0..1; tilt per swing as a fraction of maxAngle
    };

    static constexpr float maxAngle = 10.0f;   // degrees of tilt at full rotationPercent and strength
    // What the player's reduced-shake setting (saved "ReducedShake" = 1) leaves of every shake.
    static constexpr float reducedShakeScale = 0.25f;
    // Every shake's strength and tilt are multiplied by this; read from the saved setting at creation.
    float shakeScale = 1.0f;
    Properties testProperties;                 // shake started by the space key
    Properties testPropertiesTwo;              // kept for the scene; not used here

    // Stops a running shake where it is and starts a new one from that pose, scaled by shakeScale;
    // its first step runs now.
    void StartShake(Properties properties);
    // The shake itself; advances once per frame.
    Sequence Shake(Properties properties);
    // (1 - x^e)^3 with e = 2 - 1.75 * dampingPercent, both arguments clamped to 0..1.
    static float DampingCurve(float x, float dampingPercent);

private:
    void onCreate() override;
    void frameTick() override;

    int currentShake = 0;   // number of the latest shake started, counting from 1; 0 until the first
};

}  // namespace iw
