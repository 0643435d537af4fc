/*
 * Turns the bridge's C++ interfaces into Java calls, and Java callbacks back into listener calls.
 * VTPluginSDKAndroid looks up the entry class once; its Init methods call static Java methods and
 * hand the returned objects to the ad, analytics and other-SDK plug-ins, which then call those
 * objects by method name. Callbacks arrive at two receivers owned by the system, so they reach a
 * listener only while the system lives. Local references belong to the CallFrame open at the time,
 * and whatever must outlast it is copied or made global first.
 */
#include "platform/bridge/android/vt_plugin_sdk_android.h"

#include "engine/core/log.h"
#include "platform/bridge/vt_analysis_value.h"
#include "platform/bridge/vt_plugin_sdk_mgr.h"

namespace Vantor {

using jni::Arg;

// ---- wrappers ----

VTJavaWrapper::~VTJavaWrapper() {
    if (JNIEnv* env = jni::Env(); env && m_object) env->DeleteGlobalRef(m_object);
}

namespace {
// Local references of one call go with its frame.
struct CallFrame {
    // A native thread attached by Env() has no Java caller whose return would free its local
    // references, so without a frame they would pile up for as long as the thread stays attached.
    explicit CallFrame(JNIEnv* e) : env(e) {
        // 16 is the room asked for up front, not a count of what a call uses; the loops below
        // delete their references as they go.
        if (env) env->PushLocalFrame(16);
    }
    ~CallFrame() {
        // Null carries no reference out to the outer frame, so a jobject got from a call is dead
        // once the CallFrame leaves scope.
        if (env) env->PopLocalFrame(nullptr);
    }
    JNIEnv* env;
};
}  // namespace

// The result is dropped, so the caller does not learn of a failed call. `method` is looked up in
// Java at run time: the strings passed here must match the Java spelling letter for letter, and
// renaming the C++ method does not change them.
void VTADSPluginAndroid::call(const char* method, const std::string& name) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    if (env) jni::Call(env, m_wrapper.Get(), method, {jni::Text(env, name)});
}

// False means either that Java answered false or that the call could not be made. The flag is a
// plain bool, so it outlives the frame.
bool VTADSPluginAndroid::ask(const char* method, const std::string& name) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    return env && jni::Call(env, m_wrapper.Get(), method, {jni::Text(env, name)}).z;
}

void VTADSPluginAndroid::Create(const std::string& name) {
    call("Create", name);
}
void VTADSPluginAndroid::LoadAds(const std::string& name) {
    call("LoadAds", name);
}
void VTADSPluginAndroid::ShowAds(const std::string& name) {
    call("ShowAds", name);
}
void VTADSPluginAndroid::HideAds(const std::string& name) {
    call("HideAds", name);
}
void VTADSPluginAndroid::Destory(const std::string& name) {
    call("Destory", name);
}
bool VTADSPluginAndroid::AdsIsReady(const std::string& name) {
    return ask("AdsIsReady", name);
}
bool VTADSPluginAndroid::IsPermission(const std::string& name) {
    return ask("IsPermission", name);
}

void VTADSPluginAndroid::ForceUpdatePosition(const std::string& name, int x, int y) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    if (env)
        jni::Call(env, m_wrapper.Get(), "ForceUpdatePosition",
                  {jni::Text(env, name), jni::Int(x), jni::Int(y)});
}

