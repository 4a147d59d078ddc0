#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/MonoSingleton.h"

class Projectile;

/// Keeps the bullet objects of ended projectiles, hidden, by resource path, and hands them out
/// again, so that a battle's normal bullets are instantiated only until there are as many as fly
/// at once. Lives for the whole run; its bullets are its children and survive scene loads with
/// it.
class ProjectilePool : public MonoSingleton<ProjectilePool> {
    ENGINE_COMPONENT(ProjectilePool)
public:
    /// A bullet of `path` with its projectile, shown and ready for SetProjectile: a kept one,
    /// else a new instance (with a Projectile added when its template has none). Null when the
    /// path names no object template.
    Projectile* Take(const std::string& path);
    /// Hides an ended projectile's object and keeps it for its path.
    void Return(Projectile& projectile);
    /// How many ended bullets of `path` wait to be used again.
    std::size_t Idle(const std::string& path) const;

private:
    std::unordered_map<std::string, std::vector<engine::Ref<Projectile>>> idle_;
};
