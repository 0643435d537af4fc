/*
 * Keeps a UI image's gray state in step with m_IsGray, through changes of the flag and of the
 * material alike.
 */
#include "ui/widgets/vt_image_gray.h"

#include "engine/core/object.h"
#include "ui/widgets/vt_ui_material.h"

namespace Vantor {

void VTImageGray::awake() {
    if (m_image) return;
    m_image = object().get<eng::gui::Image>();
    if (m_image) m_Material = giveUIMaterial(*m_image);
    apply();
}

void VTImageGray::IsGray(bool v) {
    if (m_IsGray == v) return;
    m_IsGray = v;
    apply();
}

std::shared_ptr<eng::render::Material> VTImageGray::GetModifiedMaterial(
    std::shared_ptr<eng::render::Material> baseMaterial) {
    m_Material = baseMaterial;
    apply();
    return baseMaterial;
}

void VTImageGray::apply() {
    auto* img = m_image.get();
    if (!img) return;
    if (m_Material && img->material != m_Material) img->material = m_Material;
    setGray(*img, m_IsGray);
    // Read back after setGray, so m_Material names the material the image ends up with.
    m_Material = img->material;
}

}  // namespace Vantor
