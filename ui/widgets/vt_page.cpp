/*
 * Snaps a scroll view to one child page at a time and keeps a row of dots in step with it. Init
 * fixes the last page index and the starting position, then builds the dots; a dot click comes
 * back through IVTPage::ShowPage into GotoPage. A drag is followed by the base scroll view until
 * onEndDrag picks a target page, after which lateUpdate eases content towards m_end. m_drag and
 * _enableUpdate decide which of the two moves content in a frame.
 */
#include "ui/widgets/vt_page.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gui/graphic.h"
#include "engine/input/input.h"
#include "ui/widgets/vt_event_trigger_listener.h"

namespace Vantor {

// ---- indicator -----------------------------------------------------------------

eng::gui::Image* VTPageIndicator::dot(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_items.size()) return nullptr;
    eng::Object* c = m_items[static_cast<size_t>(index)].get();
    return c ? c->get<eng::gui::Image>() : nullptr;
}

void VTPageIndicator::Build(int count) {
    // Without both sprites nothing is changed, so a row built earlier stays as it is.
    if (!defaultState || !selectedState) return;
    const eng::Vec2 size = defaultState->sizeInUnits() * 100.0f;
    m_PageItemWidth = size.x;
    m_PageItemHeight = size.y;
    const float step = m_PageItemWidth + space;
    // A panel may Init its page view before the view's own first Init: the
    // second Build replaces the row instead of adding another.
    for (auto& old : m_items)
        if (eng::Object* o = old.get()) world().destroyNow(*o);
    m_items.clear();
    for (int i = 0; i < count; ++i) {
        eng::Object& item = world().createObject("PageItem", &object());
        m_items.emplace_back(&item);
        auto* rt = item.add<eng::gui::RectTransform>();
        auto* img = item.add<eng::gui::Image>();
        // Uses the remembered selection, because ShowPage returns early when asked for m_prevPage
        // and would never paint that dot.
        img->sprite = i == m_prevPage ? selectedState : defaultState;
        if (material) img->material = material;
        rt->sizeDelta = size;
        item.transform().setLocalScale({1, 1, 1});
        // Centres the row on x = 0: three dots 20 wide with space 10 have a step of 30 and land at
        // -30, 0 and 30.
        rt->anchoredPosition = {
            step * static_cast<float>(i) - step * static_cast<float>(count - 1) / 2, 0};
        if (interactive)
            VTEventTriggerListener::Get(item)->OnClick.AddListener(
                [this](eng::Object* d, eng::PointerEventData& data) { OnPageItemClick(d, data); });
    }
}

void VTPageIndicator::ShowPage(int pageIndex) {
    if (pageIndex == m_prevPage) return;
    if (auto* old = dot(m_prevPage)) old->sprite = defaultState;
    if (auto* now = dot(pageIndex)) now->sprite = selectedState;
    m_prevPage = pageIndex;
}

void VTPageIndicator::OnPageItemClick(eng::Object* d, eng::PointerEventData&) {
    auto* in = world().system<eng::Input>();
    if (!m_IPage || !d || (in && in->touchCount() > 1)) return;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == d) m_IPage->ShowPage(static_cast<int>(i));
}

// ---- page view -----------------------------------------------------------------

int VTPageView::touchCount() const {
    auto* in = world().system<eng::Input>();
    return in ? in->touchCount() : 0;
}

bool VTPageView::hasRaycastTarget() const {
    auto* g = object().get<eng::gui::Graphic>();
    return g && g->raycastTarget;
}

// Content has to move opposite to a page's own offset to bring it into place: a page at x = 800
// needs content at x = -800. A missing page gives the zero position.
eng::Vec2 VTPageView::pagePosition(int index) const {
    eng::gui::RectTransform* c = content.get();
    eng::Object* page = c ? c->object().child(static_cast<size_t>(index)) : nullptr;
    auto* rt = page ? page->get<eng::gui::RectTransform>() : nullptr;
    return rt ? eng::Vec2{-rt->anchoredPosition.x, -rt->anchoredPosition.y} : eng::Vec2{};
}

void VTPageView::moveTo(eng::Vec2 p) {
    if (auto* c = content.get()) c->anchoredPosition = p;
}

VTPageView& VTPageView::Init(int page) {
    // Initialised by its panel: the automatic Init(0) would throw away the
    // page the panel chose.
    autoInit = false;
    eng::gui::RectTransform* c = content.get();
    if (!c) return *this;
    c->pivot = horizontalAxis() ? eng::Vec2{0, 0.5f} : eng::Vec2{0.5f, 1};
    // Holds the last index, not the count: three children give 2. Empty content gives -1, and the
    // max below keeps the clamp range valid.
    m_totalPage = static_cast<int>(c->object().childCount()) - 1;
    page = std::clamp(page, 0, std::max(0, m_totalPage));
    m_currentPage = page;
    m_end = pagePosition(page);
    moveTo(m_end);
    if (auto* ind = pageIndicator.get()) {
        ind->iPage(this);
        ind->Build(m_totalPage + 1);
        ind->ShowPage(page);
    }
    return *this;
}

