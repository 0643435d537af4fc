/*
 * Shows message boxes through a replaceable backend and gives each handler at most one answer. A
 * Show method builds a shared box, the backend returns an id, and remember() files the box under
 * it. Button answers come back as id text through OnSubmit, OnCancel or receiveMessage, and
 * dismissals from code through DissmissDialog. Both routes end in finish(), which removes the
 * entry and calls the handler.
 */
#include "platform/bridge/vt_dialog_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "platform/bridge/vt_callback_text.h"

namespace Vantor {

namespace {
// Kept outside the manager object, so a backend can be set before a manager exists and outlives
// one that is destroyed.
std::unique_ptr<IVTDialogBackend>& backend() {
    static std::unique_ptr<IVTDialogBackend> b;
    return b;
}
}  // namespace

void VTNativeDialog::Destroy() {
    // A box that was never shown has ID -1. The ID is not reset after an answer, so destroying an
    // answered box reaches the manager and ends in its warning.
    if (ID == -1) return;
    if (VTDialogManager* m = VTDialogManager::SP()) m->DissmissDialog(ID);
}

VTDialogManager* VTDialogManager::SP() {
    if (VTDialogManager* m = s_current.get()) return m;
    eng::World* world = eng::World::current();
    if (!world) return nullptr;
    eng::Object& go = world->createObject(ObjectName);
    VTDialogManager* m = go.add<VTDialogManager>();
    // Persistent, so that open boxes and their handlers survive a change of scene.
    world->markPersistent(go);
    // awake() sets this as well, for a manager not made here; setting it now does not depend on
    // awake() having run.
    s_current = m;
    return m;
}

void VTDialogManager::SetBackend(std::unique_ptr<IVTDialogBackend> b) {
    backend() = std::move(b);
}

IVTDialogBackend* VTDialogManager::Backend() {
    return backend().get();
}

void VTDialogManager::awake() {
    s_current = this;
}

void VTDialogManager::onDestroy() {
    // Boxes still open are forgotten without an answer to their handlers.
    _delegates.clear();
}

VTDialogManager::Box VTDialogManager::remember(Box box, int id) {
    box->ID = id;
    // With no backend, or one that fails, the text goes to the log and the handler is never
    // called. The caller still gets a box, with its ID brought to -1 so that Destroy() does
    // nothing.
    if (id < 0) {
        eng::log::info("VTDialogManager: ", box->Title, box->Title.empty() ? "" : ": ", box->Msg);
        box->ID = -1;
        return box;
    }
    // The map shares ownership, so the handler stays alive when the caller drops the returned box.
    _delegates[id] = box;
    return box;
}

VTDialogManager::Box VTDialogManager::ShowDialog(const std::string& title, const std::string& msg,
                                                 std::function<void(bool)> handle) {
    auto box = std::make_shared<VTNativeDialog>();
    box->Title = title;
    box->Msg = msg;
    box->Handle = std::move(handle);
    IVTDialogBackend* b = Backend();
    return remember(box, b ? b->ShowDialog(title, msg) : -1);
}

VTDialogManager::Box VTDialogManager::ShowDialogClose(const std::string& title,
                                                      const std::string& msg,
                                                      const std::string& close,
                                                      std::function<void(bool)> handle) {
    auto box = std::make_shared<VTNativeDialog>();
    box->Title = title;
    box->Msg = msg;
    box->Close = close;
    box->Handle = std::move(handle);
    IVTDialogBackend* b = Backend();
    return remember(box, b ? b->ShowDialogClose(title, msg, close) : -1);
}

VTDialogManager::Box VTDialogManager::ShowDialogOK(const std::string& title, const std::string& msg,
                                                   const std::string& ok, const std::string& close,
                                                   std::function<void(bool)> handle) {
    auto box = std::make_shared<VTNativeDialog>();
    box->Title = title;
    box->Msg = msg;
    box->Ok = ok;
    box->Close = close;
    box->Handle = std::move(handle);
    IVTDialogBackend* b = Backend();
    return remember(box, b ? b->ShowDialogOK(title, msg, ok, close) : -1);
}

void VTDialogManager::DissmissDialog(int id) {
    // The backend is asked even for an id not found below. For a known one the handler then gets
    // false, as if the player had cancelled.
    if (IVTDialogBackend* b = Backend()) b->DissmissDialog(id);
    if (!_delegates.count(id)) {
        eng::log::warn("undefined id:", id);
        return;
    }
    finish(id, false);
}

void VTDialogManager::OnSubmit(const std::string& idText) {
    answer(idText, true);
}

void VTDialogManager::OnCancel(const std::string& idText) {
    answer(idText, false);
}

void VTDialogManager::answer(const std::string& idText, bool submitted) {
    const std::optional<int> id = parseCallbackId(idText);
    // A second answer for the same box ends here, as does malformed text: "7" gives id 7, "7x"
    // gives none.
    if (!id || !_delegates.count(*id)) {
        eng::log::warn("undefined id:", idText);
        return;
    }
    finish(*id, submitted);
}

void VTDialogManager::finish(int id, bool submitted) {
    auto it = _delegates.find(id);
    if (it == _delegates.end()) return;
    Box box = std::move(it->second);
    // The entry is erased and the handler moved out before the call, because the handler may show
    // or dismiss boxes and so change the map. Dismissing this same id from inside it finds nothing
    // and cannot answer twice.
    _delegates.erase(it);
    auto handle = std::move(box->Handle);
    // Clearing it also breaks the cycle when the handler has captured its own box.
    box->Handle = {};
    if (handle) handle(submitted);
}

bool VTDialogManager::receiveMessage(std::string_view name, const std::any& arg) {
    const bool submit = name == "OnSubmit";
    if (!submit && name != "OnCancel") return false;
    // The pointer form of any_cast gives null on another type instead of throwing. The argument
    // must hold a std::string; a const char* does not match.
    const std::string* text = std::any_cast<std::string>(&arg);
    if (!text) {
        eng::log::warn("VTDialogManager: ", name, " without a box id text");
        // Still true: the message was meant for this manager, only its argument was unusable.
        return true;
    }
    answer(*text, submit);
    return true;
}

}  // namespace Vantor
