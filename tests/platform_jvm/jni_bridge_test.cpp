// The Android system against a real Java VM: the plug-in's classes are test
// doubles (tests/platform_jvm/java) that record every call the game makes
// and fire callbacks from threads of their own.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/director/loom.h"
#include "framework/events/vt_event_manager.h"
#include "framework/schedule/vt_schedule.h"
#include "game/flow/platform_facades.h"
#include "platform/ads/vt_ads_to_kl_ads_adpater.h"
#include "platform/analytics/kl_analysis_adpater.h"
#include "platform/bridge/android/vt_jni.h"
#include "platform/bridge/android/vt_plugin_sdk_android.h"
#include "platform/bridge/kl_plugin_sdk_util.h"
#include "platform/bridge/vt_dialog_manager.h"
#include "platform/bridge/vt_plugin_sdk_mgr.h"
#include "testkit/testkit.h"

// Under the sanitizers: the Java VM keeps what it allocates until the process
// ends, and handles its own faults (null checks, safepoints) with signals.
extern "C" const char* __lsan_default_suppressions() {
    // A leak whose allocation stack passes through libjvm.so is left out of the leak report. Leaks
    // of native code that do not touch the VM library still fail the run.
    return "leak:libjvm.so\n";
}
extern "C" const char* __asan_default_options() {
    // The first option keeps the sanitizer from taking SIGSEGV for itself, the second lets the VM
    // install its own handler. Without them a null check inside Java code could be reported as a
    // crash of the test.
    return "handle_segv=0:allow_user_segv_handler=1";
}

