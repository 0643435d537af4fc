// Paged scrolling: VTPageView (a scroll view whose content children are
// pages) and VTPageIndicator (a row of dots that can also pick a page).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/gui/graphic.h"
#include "engine/gui/scroll_view.h"
#include "engine/input/event_handlers.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "ui/widgets/vt_callback_list.h"

namespace Vantor {

class IVTPage {
public:
    virtual ~IVTPage() = default;
    virtual void ShowPage(int index) = 0;
};

class VTPageIndicator : public eng::Component {
public:
    std::shared_ptr<eng::render::Sprite> defaultState;
    std::shared_ptr<eng::render::Sprite> selectedState;
    // Read only while Build makes the dots; changing it later does not affect an existing row.
    bool interactive = true;
    float space = 0;
    float m_PageItemWidth = 0;
    float m_PageItemHeight = 0;
    std::shared_ptr<eng::render::Material> material;
    // Index of the highlighted dot; it survives Build, which paints the new row from it.
    int m_prevPage = 0;
    int m_layer = 0;

    void iPage(IVTPage* page) { m_IPage = page; }
    // Makes `count` dots, replacing the ones an earlier Build made.
    void Build(int count);
    void ShowPage(int pageIndex);
    void OnPageItemClick(eng::Object* dot, eng::PointerEventData& data);

private:
    eng::gui::Image* dot(int index) const;
    std::vector<eng::Ref<eng::Object>> m_items;  // the dots Build made, in order
    IVTPage* m_IPage = nullptr;  // the page view on the same panel; it outlives the dots' clicks
};

// Each child of content is one page, in child order, and the page's own anchoredPosition decides
// where content comes to rest.
class VTPageView : public eng::gui::ScrollView,
                   public IVTPage,
                   public eng::PointerUpHandler,
                   public eng::PointerExitHandler,
                   public eng::BeginDragHandler,
                   public eng::DragHandler,
                   public eng::EndDragHandler {
public:
    float m_dragTime = 0;
    bool m_drag = false;
    // Where content comes to rest, as an anchoredPosition; recomputed only by Init and GotoPage,
    // so later layout changes do not reach it.
    eng::Vec2 m_end;
    // Index of the last page, one less than the page count.
    int m_totalPage = 0;
    int m_currentPage = 0;
    bool _enableUpdate = false;
    eng::Vec2 m_contentPos;
    std::unique_ptr<eng::PointerEventData> m_dragEventData;
    eng::Ref<VTPageIndicator> pageIndicator;
    // Share of the remaining distance covered per frame; at 0 content would never arrive.
    float pageDamp = 0.2f;
    bool dragEnableOutSide = true;
    bool autoInit = true;
    VTCallbackList<> onScrollOver;
    VTCallbackList<> onPageChange;
    // Set when a drag begins and cleared when the pointer leaves; coming back does not set it
    // again, so with dragEnableOutSide off the drag stops following.
    bool m_isIn = false;

    int totalPage() const { return m_totalPage; }
    int currentPage() const { return m_currentPage; }

    VTPageView& Init(int page);
    // Does no range check: callers keep pageIndex between 0 and m_totalPage, as NextPage and
    // PrevPage do.
    void GotoPage(int pageIndex, bool anim);
    void ShowPage(int index) override { GotoPage(index, true); }
    void NextPage() {
        if (HasNextPage()) GotoPage(m_currentPage + 1, true);
    }
    void PrevPage() {
        if (HasPrevPage()) GotoPage(m_currentPage - 1, true);
    }
    bool HasNextPage() const { return m_currentPage < m_totalPage; }
    bool HasPrevPage() const { return m_currentPage > 0; }

    // Release and end of drag may both arrive; the first clears m_drag and the second then does
    // nothing.
    void onPointerUp(eng::PointerEventData& data) override { onEndDrag(data); }
    void onPointerExit(eng::PointerEventData&) override { m_isIn = false; }
    void onBeginDrag(eng::PointerEventData& data) override;
    void onDrag(eng::PointerEventData& data) override;
    void onEndDrag(eng::PointerEventData& data) override;
    void onAppFocus(bool focused) override;
    void lateUpdate() override;

private:
    bool horizontalAxis() const { return horizontal; }
    bool hasRaycastTarget() const;
    eng::Vec2 pagePosition(int index) const;
    void moveTo(eng::Vec2 p);
    int touchCount() const;
};

}  // namespace Vantor
