#pragma once

#include <memory>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// A portrait, frame or mark of a guild screen: the sprite at the image path of the profile item
/// with that id. An id the profile table does not hold, or an image that does not load, shows the
/// picture the layout gave (`fallback`), never the last player's.
class GuildProfileImage {
public:
    static void Show(engine::Image* image, int profileId,
                     const std::shared_ptr<engine::Sprite>& fallback);
};
