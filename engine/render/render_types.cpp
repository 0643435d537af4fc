/*
 * Tells the type registry which component types the renderer has and which members are reachable
 * by name. One call adds the camera and the sprite and mesh renderers, then passes on to the GUI's
 * own registration.
 */
#include "engine/render/render_types.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/gui/gui_types.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace eng::render {

void registerRenderTypes() {
    // The string is the key and the pointer the member behind it, and the two may differ: "near"
    // reaches nearClip. Renaming a member leaves the key alone, while changing a key breaks data
    // that uses it.
    Types::add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("near", &Camera::nearClip)
        .field("far", &Camera::farClip)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("clearFlags", &Camera::clearFlags)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMaskBits)
        .field("postEffect", &Camera::postEffect);
    // A layer name written straight to the member bypasses setSortingLayer(); sortingLayerIndex()
    // still notices, because it compares names.
    Types::add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("material", &SpriteRenderer::material);
    Types::add<MeshRenderer>("MeshRenderer")
        .field("texture", &MeshRenderer::texture)
        .field("color", &MeshRenderer::color)
        .field("size", &MeshRenderer::size)
        .field("pivot", &MeshRenderer::pivot)
        .field("columns", &MeshRenderer::columns)
        .field("rows", &MeshRenderer::rows)
        .field("sortingLayer", &MeshRenderer::sortingLayer)
        .field("sortingOrder", &MeshRenderer::sortingOrder)
        .field("material", &MeshRenderer::material);
    gui::registerGuiTypes();
}

}  // namespace eng::render
