/*
 * Drives the test scene's player unit from the keyboard. AniType is both the clip being shown and
 * the unit's mode: while it is NormalSkill or ActiveSkill, Update ignores the keys and waits for
 * the clip to reach its event window and then its end. The event fires bullets or creates the
 * skill effect, and the end returns the unit to Idle, where keys count again. Start needs the
 * boards built by TestSceneController and takes the first child of "EnemyList" as the target.
 */
#include "battle/TestUnit.h"

#include <glm/geometric.hpp>

#include "battle/EffectAutoDestroy.h"
#include "battle/TestBullet.h"
#include "battle/TestSceneController.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(TestUnit);

void TestUnit::Reflect(engine::TypeBuilder<TestUnit>& b) {
    b.Field("movespeed", &TestUnit::movespeed)
        .Field("AttackRangeType", &TestUnit::AttackRangeType)
        .Field("BulletModel", &TestUnit::BulletModel)
        .Field("SkillModel", &TestUnit::SkillModel)
        .Field("BulletCount", &TestUnit::BulletCount)
        .Field("skilltype", &TestUnit::skilltype)
        .Field("skillMoveSpeed", &TestUnit::skillMoveSpeed);
}

void TestUnit::Start() {
    AniController = GetComponent<AnimationController>();
    if (!AniController)
        AniController = GetGameObject()->AddComponent<AnimationController>();
    if (engine::GameObject* enemies = engine::GameObject::Find("EnemyList");
        enemies && enemies->ChildCount() > 0)
        TempTarget = enemies->GetChild(0);
    engine::Transform* t = GetTransform();
    t->SetLocalScale(t->LocalScale() * 10.0f);
    engine::GameObject* holder = engine::GameObject::Find("TestSceneController");
    const TestSceneController* scene =
        holder ? holder->GetComponent<TestSceneController>() : nullptr;
    engine::GameObject* board = scene ? scene->FriendTile.Get() : nullptr;
    const int index = scene ? scene->FriendUnitPosition : 45;
    // Without a board, or with an index outside it, the unit keeps its scene position.
    if (board && index >= 0 && index < board->ChildCount())
        t->SetPosition(board->GetChild(index)->GetTransform()->Position());
    // AniType starts as Non, so this request differs from it and the clip really starts.
    ChangeAnimation(ZUG::eUnitStateType::Idle, 0.0f, true);
}

void TestUnit::ChangeAnimation(ZUG::eUnitStateType state, float fade, bool play) {
    // Update asks for Move on every frame a key is held; without this check the walk clip would be
    // requested again each time.
    if (state == AniType)
        return;
    // Recorded before the controller is checked, so the mode changes even when no clip can be
    // shown.
    AniType = state;
    AnimationController* controller = AniController.Get();
    if (controller == nullptr)
        return;
    switch (state) {
        case ZUG::eUnitStateType::Non:
        case ZUG::eUnitStateType::Idle:
            controller->SetCustomAniSpeed(1.0f);
            controller->SetAnimation("Idle", fade, play);
            break;
        case ZUG::eUnitStateType::NormalSkill:
        case ZUG::eUnitStateType::PassiveSkill:
        case ZUG::eUnitStateType::AutoSkill:
            controller->SetCustomAniSpeed(1.0f);
            controller->SetAnimation("Attack", fade, play);
            break;
        case ZUG::eUnitStateType::ActiveSkill:
            controller->SetCustomAniSpeed(1.0f);
            controller->SetAnimation("Skill", fade, play);
            break;
        case ZUG::eUnitStateType::Move:
        case ZUG::eUnitStateType::FixedMove:
            controller->SetCustomAniSpeed(1.0f);
            controller->SetAnimation("Move", fade, play);
            break;
        case ZUG::eUnitStateType::SeachAttackTarget:
            controller->SetAnimation("Idle", fade, play);
            break;
        // States without a clip here still change AniType but leave the current animation running.
        default:
            break;
    }
}

void TestUnit::FaceTarget() {
    engine::GameObject* target = TempTarget.Get();
    if (target == nullptr)
        return;
    engine::Transform* t = GetTransform();
    glm::vec3 dir = target->GetTransform()->Position() - t->Position();
    // Height is dropped so that the unit turns only about the vertical axis and does not tilt
    // toward a higher or lower target.
    dir.y = 0.0f;
    if (glm::length(dir) > 0.00001f)
        t->SetRotation(engine::Transform::LookRotation(glm::normalize(dir)));
}

void TestUnit::FireBullets() {
    if (!BulletModel)
        return;
    // All bullets leave in the same frame with the same shooter and target, so they differ only
    // through the random parts of the parabola and the curve. A count of 0 or less fires nothing.
    for (int i = 0; i < BulletCount; ++i) {
        engine::GameObject* shot = Instantiate(BulletModel);
        if (shot == nullptr)
            continue;
        TestBullet* bullet = shot->GetComponent<TestBullet>();
        if (bullet == nullptr)
            bullet = shot->AddComponent<TestBullet>();
        bullet->SetProjectile(GetGameObject(), TempTarget.Get());
    }
}

