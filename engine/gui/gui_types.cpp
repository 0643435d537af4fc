/*
 * Binds eight GUI component types to string names through a reflection registry, each with a chain
 * that pairs a field name with a member pointer. Code that holds only a name can then reach the
 * type or value behind it. The strings are independent of the C++ identifiers: renaming a member
 * does not change its string, and data written with a string depends on that string staying the
 * same.
 */
#include "engine/gui/gui_types.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/scroll_view.h"
#include "engine/gui/text.h"

namespace eng::gui {

void registerGuiTypes() {
    // These five are the inputs of the layout. Its results, localRect_ and canvasRect_, are
    // private and are not registered.
    Types::add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
    Types::add<Canvas>("Canvas")
        .field("renderMode", &Canvas::renderMode)
        .field("sortingLayer", &Canvas::sortingLayer)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("planeDistance", &Canvas::planeDistance);
    Types::add<CanvasScaler>("CanvasScaler")
        .field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    Types::add<RectMask>("RectMask");
    // The string imageType stands for the member type; every other name here matches its member.
    Types::add<Image>("Image")
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("material", &Image::material)
        .field("mirrorHorizontal", &Image::mirrorHorizontal)
        .field("mirrorVertical", &Image::mirrorVertical)
        .field("sprite", &Image::sprite)
        .field("overrideSprite", &Image::overrideSprite)
        .field("preserveAspect", &Image::preserveAspect)
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise);
    // The first five members are inherited, not declared in Text itself, and are listed here again
    // as they are for Image.
    Types::add<Text>("Text")
        .field("color", &Text::color)
        .field("raycastTarget", &Text::raycastTarget)
        .field("material", &Text::material)
        .field("mirrorHorizontal", &Text::mirrorHorizontal)
        .field("mirrorVertical", &Text::mirrorVertical)
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("richText", &Text::richText)
        .field("lineSpacing", &Text::lineSpacing);
    // Settings and references only: the drag and velocity state is private and stays out.
    Types::add<ScrollView>("ScrollView")
        .field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("movementType", &ScrollView::movementType)
        .field("elasticity", &ScrollView::elasticity)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate)
        .field("scrollSensitivity", &ScrollView::scrollSensitivity);
    // The name value leads to initialValue, not to the private value_ that value() returns, so a
    // value set by name does not pass through setValue with its clamping and callback.
    Types::add<Slider>("Slider")
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::initialValue);
}

}  // namespace eng::gui