namespace {

using namespace Vantor;
using Calls = std::vector<std::string>;

// One VM per process: a VM cannot be made again once destroyed.
JNIEnv* vmEnv() {
    // The lambda runs once, on the first call. A failed creation leaves null in the static, so
    // later tests also get null and stop in SetUp instead of trying to make a VM again.
    static JavaVM* vm = [] {
        // optionString is a bare pointer into this text, so the string has to stay alive and
        // unchanged while the VM reads its options.
        static std::string classPath = std::string("-Djava.class.path=") + TESK_JVM_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return made;
        return made;
    }();
    if (!vm) return nullptr;
    // The bridge must know the VM before Env() is asked: Env() takes no argument and has to find
    // the VM through what was set here.
    jni::SetVM(vm);
    return jni::Env();
}

// Names are written with slashes, as JNI wants them. Called with no Java method on the stack,
// FindClass uses the system class loader, which is why the doubles have to be on the class path
// given to the VM.
jclass cls(JNIEnv* env, const char* name) {
    return env->FindClass(name);
}

// Copies the calls recorded by the Java doubles into C++ strings. Tests use it both to throw away
// set-up calls and to compare the calls of one step, so a comparison holds only if earlier calls
// do not come back in a later drain.
Calls drain(JNIEnv* env) {
    jclass c = cls(env, "com/vantor/vtpluginsdk/Calls");
    auto arr = static_cast<jobjectArray>(env->CallStaticObjectMethod(
        c, env->GetStaticMethodID(c, "drain", "()[Ljava/lang/String;")));
    Calls out;
    for (jsize i = 0; i < env->GetArrayLength(arr); ++i)
        out.push_back(jni::ToString(env, static_cast<jstring>(env->GetObjectArrayElement(arr, i))));
    return out;
}

// Packs the arguments into an Object[] and lets the Java double pick the callback by its method
// name. The callback has to be through by the time this returns, since tests count the queued work
// straight afterwards.
void fireAd(JNIEnv* env, const char* method, std::vector<jobject> args) {
    jclass sdk = cls(env, "com/vantor/vtpluginsdk/VTPluginSDK");
    jobjectArray a =
        env->NewObjectArray(static_cast<jsize>(args.size()), cls(env, "java/lang/Object"), nullptr);
    // A null argument stays null in the array, which is how a test sends a callback without its id
    // text.
    for (size_t i = 0; i < args.size(); ++i)
        env->SetObjectArrayElement(a, static_cast<jsize>(i), args[i]);
    env->CallStaticVoidMethod(
        sdk, env->GetStaticMethodID(sdk, "fireAd", "(Ljava/lang/String;[Ljava/lang/Object;)V"),
        env->NewStringUTF(method), a);
    // A fatal assertion inside a helper leaves only the helper: the test is marked as failed but
    // goes on with its next line.
    ASSERT_FALSE(jni::Failed(env, "fireAd"));
}

// Has a helper of its own because the Java method ends in a primitive float (F), which cannot go
// into an Object[] unboxed. A null type crosses as a null String, for the test of bad callbacks.
void fireRewarded(JNIEnv* env, const char* id, const char* type) {
    jclass sdk = cls(env, "com/vantor/vtpluginsdk/VTPluginSDK");
    env->CallStaticVoidMethod(
        sdk,
        env->GetStaticMethodID(sdk, "fireRewarded", "(Ljava/lang/String;Ljava/lang/String;F)V"),
        env->NewStringUTF(id), type ? env->NewStringUTF(type) : nullptr, 1.0f);
    ASSERT_FALSE(jni::Failed(env, "fireRewarded"));
}

// The tag is the name a listener was added under in KLPluginBridge; a tag without a listener is a
// valid call here too.
void fireNotice(JNIEnv* env, const char* tag) {
    jclass sdk = cls(env, "com/vantor/vtpluginsdk/VTPluginSDK");
    env->CallStaticVoidMethod(
        sdk, env->GetStaticMethodID(sdk, "fireNotice", "(Ljava/lang/String;Ljava/lang/String;)V"),
        env->NewStringUTF(tag), env->NewStringUTF(""));
    ASSERT_FALSE(jni::Failed(env, "fireNotice"));
}

// The id goes over as text, not as a number, so tests can also send one that does not parse, such
// as "7x".
void answerBox(JNIEnv* env, const char* method, const char* id) {
    jclass d = cls(env, "com/harbel/vtnative/dialog/VTDialogManager");
    env->CallStaticVoidMethod(
        d, env->GetStaticMethodID(d, "answer", "(Ljava/lang/String;Ljava/lang/String;)V"),
        env->NewStringUTF(method), env->NewStringUTF(id));
    ASSERT_FALSE(jni::Failed(env, "answer"));
}

jobject text(JNIEnv* env, const char* s) {
    return s ? env->NewStringUTF(s) : nullptr;
}

// GoogleTest builds a new fixture for each test, while the VM and the static state of the Java
// doubles last for the whole process. mainThread is taken on the thread that runs the test, to
// compare with the thread a callback ends up on.
struct JvmBridge : ::testing::Test {
    testkit::WorldFixture fx;
    JNIEnv* env = vmEnv();
    std::thread::id mainThread = std::this_thread::get_id();
    Calls startCalls;