void TestUnit::CreateSkillEffect() {
    if (!SkillModel)
        return;
    engine::GameObject* effect = Instantiate(SkillModel);
    if (effect == nullptr)
        return;
    // Added only when the template does not carry its own.
    if (effect->GetComponent<EffectAutoDestroy>() == nullptr)
        effect->AddComponent<EffectAutoDestroy>();
    if (skilltype == 1) {
        TestBullet* bullet = effect->GetComponent<TestBullet>();
        if (bullet == nullptr)
            bullet = effect->AddComponent<TestBullet>();
        // These override the template's values and must precede SetProjectile, which reads
        // BulletMoveType to prepare the flight.
        bullet->BulletMoveType = 0;
        bullet->Speed = skillMoveSpeed;
        bullet->SetProjectile(GetGameObject(), TempTarget.Get());
    } else if (engine::GameObject* target = TempTarget.Get()) {
        // Without a target the effect stays where it was created.
        effect->GetTransform()->SetPosition(target->GetTransform()->Position());
    }
}

void TestUnit::Update() {
    AnimationController* controller = AniController.Get();
    if (controller == nullptr)
        return;
    // The clip is advanced before its time is read below, so the event and end checks see this
    // frame's state.
    controller->UpdateFrame();
    const bool attacking =
        AniType == ZUG::eUnitStateType::NormalSkill || AniType == ZUG::eUnitStateType::ActiveSkill;
    if (!attacking) {
        struct Walk {
            engine::KeyCode key;
            glm::vec3 dir;
        };
        static constexpr Walk kWalks[] = {{engine::KeyCode::W, {0.0f, 0.0f, 1.0f}},
                                          {engine::KeyCode::A, {-1.0f, 0.0f, 0.0f}},
                                          {engine::KeyCode::S, {0.0f, 0.0f, -1.0f}},
                                          {engine::KeyCode::D, {1.0f, 0.0f, 0.0f}}};
        const Walk* walk = nullptr;
        // The first held key in the order W, A, S, D wins, so W and D together walk straight along
        // +Z and there are no diagonals.
        for (const Walk& w : kWalks) {
            if (engine::Input::GetKey(w.key)) {
                walk = &w;
                break;
            }
        }
        engine::Transform* t = GetTransform();
        if (walk != nullptr) {
            t->SetRotation(engine::Transform::LookRotation(walk->dir));
            // The directions have length 1, so movespeed is in units per second: 50 at a frame of
            // 0.02 s moves the unit by 1.
            t->SetPosition(t->Position() + walk->dir * movespeed * engine::Time::DeltaTime());
            ChangeAnimation(ZUG::eUnitStateType::Move, 0.1f, true);
        } else if (AniType == ZUG::eUnitStateType::Move) {
            ChangeAnimation(ZUG::eUnitStateType::Idle, 0.1f, true);
        }
        // This comes after the walking step, so an attack pressed while walking replaces the Move
        // clip in the same frame. Space takes precedence over F.
        if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
            FaceTarget();
            ChangeAnimation(ZUG::eUnitStateType::NormalSkill, 0.0f, true);
        } else if (engine::Input::GetKeyDown(engine::KeyCode::F)) {
            FaceTarget();
            if (controller->GetAniClip("Skill")) {
                ChangeAnimation(ZUG::eUnitStateType::ActiveSkill, 0.0f, true);
            } else {
                ChangeAnimation(ZUG::eUnitStateType::NormalSkill, 0.0f, true);
                // A model without a "Skill" clip casts with "Attack". The mode is set by hand
                // afterwards because ChangeAnimation would look for the absent clip; left at
                // NormalSkill, the event would be that of a normal attack instead of the skill
                // effect.
                AniType = ZUG::eUnitStateType::ActiveSkill;
            }
        }
        // An attack begun in this frame has its event and end checked from the next update on.
        return;
    }
    // The attack's event, once per attack.
    const float time = controller->NormalizedTime();
    // The window spans many frames: 0.4 to 0.6 of a one-second clip is about 12 frames at 60 per
    // second. The flag keeps the event to one of them.
    if (!AniEventCheck) {
        if (AniType == ZUG::eUnitStateType::ActiveSkill && time >= 0.4f && time <= 0.6f) {
            AniEventCheck = true;
            CreateSkillEffect();
        } else if (AniType == ZUG::eUnitStateType::NormalSkill && AttackRangeType == 2 &&
                   time >= 0.4f && time <= 0.5f) {
            // Only a ranged attack gets here; a melee attack plays its clip without an event.
            AniEventCheck = true;
            FireBullets();
        }
    }
    if (controller->AnimationEnd()) {
        ChangeAnimation(ZUG::eUnitStateType::Idle, 0.1f, true);
        // Rearms the event for the next attack.
        AniEventCheck = false;
    }
}
