// The Android system: every call is a Java call into the plug-in's classes,
// every callback comes back through a proxy object. Needs the VM handed to
// jni::SetVM first; without it (or without the plug-in's classes) the system
// is not opened and answers like a device without the services.
#pragma once

#include <jni.h>

#include <memory>

#include "platform/bridge/android/vt_jni.h"
#include "platform/bridge/vt_dialog_manager.h"
#include "platform/bridge/vt_system.h"

namespace Vantor {

// JNI class names use slashes, not dots. They are looked up at run time, so a Java class renamed
// or stripped from the build shows up only as a failed lookup.
inline constexpr const char* kVTPluginSDKClass = "com/vantor/vtpluginsdk/VTPluginSDK";
inline constexpr const char* kVTADSListenerClass = "com/vantor/vtpluginsdk/VTADSListener";
inline constexpr const char* kVTPluginListenerClass = "com/vantor/vtpluginsdk/VTPluginListener";
// Looked up separately by VTDialogBackendAndroid, so the dialogs can work when the plug-in's entry
// class is missing, and the other way round.
inline constexpr const char* kVTDialogManagerClass = "com/harbel/vtnative/dialog/VTDialogManager";

// A Java wrapper object returned by the plug-in's Init calls (a global reference).
class VTJavaWrapper {
public:
    // Takes ownership: the reference is deleted with the wrapper, so it must be global and nobody
    // else may delete it.
    explicit VTJavaWrapper(jobject global) : m_object(global) {}
    ~VTJavaWrapper();
    // A copy would delete the same global reference a second time.
    VTJavaWrapper(const VTJavaWrapper&) = delete;
    VTJavaWrapper& operator=(const VTJavaWrapper&) = delete;
    // Borrowed; valid only while the wrapper lives.
    jobject Get() const { return m_object; }

private:
    jobject m_object;
};

// Forwards each call to one Java wrapper object, which it owns through m_wrapper.
class VTADSPluginAndroid : public VTADSPlugin {
public:
    explicit VTADSPluginAndroid(jobject wrapper) : m_wrapper(wrapper) {}
    void Create(const std::string& name) override;
    void LoadAds(const std::string& name) override;
    void ShowAds(const std::string& name) override;
    void HideAds(const std::string& name) override;
    bool AdsIsReady(const std::string& name) override;
    void ForceUpdatePosition(const std::string& name, int x, int y) override;
    void Destory(const std::string& name) override;
    bool IsPermission(const std::string& name) override;

private:
    // For Java methods taking just the ad name: call() ignores the answer, ask() returns it as a
    // bool.
    void call(const char* method, const std::string& name);
    bool ask(const char* method, const std::string& name);
    VTJavaWrapper m_wrapper;
};

class VTAnalysisPluginAndroid : public VTAnalysisPlugin {
public:
    explicit VTAnalysisPluginAndroid(jobject wrapper) : m_wrapper(wrapper) {}
    void CustomEvent(const std::string& eventID, const VTAnalysisParams& parameters) override;
    void onBegin(const std::string& missionID) override;
    void onCompleted(const std::string& missionID) override;
    void onFaild(const std::string& missionID, const std::string& failedCause) override;

private:
    VTJavaWrapper m_wrapper;
};

class VTOtherSDKPluginAndroid : public VTOtherSDKPlugin {
public:
    explicit VTOtherSDKPluginAndroid(jobject wrapper) : m_wrapper(wrapper) {}
    // `methodData` may be null, which Java sees as a null array.
    void CustomMethod(const std::string& sdkName, const std::string& methodName,
                      const std::vector<std::string>* methodData) override;

private:
    VTJavaWrapper m_wrapper;
};

// Native boxes through the plug-in's static dialog class.
class VTDialogBackendAndroid : public IVTDialogBackend {
public:
    VTDialogBackendAndroid();
    ~VTDialogBackendAndroid() override;
    int ShowDialog(const std::string& title, const std::string& msg) override;
    int ShowDialogClose(const std::string& title, const std::string& msg,
                        const std::string& close) override;
    int ShowDialogOK(const std::string& title, const std::string& msg, const std::string& ok,
                     const std::string& close) override;
    void DissmissDialog(int id) override;

private:
    // Shared by the three box methods; gives -1 on failure.
    int show(const char* method, const std::vector<std::string>& texts);
    // A global reference, deleted in the destructor; null when the class was not found, and then
    // no box is shown.
    jclass m_class = nullptr;
};

// Owns the entry class, the callback receivers and the plug-ins. An Init method that fails leaves
// its getter unchanged, so callers must be ready for null.
class VTPluginSDKAndroid : public VTSystem {
public:
    VTPluginSDKAndroid();
    // Defined in the .cpp because the unique_ptr members can only delete AdsProxy and
    // ListenerProxy where those classes are complete.
    ~VTPluginSDKAndroid() override;
    // The plug-in's entry class was found.
    bool Opened() const { return m_class != nullptr; }

    void InitADS(const std::string& adsCfg, float scaleFactor) override;
    void InitAnalysis(const std::string& analysisCfg) override;
    void InitOtherSDK(const std::string& otherSDKCfg) override;
    void InitVTPluginListener() override;
    void ExiteGame() override;
    void AgreeUserAgreement() override;
    std::string ChannelName() override;
    // Null until InitADS has succeeded. The pointer is borrowed and dies with the system or at the
    // next successful InitADS. The return type is qualified because inside this class the plain
    // name means the method.
    Vantor::VTADSPlugin* VTADSPlugin() override { return m_ads.get(); }
    Vantor::VTAnalysisPlugin* VTAnalysisPlugin() override { return m_analysis.get(); }
    Vantor::VTOtherSDKPlugin* VTOtherSDKPlugin() override { return m_other.get(); }

private:
    class AdsProxy;
    class ListenerProxy;
    // Calls a static Java method and returns its object as a global reference for a plug-in to
    // own, or null.
    jobject initWrapper(const char* method, const std::vector<jni::Arg>& args);

    jclass m_class = nullptr;
    // The Java proxies call into these receivers, so they are kept here for as long as callbacks
    // should arrive, not just during the Init call.
    std::unique_ptr<AdsProxy> m_adsProxy;
    std::unique_ptr<ListenerProxy> m_listenerProxy;
    std::unique_ptr<Vantor::VTADSPlugin> m_ads;
    std::unique_ptr<Vantor::VTAnalysisPlugin> m_analysis;
    std::unique_ptr<Vantor::VTOtherSDKPlugin> m_other;
};

}  // namespace Vantor