// Parameters travel as a HashMap from String to String or Double. With no parameters Java gets a
// null map; with parameters that are all refused it gets an empty one.
void VTAnalysisPluginAndroid::CustomEvent(const std::string& eventID,
                                          const VTAnalysisParams& parameters) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    if (!env || !m_wrapper.Get()) return;
    jobject map = nullptr;
    if (!parameters.empty()) {
        jclass mapClass = env->FindClass("java/util/HashMap");
        jclass doubleClass = env->FindClass("java/lang/Double");
        // The size is only the map's initial capacity, so entries skipped below leave no gaps.
        map = env->NewObject(mapClass, env->GetMethodID(mapClass, "<init>", "(I)V"),
                             static_cast<jint>(parameters.size()));
        jmethodID put = env->GetMethodID(
            mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        jmethodID makeDouble = env->GetMethodID(doubleClass, "<init>", "(D)V");
        for (auto& [key, value] : parameters) {
            VTAnalysisValue v;
            // A refused value drops its own entry only; the event still goes out with the rest.
            if (!analysisValue(value, eventID, key, v)) continue;
            // The map holds objects, so a number is boxed: 3 arrives in Java as the Double 3.0.
            jobject javaValue = v.isText ? static_cast<jobject>(env->NewStringUTF(v.text.c_str()))
                                         : env->NewObject(doubleClass, makeDouble, v.number);
            jstring javaKey = env->NewStringUTF(key.c_str());
            // put returns the value that was under the key before, as one more local reference.
            // Releasing it with the key and value keeps 40 parameters from holding 80 or more
            // references; the map itself keeps the objects alive.
            env->DeleteLocalRef(env->CallObjectMethod(map, put, javaKey, javaValue));
            env->DeleteLocalRef(javaKey);
            env->DeleteLocalRef(javaValue);
        }
        if (jni::Failed(env, "building the analytics map")) return;
    }
    // The class name is given beside the object because a null map has no class of its own to
    // match against the Java parameter.
    jni::Call(env, m_wrapper.Get(), "CustomEvent",
              {jni::Text(env, eventID), jni::Object(map, "java/util/HashMap")});
}

void VTAnalysisPluginAndroid::onBegin(const std::string& missionID) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    if (env) jni::Call(env, m_wrapper.Get(), "onBegin", {jni::Text(env, missionID)});
}

void VTAnalysisPluginAndroid::onCompleted(const std::string& missionID) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    if (env) jni::Call(env, m_wrapper.Get(), "onCompleted", {jni::Text(env, missionID)});
}

// Both arguments are Strings, so swapping them would still find the Java method and go unnoticed.
void VTAnalysisPluginAndroid::onFaild(const std::string& missionID,
                                      const std::string& failedCause) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    if (env)
        jni::Call(env, m_wrapper.Get(), "onFaild",
                  {jni::Text(env, missionID), jni::Text(env, failedCause)});
}

// A null methodData reaches Java as a null array and an empty vector as an array of length 0, so
// the two stay distinct.
void VTOtherSDKPluginAndroid::CustomMethod(const std::string& sdkName,
                                           const std::string& methodName,
                                           const std::vector<std::string>* methodData) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    if (!env || !m_wrapper.Get()) return;
    jobjectArray data = nullptr;
    if (methodData) {
        jclass stringClass = env->FindClass("java/lang/String");
        data = env->NewObjectArray(static_cast<jsize>(methodData->size()), stringClass, nullptr);
        for (size_t i = 0; i < methodData->size(); ++i) {
            jstring s = env->NewStringUTF((*methodData)[i].c_str());
            env->SetObjectArrayElement(data, static_cast<jsize>(i), s);
            // The array refers to the string by now, so the local reference can go at once,
            // however long the list is.
            env->DeleteLocalRef(s);
        }
    }
    // "[Ljava/lang/String;" is the JNI name of the class String[].
    jni::Call(env, m_wrapper.Get(), "CustomMethod",
              {jni::Text(env, sdkName), jni::Text(env, methodName),
               jni::Object(data, "[Ljava/lang/String;")});
}

// ---- native boxes ----

VTDialogBackendAndroid::VTDialogBackendAndroid() {
    m_class = jni::FindClass(jni::Env(), kVTDialogManagerClass);
}

VTDialogBackendAndroid::~VTDialogBackendAndroid() {
    if (JNIEnv* env = jni::Env(); env && m_class) env->DeleteGlobalRef(m_class);
}

// Each text becomes one String argument, so their number must equal the Java method's parameter
// count: 2 for VTShowDialog, 4 for VTShowDialogOK. Returns the int Java answered, or -1 without an
// environment or class or when the call failed.
int VTDialogBackendAndroid::show(const char* method, const std::vector<std::string>& texts) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    if (!env || !m_class) return -1;
    std::vector<Arg> args;
    for (auto& t : texts) args.push_back(jni::Text(env, t));
    jni::Result r = jni::CallStatic(env, m_class, method, args);
    return r.ok ? r.i : -1;
}

int VTDialogBackendAndroid::ShowDialog(const std::string& title, const std::string& msg) {
    return show("VTShowDialog", {title, msg});
}

