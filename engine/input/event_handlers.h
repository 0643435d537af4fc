// Pointer and navigation handlers. A component implements the ones it cares
// about; the event system sends each event to the first object under the
// pointer that handles it, searching up the hierarchy.
#pragma once

#include "engine/input/event_data.h"

namespace eng {

class EventHandler {
public:
    virtual ~EventHandler() = default;
};

#define ENG_POINTER_HANDLER(Name, method, Data) \
    class Name : public virtual EventHandler {  \
    public:                                     \
        virtual void method(Data& data) = 0;    \
    };

ENG_POINTER_HANDLER(PointerEnterHandler, onPointerEnter, PointerEventData)
ENG_POINTER_HANDLER(PointerExitHandler, onPointerExit, PointerEventData)
ENG_POINTER_HANDLER(PointerDownHandler, onPointerDown, PointerEventData)
ENG_POINTER_HANDLER(PointerUpHandler, onPointerUp, PointerEventData)
ENG_POINTER_HANDLER(PointerClickHandler, onPointerClick, PointerEventData)
ENG_POINTER_HANDLER(InitializePotentialDragHandler, onInitializePotentialDrag, PointerEventData)
ENG_POINTER_HANDLER(BeginDragHandler, onBeginDrag, PointerEventData)
ENG_POINTER_HANDLER(DragHandler, onDrag, PointerEventData)
ENG_POINTER_HANDLER(EndDragHandler, onEndDrag, PointerEventData)
ENG_POINTER_HANDLER(DropHandler, onDrop, PointerEventData)
ENG_POINTER_HANDLER(ScrollHandler, onScroll, PointerEventData)
ENG_POINTER_HANDLER(UpdateSelectedHandler, onUpdateSelected, BaseEventData)
ENG_POINTER_HANDLER(MoveHandler, onMove, AxisEventData)
ENG_POINTER_HANDLER(SubmitHandler, onSubmit, BaseEventData)
ENG_POINTER_HANDLER(CancelHandler, onCancel, BaseEventData)
ENG_POINTER_HANDLER(SelectHandler, onSelect, BaseEventData)
ENG_POINTER_HANDLER(DeselectHandler, onDeselect, BaseEventData)

#undef ENG_POINTER_HANDLER

}  // namespace eng
