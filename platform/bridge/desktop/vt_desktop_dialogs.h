// Message boxes on a desktop: the game's own modal panel on the UI canvas,
// never a blocking box of the system. Its buttons answer through
// VTDialogManager like the device's boxes do.
#pragma once

#include <map>

#include "engine/core/ref.h"
#include "platform/bridge/vt_dialog_manager.h"

namespace eng {
class Object;
}

namespace Vantor {

class VTDialogBackendDesktop : public IVTDialogBackend {
public:
    int ShowDialog(const std::string& title, const std::string& msg) override;
    int ShowDialogClose(const std::string& title, const std::string& msg,
                        const std::string& close) override;
    int ShowDialogOK(const std::string& title, const std::string& msg, const std::string& ok,
                     const std::string& close) override;
    void DissmissDialog(int id) override;

private:
    int show(const std::string& title, const std::string& msg, const std::string& ok,
             const std::string& close);
    void DissmissPanel(int id);
    int m_nextId = 1;
    std::map<int, eng::Ref<eng::Object>> m_panels;
};

}  // namespace Vantor
