/*
 * Returns the listener on an object, adding one first if there is none.
 */
#include "ui/widgets/vt_event_trigger_listener.h"

#include "engine/core/object.h"

namespace Vantor {

VTEventTriggerListener* VTEventTriggerListener::Get(eng::Object& object) {
    if (auto* l = object.get<VTEventTriggerListener>()) return l;
    return object.add<VTEventTriggerListener>();
}

}  // namespace Vantor
