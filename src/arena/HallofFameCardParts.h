#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/HallofFameData.h"

/// How the hall of fame's season cards reach the parts of their places: a component at a child
/// path (an empty reference when the document lacks it) and showing or hiding a part that may be
/// missing.
class HallofFameCardParts {
public:
    template <class T>
    static engine::Ref<T> At(engine::GameObject& root, const std::string& path) {
        engine::GameObject* found = root.FindChild(path);
        return engine::Ref<T>(found ? found->GetComponent<T>() : nullptr);
    }
    static void Show(engine::Component* part, bool shown) {
        if (part)
            part->GetGameObject()->SetActive(shown);
    }
};

/// The player of one place on a season card: portrait, frame and nickname, and the template's
/// pictures, shown for a player whose profile items the table lacks.
struct HallofFamePlayerParts {
    engine::Ref<engine::Image> portrait;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Text> name;
    std::shared_ptr<engine::Sprite> templatePortrait;
    std::shared_ptr<engine::Sprite> templateFrame;

    /// Finds the three parts at their paths under `root` and keeps the template's pictures.
    void Find(engine::GameObject& root, const std::string& portraitPath,
              const std::string& framePath, const std::string& namePath);
    /// Shows or hides the portrait, the frame and the nickname, in that order.
    void Show(bool present) const;
    /// Shows `user`'s pictures (the template's for one the table lacks) and nickname.
    void Fill(const HallofFame& user) const;
};