void VTPageView::GotoPage(int pageIndex, bool anim) {
    // Cleared before the early return, so asking for the current page still ends a drag.
    m_drag = false;
    if (pageIndex == m_currentPage) return;
    m_currentPage = pageIndex;
    m_end = pagePosition(pageIndex);
    _enableUpdate = true;
    // Listeners already see the new m_currentPage and m_end here, though content has not moved
    // yet.
    onPageChange.Invoke();
    if (auto* ind = pageIndicator.get()) ind->ShowPage(pageIndex);
    if (!anim) {
        // The jump leaves lateUpdate nothing to ease, so onScrollOver does not fire.
        _enableUpdate = false;
        moveTo(m_end);
    }
}

void VTPageView::onBeginDrag(eng::PointerEventData& data) {
    if (touchCount() > 1 || !hasRaycastTarget() || data.button != eng::PointerButton::Left) return;
    m_drag = true;
    _enableUpdate = true;
    m_isIn = true;
    if (auto* c = content.get()) m_contentPos = c->anchoredPosition;
    m_dragTime = static_cast<float>(world().time().realtime);
    beginDrag(data.position);
}

void VTPageView::onDrag(eng::PointerEventData& data) {
    if (touchCount() > 1 || (!dragEnableOutSide && !m_isIn)) return;
    // onAppFocus receives no pointer data, so it ends the drag with this copy of the last event.
    m_dragEventData = std::make_unique<eng::PointerEventData>(data);
    if (hasRaycastTarget()) drag(data.position);
}

void VTPageView::onAppFocus(bool focused) {
    if (focused || !m_dragEventData) return;
    m_isIn = false;
    // A local copy, since onEndDrag resets m_dragEventData while still reading its argument.
    eng::PointerEventData data = *m_dragEventData;
    onEndDrag(data);
}

void VTPageView::onEndDrag(eng::PointerEventData& data) {
    if (!hasRaycastTarget() || data.button != eng::PointerButton::Left || !m_drag) return;
    m_drag = false;
    endDrag();
    m_dragEventData.reset();
    const bool h = horizontalAxis();
    // Screen pixels run y down: a swipe up has a negative y.
    const float moved =
        h ? data.position.x - data.pressPosition.x : data.pressPosition.y - data.position.y;
    const float seconds = static_cast<float>(world().time().realtime) - m_dragTime;
    int target = m_currentPage;
    // A flick: over 50 pixels from the press, ended within 0.2 s of the drag's start. With
    // horizontal paging, a press at x = 300 released at 200 moves -100 and picks the next page.
    if (std::fabs(moved) > 50 && seconds < 0.2f) {
        // Left (or up) shows the next page.
        const bool next = h ? moved <= -0.5f : moved >= 0.5f;
        const bool prev = h ? moved >= 0.5f : moved <= -0.5f;
        if (next)
            target = m_currentPage + 1;
        else if (prev)
            target = m_currentPage - 1;
    } else if (auto* c = content.get()) {
        eng::gui::RectTransform* view =
            viewport.get() ? viewport.get() : object().get<eng::gui::RectTransform>();
        const eng::Rect r = view ? view->rect() : eng::Rect{};
        // A slower drag has to carry content past half the viewport: with a width of 400, an
        // offset of -250 goes to the next page and -150 stays.
        const eng::Vec2 off = c->anchoredPosition - m_contentPos;
        if (h) {
            if (off.x < -r.w / 2)
                target = m_currentPage + 1;
            else if (off.x > r.w / 2)
                target = m_currentPage - 1;
        } else {
            if (off.y > r.h / 2)
                target = m_currentPage + 1;
            else if (off.y < -r.h / 2)
                target = m_currentPage - 1;
        }
    }
    if (target < 0 || target > m_totalPage) target = m_currentPage;
    if (target != m_currentPage)
        GotoPage(target, true);
    else
        _enableUpdate = true;  // settle back onto the current page
}

void VTPageView::lateUpdate() {
    if (autoInit) {
        autoInit = false;
        Init(0);
    }
    if (m_drag) {
        ScrollView::lateUpdate();
        return;
    }
    eng::gui::RectTransform* c = content.get();
    if (!_enableUpdate || !c) return;
    const bool h = horizontalAxis();
    float& pos = h ? c->anchoredPosition.x : c->anchoredPosition.y;
    const float end = h ? m_end.x : m_end.y;
    if (std::fabs(pos - end) > 1) {
        // Closes a fixed share of the gap each frame, so the pace follows the frame rate: with
        // pageDamp 0.2 and 100 to go, 80 remain, then 64.
        pos = eng::lerp(pos, end, pageDamp);
    } else {
        pos = end;
        // Cleared before the callback, so a listener that calls GotoPage can start a new move.
        _enableUpdate = false;
        onScrollOver.Invoke();
    }
}

}  // namespace Vantor
