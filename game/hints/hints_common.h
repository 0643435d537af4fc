// Small helpers the hint, coin and HUD panels share.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/gui/text.h"
#include "framework/events/vt_box.h"
#include "ui/widgets/vt_button_scale.h"

namespace Tesk {

class JGameSaveDataManager;
class JPushAnswerManager;

namespace hints {
JGameSaveDataManager* save();
JPushAnswerManager* walkthrough();
void showPanel(int uiid);
void hidePanel(int uiid);
// `fn` runs on every click of `button` (nothing when the button is missing).
void bind(const eng::Ref<Vantor::VTButtonScale>& button, std::function<void()> fn);
void setText(const eng::Ref<eng::gui::Text>& text, const std::string& value);
// A child panel of the HUD: adopted by the HUD on its first show, drawn on
// the canvas by itself when no HUD is there to adopt it.
void attachToHud(eng::Object& view);
}  // namespace hints

}  // namespace Tesk
