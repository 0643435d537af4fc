package com.vantor.vtpluginsdk;

import java.lang.reflect.Method;

// A double of the plug-in's entry class: records each call, and fires
// callbacks from a thread of its own when a test asks.
public final class VTPluginSDK {
    static VTADSListener ads;
    static VTPluginListener listener;

    private VTPluginSDK() {}

    public static void InitVTPluginListener(VTPluginListener l) {
        listener = l;
        Calls.add("VTPluginSDK.InitVTPluginListener(VTPluginListener)");
    }
    public static Object InitAds(String cfg, float scale, VTADSListener l) {
        ads = l;
        Calls.add("VTPluginSDK.InitAds(String " + cfg + ", float " + scale + ", VTADSListener)");
        return new AdWrapper();
    }
    public static Object InitAnalysis(String cfg) {
        Calls.add("VTPluginSDK.InitAnalysis(String " + cfg + ")");
        return new AnalysisWrapper();
    }
    public static Object InitOtherSDK(String cfg) {
        Calls.add("VTPluginSDK.InitOtherSDK(String " + cfg + ")");
        return new OtherWrapper();
    }
    public static void ExiteGame() { Calls.add("VTPluginSDK.ExiteGame()"); }
    public static void AgreeUserAgreement() { Calls.add("VTPluginSDK.AgreeUserAgreement()"); }
    public static String GetChannelName() {
        Calls.add("VTPluginSDK.GetChannelName()");
        return "oppo";
    }

    // Test side: an ad callback by name with one id argument, or any
    // arguments (which may be of the wrong kind), from a plug-in thread.
    public static void fireAd(String method, Object[] args) throws Exception {
        final Method m = findListenerMethod(method);
        Calls.onPluginThread(() -> {
            try {
                m.invoke(ads, args);
            } catch (Exception e) {
                Calls.add("fireAd failed: " + e);
            }
        });
    }
    public static void fireRewarded(String id, String type, float amount) throws Exception {
        Calls.onPluginThread(() -> ads.onAdRewarded(id, type, amount));
    }
    public static void fireNotice(String tag, String data) throws Exception {
        Calls.onPluginThread(() -> listener.onCallFunc(tag, data));
    }
    // What a proxy answers for the methods every object has.
    public static String probeProxy() {
        return ads.equals(ads) + " " + (ads.hashCode() == System.identityHashCode(ads)) + " "
            + ads.toString().startsWith("VTNativeProxy@");
    }

    private static Method findListenerMethod(String name) {
        for (Method m : VTADSListener.class.getMethods())
            if (m.getName().equals(name)) return m;
        throw new IllegalArgumentException(name);
    }
}
