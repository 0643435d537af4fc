/*
 * Lets native code call Java methods by name and lets Java call back into native objects. Outgoing
 * calls go through invoke: find asks the Java glue class for a matching method, values packs the
 * arguments, and the method's return type picks the JNI call. For the way back, NewProxy makes a
 * Java object tied to a number, by which nativeCall finds the ProxyTarget under a lock. SetVM must
 * come before Env can give out an environment. Failed clears and logs Java exceptions, so callers
 * see a false ok or a null instead.
 */
#include "platform/bridge/android/vt_jni.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "framework/director/loom.h"

namespace Vantor::jni {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// Proxies find their target through a handle; a target that is gone is
// taken out under the lock, so a late callback finds nothing.
std::mutex g_targetsLock;
std::map<jlong, ProxyTarget*> g_targets;
// Counts up and is not reused, so an old proxy cannot reach a newer target.
jlong g_nextHandle = 1;

constexpr const char* kProxyClass = "com/tesk/bridge/VTNativeProxy";
constexpr const char* kMessagesClass = "com/tesk/bridge/VTEngineMessages";

void JNICALL nativeCall(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
    const std::string name = ToString(env, method);
    // The lock is held through OnJavaCall, so the target's entry cannot be removed meanwhile.
    // OnJavaCall must therefore not destroy a ProxyTarget or call NewProxy on this thread: both
    // take this mutex, which is not recursive.
    std::lock_guard<std::mutex> g(g_targetsLock);
    auto it = g_targets.find(handle);
    if (it == g_targets.end()) {
        eng::log::warn("plug-in callback ", name, " for a receiver that is gone; ignored");
        return;
    }
    it->second->OnJavaCall(env, name, args);
}

void JNICALL sendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring arg) {
    // Copied to std::string now: the jstring references end when this native call returns, which
    // may be before the queued task runs.
    std::string o = ToString(env, object), m = ToString(env, method), a = ToString(env, arg);
    Loom::QueueOnMainThread([o, m, a](const std::any&) {
        eng::World* world = eng::World::current();
        eng::Object* target = world ? world->find(o) : nullptr;
        if (!target) {
            eng::log::warn("plug-in message ", m, " for '", o, "': no such object");
            return;
        }
        // The argument travels as a std::string inside the any, which is the type a receiver such
        // as MoreGameBox casts to.
        target->sendMessage(m, std::any(a), false);
    });
}

bool registerNatives(JNIEnv* env) {
    static std::once_flag once;
    static bool ok = false;
    // Runs once per process, and a failure is final: ok stays false and later NewProxy calls
    // return null. The first call needs a thread whose class loader knows the app's classes; one
    // attached from native code normally sees only the system's.
    std::call_once(once, [env] {
        jclass proxy = env->FindClass(kProxyClass);
        if (Failed(env, std::string("the glue class ") + kProxyClass)) return;
        // The signature must match the C++ parameters after env and the class: J is the jlong
        // handle, then come a String and an Object array; V is the void return.
        JNINativeMethod call{const_cast<char*>("nativeCall"),
                             const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
                             reinterpret_cast<void*>(&nativeCall)};
        env->RegisterNatives(proxy, &call, 1);
        env->DeleteLocalRef(proxy);
        if (Failed(env, "registering the proxy's native call")) return;
        jclass messages = env->FindClass(kMessagesClass);
        if (Failed(env, std::string("the glue class ") + kMessagesClass)) return;
        JNINativeMethod send{
            const_cast<char*>("SendMessage"),
            const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
            reinterpret_cast<void*>(&sendMessage)};
        env->RegisterNatives(messages, &send, 1);
        env->DeleteLocalRef(messages);
        ok = !Failed(env, "registering the engine messages");
    });
    return ok;
}

// Local references made while looking a method up go with the frame.
struct Frame {
    explicit Frame(JNIEnv* e) : env(e) { env->PushLocalFrame(32); }
    ~Frame() { env->PopLocalFrame(nullptr); }
    JNIEnv* env;
};

jclass argClass(JNIEnv* env, const Arg& a) {
    if (a.kind == Arg::Kind::Float || a.kind == Arg::Kind::Int) {
        jclass box =
            env->FindClass(a.kind == Arg::Kind::Float ? "java/lang/Float" : "java/lang/Integer");
        if (!box) return nullptr;
        // TYPE is the class of the primitive, so the look-up is given float, not java.lang.Float.
        jfieldID type = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
        return type ? static_cast<jclass>(env->GetStaticObjectField(box, type)) : nullptr;
    }
    // A global reference, unlike the local one above; find deletes it.
    return FindClass(env, a.className);
}

// The method, its JNI id and its return kind ("void", "boolean", "int", else an object).
struct Found {
    jmethodID id = nullptr;
    std::string returns;
};

