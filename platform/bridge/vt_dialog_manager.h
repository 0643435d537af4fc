// Native message boxes. The backend (the device's boxes, or the game's own
// modal panel on a desktop) answers through OnSubmit / OnCancel on the
// persistent object "VTDialogManager", with the box id as decimal text.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Vantor {

class VTNativeDialog {
public:
    int ID = -1;  // the backend's box id; -1 until shown
    std::string Title, Msg, Close, Ok;
    std::function<void(bool submitted)> Handle;  // may be empty
    // Dismisses the box when it was shown.
    void Destroy();
};

// What shows the boxes; every call on the main thread. The ids it returns
// are its own; a negative id means nothing was shown.
class IVTDialogBackend {
public:
    virtual ~IVTDialogBackend() = default;
    virtual int ShowDialog(const std::string& title, const std::string& msg) = 0;
    virtual int ShowDialogClose(const std::string& title, const std::string& msg,
                                const std::string& close) = 0;
    virtual int ShowDialogOK(const std::string& title, const std::string& msg,
                             const std::string& ok, const std::string& close) = 0;
    virtual void DissmissDialog(int id) = 0;
};

class VTDialogManager : public eng::Component {
public:
    using Box = std::shared_ptr<VTNativeDialog>;
    static constexpr const char* ObjectName = "VTDialogManager";

    // The component, made on first use on a persistent object of its own;
    // null when no world runs.
    static VTDialogManager* SP();
    // The backend for the process (null: boxes are only logged).
    static void SetBackend(std::unique_ptr<IVTDialogBackend> backend);
    static IVTDialogBackend* Backend();

    // The box stays known until it is answered or dismissed.
    Box ShowDialog(const std::string& title, const std::string& msg,
                   std::function<void(bool)> handle = {});
    Box ShowDialogClose(const std::string& title, const std::string& msg, const std::string& close,
                        std::function<void(bool)> handle = {});
    Box ShowDialogOK(const std::string& title, const std::string& msg, const std::string& ok,
                     const std::string& close, std::function<void(bool)> handle = {});
    void DissmissDialog(int id);
    // Answers from the backend; text that is not a known id is logged and ignored.
    void OnSubmit(const std::string& idText);
    void OnCancel(const std::string& idText);

    size_t OpenCount() const { return _delegates.size(); }

protected:
    bool receiveMessage(std::string_view name, const std::any& arg) override;
    void awake() override;
    void onDestroy() override;

private:
    Box remember(Box box, int id);
    void answer(const std::string& idText, bool submitted);
    void finish(int id, bool submitted);

    std::map<int, Box> _delegates;
    static inline eng::Ref<VTDialogManager> s_current;
};

}  // namespace Vantor