    void SetUp() override {
        ASSERT_NE(env, nullptr) << "no Java VM (classes in " << TESK_JVM_CLASSES << ")";
        // Loom comes up before the plug-in registers its listener, because callbacks from Java are
        // queued through it.
        Loom::Initialize();
        // The Java record outlives a test, so calls left by an earlier one are dropped here.
        // startCalls then holds just what Init itself called.
        drain(env);
        ASSERT_TRUE(VTPluginSDKMgr::Init(std::make_unique<VTPluginSDKAndroid>()));
        startCalls = drain(env);
    }
    void TearDown() override {
        // The plug-in goes down while Loom still exists. Dropping the schedule and the event
        // manager afterwards keeps retry timers and listeners of one test from firing in the next.
        Tesk::KLPluginSDKUtil::Shutdown();
        Loom::Shutdown();
        VTSchedule::ResetSP();
        VTEventManager::ResetSP();
    }
    // Ads set up as the game's start-up does, the set-up calls taken out.
    void initAds() {
        // Init makes nine calls: InitAds, then Create and LoadAds for each of banner, rect,
        // interstitial and rewardedvideo. StartUpCallsCrossWithTheirClassesAndSignatures checks
        // them, so the other tests can start from an empty record.
        auto adapter = std::make_shared<VTAdsToKLAdsAdpater>();
        adapter->Init("ads-cfg", 0.5f, false);
        Tesk::KLADSManager::Init(adapter);
        drain(env);
    }
};

// A record reads Class.Method(Type value, ...), so the comparison covers the Java types and the
// order as well as the values. The adapter's last argument, false, does not appear in InitAds:
// only the text, the float and a listener cross.
TEST_F(JvmBridge, StartUpCallsCrossWithTheirClassesAndSignatures) {
    EXPECT_EQ(startCalls, Calls{"VTPluginSDK.InitVTPluginListener(VTPluginListener)"});
    VTPluginSDKMgr::InitOtherSDK("other-cfg");
    VTPluginSDKMgr::InitAnalysis("analytics-cfg");
    EXPECT_EQ(VTPluginSDKMgr::ChannelName(), "oppo");
    VTPluginSDKMgr::AgreeUserAgreement();
    VTPluginSDKMgr::ExiteGame();
    VTAdsToKLAdsAdpater adapter;
    adapter.Init("ads-cfg", 0.5f, false);
    EXPECT_EQ(
        drain(env),
        (Calls{"VTPluginSDK.InitOtherSDK(String other-cfg)",
               "VTPluginSDK.InitAnalysis(String analytics-cfg)", "VTPluginSDK.GetChannelName()",
               "VTPluginSDK.AgreeUserAgreement()", "VTPluginSDK.ExiteGame()",
               "VTPluginSDK.InitAds(String ads-cfg, float 0.5, VTADSListener)",
               "Ads.Create(String banner)", "Ads.LoadAds(String banner)", "Ads.Create(String rect)",
               "Ads.LoadAds(String rect)", "Ads.Create(String interstitial)",
               "Ads.LoadAds(String interstitial)", "Ads.Create(String rewardedvideo)",
               "Ads.LoadAds(String rewardedvideo)"}));
}

TEST_F(JvmBridge, AdCallsAndCallbacksReachTheMainThread) {
    initAds();
    Tesk::KLADSManager::ShowBanner(Tesk::KLADSManager::BannerAdsID);
    Tesk::KLADSManager::ForceUpdatePosition("banner", 3, 1619);
    Tesk::KLADSManager::HideBanner("banner");
    std::vector<bool> results;
    std::thread::id paidOn;
    // The callback notes both the result and its thread, to show that the reward is paid on the
    // game's thread although Java reports it from another.
    Tesk::AdsUtils::ShowRewardedVideo([&](bool ok) {
        results.push_back(ok);
        paidOn = std::this_thread::get_id();
    });
    // Permission and readiness are each asked twice before the video is shown. The whole sequence
    // is compared, so code that asks once, or in another order, fails here.
    EXPECT_EQ(
        drain(env),
        (Calls{"Ads.ShowAds(String banner)",
               "Ads.ForceUpdatePosition(String banner, int 3, int 1619)",
               "Ads.HideAds(String banner)", "Ads.IsPermission(String rewardedvideo)",
               "Ads.AdsIsReady(String rewardedvideo)", "Ads.IsPermission(String rewardedvideo)",
               "Ads.AdsIsReady(String rewardedvideo)", "Ads.ShowAds(String rewardedvideo)"}));

    fireAd(env, "onAdStarted", {text(env, "rewardedvideo")});
    fireRewarded(env, "rewardedvideo", "complete");
    fireAd(env, "onAdClosed", {text(env, "rewardedvideo")});
    EXPECT_TRUE(results.empty());  // nothing runs on the plug-in's thread
    // One queued item for each of the three callbacks, none merged or dropped.
    EXPECT_EQ(Loom::PendingCount(), 3u);
    fx.frames(1);
    // Exactly one answer: the close that follows a completed video must not add a second, false
    // one.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(paidOn, mainThread);
    EXPECT_EQ(drain(env), Calls{"Ads.LoadAds(String rewardedvideo)"});  // the next one
}

TEST_F(JvmBridge, AVideoEndingOtherwisePaysNothingAndAFailedLoadIsRetried) {
    initAds();
    std::vector<bool> results;
    Tesk::AdsUtils::ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    // Here the type is "skipped" where the paying test sends "complete". The player's callback
    // still runs, with false, and needs no onAdClosed for that.
    fireRewarded(env, "rewardedvideo", "skipped");
    // Both failures arrive before a frame runs, so they are handled in the same frame and the
    // second finds the retry of the first already wanted.
    fireAd(env, "onAdFailedToLoad", {text(env, "interstitial"), text(env, "no fill")});
    fireAd(env, "onAdFailedToLoad", {text(env, "interstitial"), text(env, "no fill")});
    fx.frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    drain(env);
    // Two failures, one retry timer: one reload after 45 s, the next 45 s later.
    for (int s = 0; s < 46; ++s) VTSchedule::SP().Update(1.0f);
    // 46 updates of one second pass the 45 s mark once. A timer per failure would have recorded
    // two loads.
    EXPECT_EQ(drain(env), Calls{"Ads.LoadAds(String interstitial)"});
    // 46 + 45 = 91 seconds in all, just past the second mark at 90, so again one load is due.
    for (int s = 0; s < 45; ++s) VTSchedule::SP().Update(1.0f);
    EXPECT_EQ(drain(env), Calls{"Ads.LoadAds(String interstitial)"});
    fireAd(env, "onAdLoaded", {text(env, "interstitial")});
    fx.frames(1);
    // 90 more seconds cover two retry periods, enough to show that the successful load ended the
    // timer and did not just delay it.
    for (int s = 0; s < 90; ++s) VTSchedule::SP().Update(1.0f);
    EXPECT_TRUE(drain(env).empty());  // loaded: no more retries
}

TEST_F(JvmBridge, BadCallbacksFromJavaAreLoggedAndIgnored) {
    initAds();
    testkit::LogCapture log;
    int notices = 0;
    // The listener refers to the local counter, so it has to be removed before the test returns;
    // the Reset below does that.
    Tesk::KLPluginBridge::SP().AddListener("ChangeUserUUID", [&] { ++notices; });
    fireAd(env, "onAdLoaded", {nullptr});                    // no id text
    fireAd(env, "onAdClosed", {text(env, "no-such-unit")});  // no unit with that id
    fireRewarded(env, "rewardedvideo", nullptr);             // no type text
    fireNotice(env, "ChangeUserUUID");
    fireNotice(env, "NobodyListens");
    fx.frames(1);
    // One from the tag that has a listener, none from the other. The log is read only after the
    // frame, so the test does not fix on which thread a bad callback is noticed.
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(log.contains("without an ad id text"));
    EXPECT_TRUE(log.contains("without a type text"));
    Tesk::KLPluginBridge::SP().Reset();

    // The proxy answers the methods every Java object has.
    jclass sdk = cls(env, "com/vantor/vtpluginsdk/VTPluginSDK");
    // A java.lang.reflect.Proxy also sends hashCode, equals and toString to its handler, so the
    // native side has to answer them like any listener method. The double returns its three checks
    // as one text.
    auto probe = static_cast<jstring>(env->CallStaticObjectMethod(
        sdk, env->GetStaticMethodID(sdk, "probeProxy", "()Ljava/lang/String;")));
    EXPECT_EQ(jni::ToString(env, probe), "true true true");
}

TEST_F(JvmBridge, AnalyticsValuesCrossAsTextsAndNumbers) {
    VTPluginSDKMgr::InitAnalysis("cfg");
    Tesk::KLAnalysis::Init(std::make_shared<Tesk::KLAnalysisAdpater>());
    drain(env);
    testkit::LogCapture log;
    // Numbers and flags all cross as Double: true becomes 1.0, false 0.0 and the int 3 becomes
    // 3.0, while a text stays a String. A callback has no Java form, so 'what' is left out of the
    // map and named in the log. 1.5 has an exact float value, so widening it to double adds no
    // stray digits.
    Tesk::KLAnalysis::CustomEvent("level", {{"won", VTBox(true)},
                                            {"lost", VTBox(false)},
                                            {"tries", VTBox(3)},
                                            {"time", VTBox(1.5f)},
                                            {"room", VTBox("study")},
                                            {"what", VTBox(VTCallback([] {}))}});
    // An event without values sends a null map, not an empty one.
    Tesk::KLAnalysis::CustomEvent("plain");
    Tesk::KLAnalysis::onBegin("node 0_1");
    Tesk::KLAnalysis::onCompleted("node 0_1");
    Tesk::KLAnalysis::onFaild("node 0_2", "lost");
    EXPECT_EQ(drain(env),
              (Calls{"Analysis.CustomEvent(String level, HashMap {lost=Double 0.0, room=String "
                     "study, time=Double 1.5, tries=Double 3.0, won=Double 1.0})",
                     "Analysis.CustomEvent(String plain, HashMap null)",
                     "Analysis.onBegin(String node 0_1)", "Analysis.onCompleted(String node 0_1)",
                     "Analysis.onFaild(String node 0_2, String lost)"}));
    EXPECT_TRUE(log.contains("'what'"));
}

TEST_F(JvmBridge, CustomMethodsAndNativeBoxes) {
    VTPluginSDKMgr::InitOtherSDK("cfg");
    const Calls uuid{"u-1"};
    // The argument list goes by pointer: a list becomes a String[], a null pointer a null array,
    // as the next call shows.
    VTPluginSDKMgr::VTOtherSDKPlugin()->CustomMethod("Tap", "CheckRealNameInfoByUUID", &uuid);
    VTPluginSDKMgr::VTOtherSDKPlugin()->CustomMethod("OppoGameCenter", "JumpLeisureSubject",
                                                     nullptr);
    VTDialogManager::SetBackend(std::make_unique<VTDialogBackendAndroid>());
    VTDialogManager* boxes = VTDialogManager::SP();
    std::vector<bool> answers;
    auto box = boxes->ShowDialogClose("", "No Permission!", "close",
                                      [&](bool ok) { answers.push_back(ok); });
    // The first box gets 7 and the second 8. The answers below spell out 7 and the dismissal
    // record expects 8, so a change in numbering breaks those lines too.
    EXPECT_EQ(box->ID, 7);
    auto ask = boxes->ShowDialogOK("t", "m", "yes", "no", [&](bool ok) { answers.push_back(ok); });
    // Dismissing a box answers it with false at once: no frame runs before the check of answers.
    boxes->DissmissDialog(ask->ID);
    EXPECT_EQ(drain(env),
              (Calls{"VTPluginSDK.InitOtherSDK(String cfg)",
                     "Other.CustomMethod(String Tap, String CheckRealNameInfoByUUID, String[] u-1)",
                     "Other.CustomMethod(String OppoGameCenter, String JumpLeisureSubject, "
                     "String[] null)",
                     "Dialog.VTShowDialogClose(String , String No Permission!, String close)",
                     "Dialog.VTShowDialogOK(String t, String m, String yes, String no)",
                     "Dialog.VTDissmissDialog(int 8)"}));
    EXPECT_EQ(answers, std::vector<bool>{false});

    testkit::LogCapture log;
    // The whole text has to be a number. Reading only the leading 7 would answer the open box
    // here.
    answerBox(env, "OnSubmit", "7x");  // not an id
    answerBox(env, "OnSubmit", "7");
    answerBox(env, "OnSubmit", "7");  // already answered
    fx.frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // One warning for "7x" and one for the repeated 7, whose box was already gone. The answers
    // therefore grow by a single true.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains("undefined id:7x"));
    EXPECT_EQ(boxes->OpenCount(), 0u);
}

}  // namespace
