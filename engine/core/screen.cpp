/*
 * Holds one process-wide set of screen values, so a setter changes what later reads return.
 */
#include "engine/core/screen.h"

namespace eng::screen {
namespace {
Vec2 g_size{640, 1136};
std::optional<Rect> g_safeArea;
float g_dpi = 160;
}  // namespace

Vec2 size() {
    return g_size;
}
void setSize(Vec2 pixels) {
    g_size = pixels;
}

Rect safeArea() {
    // With no area set, the result follows the current size.
    return g_safeArea ? *g_safeArea : Rect{0, 0, g_size.x, g_size.y};
}
void setSafeArea(std::optional<Rect> area) {
    g_safeArea = area;
}

float dpi() {
    return g_dpi;
}
void setDpi(float dpi) {
    g_dpi = dpi;
}

}  // namespace eng::screen