Found find(JNIEnv* env, jclass cls, const char* name, const std::vector<Arg>& args) {
    Found f;
    // Frees the classes, arrays and Method object made below on each return path. The method id is
    // not a reference and stays valid after the frame while the class is loaded.
    Frame frame(env);
    jclass proxy = env->FindClass(kProxyClass);
    if (Failed(env, std::string("the glue class ") + kProxyClass) || !proxy) return f;
    jclass classClass = env->FindClass("java/lang/Class");
    jobjectArray params = env->NewObjectArray(static_cast<jsize>(args.size()), classClass, nullptr);
    for (size_t i = 0; i < args.size(); ++i) {
        jclass c = argClass(env, args[i]);
        env->SetObjectArrayElement(params, static_cast<jsize>(i), c);
        if (c && args[i].kind == Arg::Kind::Object) env->DeleteGlobalRef(c);
    }
    if (Failed(env, std::string("argument classes of ") + name)) return f;
    jmethodID findId = env->GetStaticMethodID(
        proxy, "find",
        "(Ljava/lang/Class;Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
    jobject method =
        env->CallStaticObjectMethod(proxy, findId, cls, env->NewStringUTF(name), params);
    if (Failed(env, std::string("looking up ") + name) || !method) return f;
    jclass methodClass = env->GetObjectClass(method);
    jobject ret = env->CallObjectMethod(
        method, env->GetMethodID(methodClass, "getReturnType", "()Ljava/lang/Class;"));
    // getName gives the keyword for a primitive or void, such as "int", and a full name such as
    // "java.lang.String" for a class.
    jstring retName = static_cast<jstring>(env->CallObjectMethod(
        ret, env->GetMethodID(classClass, "getName", "()Ljava/lang/String;")));
    if (Failed(env, std::string("the return type of ") + name)) return f;
    f.returns = ToString(env, retName);
    f.id = env->FromReflectedMethod(method);
    return f;
}

std::vector<jvalue> values(const std::vector<Arg>& args) {
    // jvalue is a union, so the member written must be the one that fits the parameter's type.
    std::vector<jvalue> v(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].kind == Arg::Kind::Float)
            v[i].f = args[i].f;
        else if (args[i].kind == Arg::Kind::Int)
            v[i].i = args[i].i;
        else
            v[i].l = args[i].object;
    }
    return v;
}

std::string describe(const char* name, const std::vector<Arg>& args) {
    // Example: the name "init" with an "android/app/Activity" object and an int gives
    // "init(android/app/Activity, int)".
    std::string s = std::string(name) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += args[i].kind == Arg::Kind::Float ? "float"
             : args[i].kind == Arg::Kind::Int ? "int"
                                              : args[i].className;
    }
    return s + ")";
}

template <class Static>
Result invoke(JNIEnv* env, jclass cls, jobject target, const char* name,
              const std::vector<Arg>& args) {
    Result r;
    if (!env || !cls) return r;
    Found f = find(env, cls, name, args);
    if (!f.id) {
        eng::log::error("plug-in: no method ", describe(name, args));
        return r;
    }
    const std::vector<jvalue> v = values(args);
    const jvalue* a = v.empty() ? nullptr : v.data();
    if constexpr (Static::value) {
        if (f.returns == "void")
            env->CallStaticVoidMethodA(cls, f.id, a);
        else if (f.returns == "boolean")
            r.z = env->CallStaticBooleanMethodA(cls, f.id, a);
        else if (f.returns == "int")
            r.i = env->CallStaticIntMethodA(cls, f.id, a);
        else
            r.object = env->CallStaticObjectMethodA(cls, f.id, a);
    } else {
        if (f.returns == "void")
            env->CallVoidMethodA(target, f.id, a);
        else if (f.returns == "boolean")
            r.z = env->CallBooleanMethodA(target, f.id, a);
        else if (f.returns == "int")
            r.i = env->CallIntMethodA(target, f.id, a);
        else
            r.object = env->CallObjectMethodA(target, f.id, a);
    }
    // An exception makes ok false, and the returned value must not be used then. An object result
    // is a local reference made outside find's frame, so it is still valid when this returns.
    r.ok = !Failed(env, std::string("plug-in call ") + describe(name, args));
    return r;
}
}  // namespace

void SetVM(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* VM() {
    return g_vm.load();
}

JNIEnv* Env() {
    JavaVM* vm = VM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // A thread the VM already knows gets its own environment; another is attached first. A JNIEnv
    // belongs to one thread and must not be passed to a different one.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    return env;
}

bool Failed(JNIEnv* env, const std::string& what) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable t = env->ExceptionOccurred();
    // Cleared before Java is asked for the text, since most JNI calls are not allowed while an
    // exception is pending. The throwable is fetched first, as clearing drops it.
    env->ExceptionClear();
    std::string text = "an exception";
    if (t) {
        jclass c = env->GetObjectClass(t);
        jmethodID m = env->GetMethodID(c, "toString", "()Ljava/lang/String;");
        if (m) {
            auto s = static_cast<jstring>(env->CallObjectMethod(t, m));
            if (!env->ExceptionCheck()) text = ToString(env, s);
            env->ExceptionClear();
        }
    }
    eng::log::error("plug-in: ", what, " failed: ", text);
    return true;
}

