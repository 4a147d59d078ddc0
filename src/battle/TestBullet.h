#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The developer test scene's own bullet: straight, along a parabola or along a cubic curve from
/// its shooter to its target.
class TestBullet : public engine::Component {
    ENGINE_COMPONENT(TestBullet)
public:
    static void Reflect(engine::TypeBuilder<TestBullet>& builder);

    /// Starts the flight from 10 units above `parent` toward `target`; without either the
    /// bullet removes itself.
    void SetProjectile(engine::GameObject* parent, engine::GameObject* target);
    /// One coordinate of the cubic curve through a, b, c, d at the current time.
    float FourPointBezier(float a, float b, float c, float d) const;
    /// A random spread point around `origin` for the curve's middle points.
    glm::vec3 RandomPointSetting(const glm::vec3& origin) const;

    /// 0 straight, 1 parabola, 2 cubic curve, -1 removed at once.
    int BulletMoveType = 0;
    float Speed = 10.0f;
    bool IsDestroyStopMoveObject = false;
    bool DestroyStopMove = false;
    float DestroyDelayCount = 1.5f;
    engine::Ref<engine::GameObject> ParentObject;
    engine::Ref<engine::GameObject> TargetObject;
    glm::vec3 StartPos{0.0f};
    glm::vec3 EndPos{0.0f};
    float TargetDistance = 0.0f;
    float MAX_Height = 60.0f;
    float MaXTime = 1.6f;
    float elapsetime = 0.0f;
    float EndHeight = 0.0f;
    float Height = 0.0f;
    float gravity = 0.0f;
    float fV_Y = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float fEndTime = 0.0f;
    float fV_X = 0.0f;
    float fV_Z = 0.0f;
    float posA = 55.55f;
    float posB = 20.55f;
    float posC = 55.55f;
    std::array<glm::vec3, 4> point{};
    glm::vec3 spare{0.0f};

protected:
    void Update() override;

private:
    void MoveTo(const glm::vec3& next);
    void RemoveAfter(float seconds);
    bool removing_ = false;
};
