// Mirrors a UI graphic about the centre of its rectangle.
#pragma once

#include "engine/gui/graphic.h"

namespace Vantor {

class VTUIFlippable : public eng::Component {
public:
    bool m_Horizontal = false;
    bool m_Veritical = false;

    bool horizontal() const { return m_Horizontal; }
    void horizontal(bool v) {
        m_Horizontal = v;
        apply();
    }
    bool vertical() const { return m_Veritical; }
    void vertical(bool v) {
        m_Veritical = v;
        apply();
    }

protected:
    void awake() override { apply(); }
    void onEnable() override { apply(); }

private:
    // The graphic mirrors its quad itself as it builds it.
    void apply() {
        if (auto* g = object().get<eng::gui::Graphic>()) {
            g->mirrorHorizontal = m_Horizontal;
            g->mirrorVertical = m_Veritical;
        }
    }
};

}  // namespace Vantor
