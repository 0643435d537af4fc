// Gray mode for a UI image through the UI shader's keyword.
#pragma once

#include <memory>

#include "engine/gui/graphic.h"

namespace Vantor {

// A material modifier: every material the image is given is grayed the same way.
class VTImageGray : public eng::Component, public eng::gui::MaterialModifier {
public:
    bool m_IsGray = false;
    eng::Ref<eng::gui::Image> m_image;
    std::shared_ptr<eng::render::Material> m_Material;

    bool IsGray() const { return m_IsGray; }
    void IsGray(bool v);
    // The image's material was rebuilt: gray it the same way.
    std::shared_ptr<eng::render::Material> GetModifiedMaterial(
        std::shared_ptr<eng::render::Material> baseMaterial) override;

protected:
    void awake() override;

private:
    void apply();
};

}  // namespace Vantor