std::string ToString(JNIEnv* env, jstring s) {
    // A null string and an empty one both come out empty. The bytes are modified UTF-8, which
    // differs from the standard form for characters outside the basic plane.
    if (!env || !s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

Arg Text(JNIEnv* env, const std::string& s) {
    Arg a;
    a.object = env->NewStringUTF(s.c_str());
    return a;
}

Arg Float(float f) {
    Arg a;
    a.kind = Arg::Kind::Float;
    a.f = f;
    return a;
}

Arg Int(int i) {
    Arg a;
    a.kind = Arg::Kind::Int;
    a.i = i;
    return a;
}

Arg Object(jobject o, const char* className) {
    Arg a;
    a.object = o;
    a.className = className;
    return a;
}

jclass FindClass(JNIEnv* env, const char* name) {
    if (!env) return nullptr;
    jclass local = env->FindClass(name);
    if (Failed(env, std::string("finding the class ") + name) || !local) return nullptr;
    // A local reference would end with the native call; the global one lasts until the caller
    // deletes it.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

Result CallStatic(JNIEnv* env, jclass cls, const char* name, const std::vector<Arg>& args) {
    return invoke<std::true_type>(env, cls, nullptr, name, args);
}

Result Call(JNIEnv* env, jobject target, const char* name, const std::vector<Arg>& args) {
    if (!env || !target) return {};
    jclass cls = env->GetObjectClass(target);
    Result r = invoke<std::false_type>(env, cls, target, name, args);
    env->DeleteLocalRef(cls);
    return r;
}

ProxyTarget::~ProxyTarget() {
    std::lock_guard<std::mutex> g(g_targetsLock);
    // One target may have several proxies, each with its own handle, so the whole map is walked.
    for (auto it = g_targets.begin(); it != g_targets.end();)
        it = it->second == this ? g_targets.erase(it) : std::next(it);
}

jobject NewProxy(JNIEnv* env, const char* iface, ProxyTarget* target) {
    if (!env || !registerNatives(env)) return nullptr;
    jclass ifaceClass = FindClass(env, iface);
    jclass proxyClass = FindClass(env, kProxyClass);
    if (!ifaceClass || !proxyClass) return nullptr;
    jlong handle;
    {
        // The handle is stored before Java makes the proxy, so even an early call through it finds
        // its target. The lock ends with this block, because a callback on this thread during
        // create would otherwise block on it.
        std::lock_guard<std::mutex> g(g_targetsLock);
        handle = g_nextHandle++;
        g_targets[handle] = target;
    }
    jmethodID create =
        env->GetStaticMethodID(proxyClass, "create", "(JLjava/lang/Class;)Ljava/lang/Object;");
    jobject local =
        create ? env->CallStaticObjectMethod(proxyClass, create, handle, ifaceClass) : nullptr;
    env->DeleteGlobalRef(ifaceClass);
    env->DeleteGlobalRef(proxyClass);
    if (Failed(env, std::string("making a proxy for ") + iface) || !local) return nullptr;
    // The caller owns this global reference and has to delete it.
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return global;
}

bool ArgText(JNIEnv* env, jobjectArray args, int index, std::string& out) {
    // out is written only when the result is true; a missing, null or non-String argument gives
    // false.
    if (!args || index >= env->GetArrayLength(args)) return false;
    jobject o = env->GetObjectArrayElement(args, index);
    jclass stringClass = env->FindClass("java/lang/String");
    const bool isText = o && env->IsInstanceOf(o, stringClass);
    if (isText) out = ToString(env, static_cast<jstring>(o));
    env->DeleteLocalRef(stringClass);
    if (o) env->DeleteLocalRef(o);
    return isText;
}

bool ArgFloat(JNIEnv* env, jobjectArray args, int index, float& out) {
    if (!args || index >= env->GetArrayLength(args)) return false;
    jobject o = env->GetObjectArrayElement(args, index);
    jclass numberClass = env->FindClass("java/lang/Number");
    // Numbers arrive boxed in the object array, and any Number is accepted: an Integer 3 gives
    // 3.0.
    const bool isNumber = o && env->IsInstanceOf(o, numberClass);
    if (isNumber) out = env->CallFloatMethod(o, env->GetMethodID(numberClass, "floatValue", "()F"));
    env->DeleteLocalRef(numberClass);
    if (o) env->DeleteLocalRef(o);
    return isNumber && !Failed(env, "reading a number argument");
}

}  // namespace Vantor::jni