int VTDialogBackendAndroid::ShowDialogClose(const std::string& title, const std::string& msg,
                                            const std::string& close) {
    return show("VTShowDialogClose", {title, msg, close});
}

int VTDialogBackendAndroid::ShowDialogOK(const std::string& title, const std::string& msg,
                                         const std::string& ok, const std::string& close) {
    return show("VTShowDialogOK", {title, msg, ok, close});
}

void VTDialogBackendAndroid::DissmissDialog(int id) {
    JNIEnv* env = jni::Env();
    CallFrame f(env);
    if (env && m_class) jni::CallStatic(env, m_class, "VTDissmissDialog", {jni::Int(id)});
}

// ---- callback proxies ----

// The ad callbacks, on the plug-in's thread, to the current ad listener
// (which hands them to the main thread). A call whose arguments are not
// what the interface declares is logged and ignored.
class VTPluginSDKAndroid::AdsProxy : public jni::ProxyTarget {
public:
    // The listener is looked up on each call, so one set after InitADS gets the next callback
    // without a new proxy. Methods are told apart by name; a callback added to the Java interface
    // needs a branch here or it ends in the last warning.
    void OnJavaCall(JNIEnv* env, const std::string& method, jobjectArray args) override {
        IVTADSListener* l = VTPluginSDKMgr::ADSListener();
        std::string id;
        // Checked before the listener, so a malformed call is logged even when nobody listens.
        if (!jni::ArgText(env, args, 0, id)) {
            eng::log::warn("ad callback ", method, " without an ad id text; ignored");
            return;
        }
        if (!l) return;
        if (method == "onAdLoaded") {
            l->onAdLoaded(id);
        } else if (method == "onAdFailedToLoad") {
            std::string reason;
            jni::ArgText(env, args, 1, reason);  // a reason is only for the log
            l->onAdFailedToLoad(id, reason);
        } else if (method == "onAdStarted") {
            l->onAdStarted(id);
        } else if (method == "onAdOpened") {
            l->onAdOpened(id);
        } else if (method == "onAdClosed") {
            l->onAdClosed(id);
        } else if (method == "onAdLeftApplication") {
            l->onAdLeftApplication(id);
        } else if (method == "onAdRewarded") {
            // Only the id is required for a reward: an unreadable type is passed on as empty and
            // an unreadable amount as 0, and the listener is still told.
            std::string type;
            float amount = 0;
            if (!jni::ArgText(env, args, 1, type)) {
                eng::log::warn("ad callback onAdRewarded for '", id, "' without a type text");
                type.clear();
            }
            jni::ArgFloat(env, args, 2, amount);
            l->onAdRewarded(id, type, amount);
        } else if (method == "onAdCompleted") {
            l->onAdCompleted(id);
        } else if (method == "onAdClicked") {
            l->onAdClicked(id);
        } else {
            eng::log::warn("unknown ad callback ", method, "; ignored");
        }
    }
};

class VTPluginSDKAndroid::ListenerProxy : public jni::ProxyTarget {
public:
    void OnJavaCall(JNIEnv* env, const std::string& method, jobjectArray args) override {
        std::string tag, data;
        // The tag is required, while `data` is optional and reaches the listener empty when it is
        // not a text.
        if (method != "onCallFunc" || !jni::ArgText(env, args, 0, tag)) {
            eng::log::warn("plug-in notice ", method, " without a tag text; ignored");
            return;
        }
        jni::ArgText(env, args, 1, data);
        if (VTPluginListener* l = VTPluginSDKMgr::PluginListener()) l->onCallFunc(tag, data);
    }
};

// ---- the system ----

VTPluginSDKAndroid::VTPluginSDKAndroid() {
    // With a null class Opened() is false and the Init methods return before any Java call, so the
    // plug-in getters keep answering null.
    m_class = jni::FindClass(jni::Env(), kVTPluginSDKClass);
    if (!m_class) eng::log::error("plug-in: the class ", kVTPluginSDKClass, " is not there");
}

VTPluginSDKAndroid::~VTPluginSDKAndroid() {
    // The plug-ins delete their wrapper references here; pointers taken from the getters are dead
    // from this point.
    m_ads.reset();
    m_analysis.reset();
    m_other.reset();
    m_adsProxy.reset();  // late callbacks find no receiver from here on
    m_listenerProxy.reset();
    if (JNIEnv* env = jni::Env(); env && m_class) env->DeleteGlobalRef(m_class);
}

