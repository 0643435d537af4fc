/*
 * Waits delayTime after each enabling, then starts the slide and the fade together. Other code can
 * start either tween alone, through the interfaces or by message.
 */
#include "effects/item_move_com.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace Tesk {

void ItemMoveCom::awake() {
    mSp = object().get<eng::render::SpriteRenderer>();
}

void ItemMoveCom::start() {
    // Keeps the item invisible until slideIn fades it in.
    if (auto* sp = mSp.get()) sp->color.a = 0;
}

void ItemMoveCom::onEnable() {
    startRoutine(slideIn(), "slideIn");
}

void ItemMoveCom::onDisable() {
    // Shown again later, it waits its whole delay again.
    stopRoutine("slideIn");
}

eng::Routine ItemMoveCom::slideIn() {
    co_await eng::waitSeconds(delayTime);
    ItemMove(targetPos);
    ItemFade(1);
}

void ItemMoveCom::ItemMove(eng::Vec3 pos) {
    eng::tween::moveLocal(object(), pos, roundTime).setEase(eng::Ease::OutBack);
}

void ItemMoveCom::ItemFade(float alpha) {
    if (auto* sp = mSp.get()) eng::tween::fade(*sp, alpha, 0.2f).setEase(eng::Ease::Linear);
}

bool ItemMoveCom::receiveMessage(std::string_view name, const std::any& arg) {
    if (name == "ItemMove") {
        if (const auto* p = std::any_cast<eng::Vec3>(&arg)) ItemMove(*p);
        return true;
    }
    if (name == "ItemFade") {
        // An argument of another type, such as an int or a double, is ignored, yet the message
        // still counts as handled.
        if (const auto* a = std::any_cast<float>(&arg)) ItemFade(*a);
        return true;
    }
    return false;
}

}  // namespace Tesk
