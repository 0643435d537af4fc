/*
 * Takes the image on its own object in awake; start begins the one-frame wait only if that image
 * already has a sprite.
 */
#include "effects/j_set_nativa_size.h"

#include "engine/core/object.h"
#include "engine/gui/graphic.h"

namespace Tesk {

void JSetNativaSize::awake() {
    mImg = object().get<eng::gui::Image>();
}

void JSetNativaSize::start() {
    if (auto* img = mImg.get(); img && img->sprite) startRoutine(sizeLater());
}

eng::Routine JSetNativaSize::sizeLater() {
    co_await eng::nextFrame();
    if (auto* img = mImg.get()) img->setNativeSize();
}

}  // namespace Tesk
