// The little JNI the bridge needs: the VM, a thread's environment, calls
// found by name and argument classes, and callback proxies. Failures are
// logged (with the Java exception cleared) and give null, false or nothing.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace Vantor::jni {

// The VM the game runs in (from JNI_OnLoad, or a test that made one).
void SetVM(JavaVM* vm);
JavaVM* VM();
// The calling thread's environment, attaching it when needed; null without a VM.
JNIEnv* Env();
// Logs and clears a pending Java exception; true when there was one.
bool Failed(JNIEnv* env, const std::string& what);

std::string ToString(JNIEnv* env, jstring s);

// One argument of a call, with the class the Java method's parameter must accept.
struct Arg {
    enum class Kind { Object, Float, Int } kind = Kind::Object;
    jobject object = nullptr;  // may be null
    const char* className = "java/lang/String";
    float f = 0;
    int i = 0;
};
Arg Text(JNIEnv* env, const std::string& s);  // a local reference, freed by the caller's frame
Arg Float(float f);
Arg Int(int i);
Arg Object(jobject o, const char* className);

// The value a call gave back.
struct Result {
    bool ok = false;           // the method was found and returned normally
    jobject object = nullptr;  // a local reference
    bool z = false;
    int i = 0;
};
// `cls` for a static call, `target` for an instance call on its own class.
Result CallStatic(JNIEnv* env, jclass cls, const char* name, const std::vector<Arg>& args);
Result Call(JNIEnv* env, jobject target, const char* name, const std::vector<Arg>& args);

// What a proxy's calls reach, on the plug-in's thread.
class ProxyTarget {
public:
    virtual ~ProxyTarget();
    virtual void OnJavaCall(JNIEnv* env, const std::string& method, jobjectArray args) = 0;
};
// A Java object implementing the interface `iface` ("com/x/Listener") whose
// calls reach `target` until it is destroyed. A global reference, or null.
jobject NewProxy(JNIEnv* env, const char* iface, ProxyTarget* target);

// Reading proxy arguments; a wrong type gives nothing and the call is ignored.
bool ArgText(JNIEnv* env, jobjectArray args, int index, std::string& out);
bool ArgFloat(JNIEnv* env, jobjectArray args, int index, float& out);

// A global reference to the class, or null (logged). Called on the main thread.
jclass FindClass(JNIEnv* env, const char* name);

}  // namespace Vantor::jni