// Opens no frame of its own: callers that pass Java arguments hold the frame those belong to. The
// caller owns the global reference returned; null covers both a failed call and a Java method that
// returned null.
jobject VTPluginSDKAndroid::initWrapper(const char* method, const std::vector<Arg>& args) {
    JNIEnv* env = jni::Env();
    jni::Result r = jni::CallStatic(env, m_class, method, args);
    if (!r.ok || !r.object) return nullptr;
    // The plug-in object keeps this across many calls, while the local reference would die with
    // the caller's frame.
    jobject global = env->NewGlobalRef(r.object);
    env->DeleteLocalRef(r.object);
    return global;
}

void VTPluginSDKAndroid::InitVTPluginListener() {
    JNIEnv* env = jni::Env();
    if (!env || !m_class) return;
    CallFrame f(env);
    // The receiver has to exist before the proxy that points to it. On a repeated call this
    // destroys the former receiver, which cuts off the proxy made for it.
    m_listenerProxy = std::make_unique<ListenerProxy>();
    jobject proxy = jni::NewProxy(env, kVTPluginListenerClass, m_listenerProxy.get());
    if (!proxy) return;
    jni::CallStatic(env, m_class, "InitVTPluginListener",
                    {jni::Object(proxy, kVTPluginListenerClass)});
    env->DeleteGlobalRef(proxy);  // the plug-in keeps its own reference
}

// The receiver and proxy come before InitAds because callbacks may start on the plug-in's thread
// as soon as Java has the proxy. m_ads is set last, so a first attempt that fails at any step
// leaves VTADSPlugin() null.
void VTPluginSDKAndroid::InitADS(const std::string& adsCfg, float scaleFactor) {
    JNIEnv* env = jni::Env();
    if (!env || !m_class) return;
    CallFrame f(env);
    m_adsProxy = std::make_unique<AdsProxy>();
    jobject proxy = jni::NewProxy(env, kVTADSListenerClass, m_adsProxy.get());
    if (!proxy) return;
    jobject wrapper = initWrapper("InitAds", {jni::Text(env, adsCfg), jni::Float(scaleFactor),
                                              jni::Object(proxy, kVTADSListenerClass)});
    // Released whether or not a wrapper came back, so a failed InitAds does not leak it.
    env->DeleteGlobalRef(proxy);
    if (wrapper) m_ads = std::make_unique<VTADSPluginAndroid>(wrapper);
}

void VTPluginSDKAndroid::InitAnalysis(const std::string& analysisCfg) {
    JNIEnv* env = jni::Env();
    if (!env || !m_class) return;
    CallFrame f(env);
    // The new plug-in takes over `w` and deletes it later. A repeated successful call destroys the
    // former plug-in, and with it the pointer VTAnalysisPlugin() gave out.
    if (jobject w = initWrapper("InitAnalysis", {jni::Text(env, analysisCfg)}))
        m_analysis = std::make_unique<VTAnalysisPluginAndroid>(w);
}

void VTPluginSDKAndroid::InitOtherSDK(const std::string& otherSDKCfg) {
    JNIEnv* env = jni::Env();
    if (!env || !m_class) return;
    CallFrame f(env);
    if (jobject w = initWrapper("InitOtherSDK", {jni::Text(env, otherSDKCfg)}))
        m_other = std::make_unique<VTOtherSDKPluginAndroid>(w);
}

void VTPluginSDKAndroid::ExiteGame() {
    JNIEnv* env = jni::Env();
    if (env && m_class) jni::CallStatic(env, m_class, "ExiteGame", {});
}

void VTPluginSDKAndroid::AgreeUserAgreement() {
    JNIEnv* env = jni::Env();
    if (env && m_class) jni::CallStatic(env, m_class, "AgreeUserAgreement", {});
}

std::string VTPluginSDKAndroid::ChannelName() {
    JNIEnv* env = jni::Env();
    if (!env || !m_class) return {};
    CallFrame f(env);
    jni::Result r = jni::CallStatic(env, m_class, "GetChannelName", {});
    // The text is copied into a std::string while the frame is still open, since r.object dies
    // with it. A failed call gives an empty name.
    return r.ok ? jni::ToString(env, static_cast<jstring>(r.object)) : std::string();
}

}  // namespace Vantor
