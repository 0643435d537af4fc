// The game's pointer module: the stock pointer processing plus a ban flag that
// swallows all input, pointer data of lifted fingers kept until no finger
// touches (drag and drop reads where a finger was lifted), and the mouse only
// while no finger is down (a phone has none). VT2DRaycaster lets objects
// refuse hits through filters.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input_module.h"
#include "engine/input/physics2d_raycaster.h"
#include "ui/input/vt_raycast_filter.h"

namespace Vantor {

enum class InputMode : int { Mouse = 0, Buttons = 1 };

class VTInputModule : public eng::PointerInputModule {
public:
    float m_PrevActionTime = 0;
    eng::Vec2 m_LastMoveVector;
    int m_ConsecutiveMoveCount = 0;
    eng::Vec2 m_LastMousePosition;
    eng::Vec2 m_MousePosition;
    eng::Ref<eng::Object> m_CurrentFocusedObject;
    bool m_Ban = false;
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10;
    float m_RepeatDelay = 0.5f;
    bool m_ForceModuleActive = false;

    bool Ban() const { return m_Ban; }
    void Ban(bool v) { m_Ban = v; }
    bool allowActivationOnMobileDevice() const { return m_ForceModuleActive; }
    void allowActivationOnMobileDevice(bool v) { m_ForceModuleActive = v; }
    InputMode inputMode() const { return InputMode::Mouse; }

    eng::PointerEventData* GetCurPointerData(int fingerId) { return pointerData(fingerId); }
    eng::Object* GetCurrentFocusedObject() const { return m_CurrentFocusedObject.get(); }

    void updateModule() override;
    bool isModuleSupported() const override;
    bool shouldActivateModule() const override;
    void activateModule() override;
    void deactivateModule() override;
    void process() override;

    void onAppFocus(bool focused) override { focused_ = focused; }

private:
    bool focused_ = true;
    bool unfocusedDesktop() const;
    bool sendUpdateEventToSelectedObject();
    bool sendMoveEventToSelectedObject();
    bool sendSubmitEventToSelectedObject();
    void processTouchEvents();
    bool hasFingerData() const;
    void processMouseEvent();
};

class VT2DRaycaster : public eng::Physics2DRaycaster {
public:
    // While filters are asked: the screen point (pixels, y down) of the
    // pointer being cast, finger or mouse; null otherwise. Filters that judge
    // by position read it (the mouse position does not follow touches).
    static const eng::Vec2* CastPosition() { return s_castPosition; }

    std::vector<eng::RaycastResult> m_RaycastResults;
    std::vector<IVTRaycastFilter*> m_VTRaycastFilters;
    int m_Count = 0;

    VT2DRaycaster() {
        m_RaycastResults.reserve(64);
        m_VTRaycastFilters.reserve(64);
    }
    void raycast(const eng::PointerEventData& data,
                 std::vector<eng::RaycastResult>& results) override;
    void Raycast(const eng::PointerEventData& data, std::vector<eng::RaycastResult>& results) {
        raycast(data, results);
    }

private:
    static inline const eng::Vec2* s_castPosition = nullptr;
};

}  // namespace Vantor
