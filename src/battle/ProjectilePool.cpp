#include "battle/ProjectilePool.h"

#include "battle/Projectile.h"
#include "engine/core/Reflection.h"
#include "services/ResourceManager.h"

ENGINE_REGISTER_COMPONENT(ProjectilePool);

namespace {

// Room for the bullets of one path in flight at once before a kept list grows.
constexpr std::size_t kIdleRoom = 32;

}  // namespace

Projectile* ProjectilePool::Take(const std::string& path) {
    if (path.empty())
        return nullptr;
    auto kept = idle_.find(path);
    if (kept != idle_.end()) {
        std::vector<engine::Ref<Projectile>>& list = kept->second;
        while (!list.empty()) {
            Projectile* projectile = list.back().Get();
            list.pop_back();
            if (projectile == nullptr)
                continue;  // destroyed while kept
            // Back as a new copy would stand: the pool's last child, and no step in the frame
            // it is fired in (one made now has not started yet).
            projectile->GetGameObject()->SetAsLastSibling();
            projectile->GetGameObject()->SetActive(true);
            projectile->holdAtSetUp_ = true;
            return projectile;
        }
    }
    engine::GameObject* object = ResourceManager::GetInstance()->Instantiate(path);
    if (object == nullptr)
        return nullptr;
    if (kept == idle_.end()) {
        kept = idle_.try_emplace(path).first;
        kept->second.reserve(kIdleRoom);
    }
    object->SetParent(GetGameObject());
    Projectile* projectile = object->GetComponent<Projectile>();
    if (projectile == nullptr)
        projectile = object->AddComponent<Projectile>();
    projectile->pool_ = this;
    projectile->poolKey_ = &kept->first;
    return projectile;
}

void ProjectilePool::Return(Projectile& projectile) {
    projectile.GetGameObject()->SetActive(false);
    if (projectile.poolKey_ == nullptr)
        return;
    if (const auto kept = idle_.find(*projectile.poolKey_); kept != idle_.end())
        kept->second.emplace_back(&projectile);
}

std::size_t ProjectilePool::Idle(const std::string& path) const {
    const auto kept = idle_.find(path);
    return kept != idle_.end() ? kept->second.size() : 0;
}
