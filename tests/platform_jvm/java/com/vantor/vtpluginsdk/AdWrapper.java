package com.vantor.vtpluginsdk;

public final class AdWrapper {
    public static boolean ready = true;
    public static boolean permitted = true;

    public void Create(String id) { Calls.add("Ads.Create(String " + id + ")"); }
    public void LoadAds(String id) { Calls.add("Ads.LoadAds(String " + id + ")"); }
    public void ShowAds(String id) { Calls.add("Ads.ShowAds(String " + id + ")"); }
    public void HideAds(String id) { Calls.add("Ads.HideAds(String " + id + ")"); }
    public void Destory(String id) { Calls.add("Ads.Destory(String " + id + ")"); }
    public boolean AdsIsReady(String id) {
        Calls.add("Ads.AdsIsReady(String " + id + ")");
        return ready;
    }
    public boolean IsPermission(String id) {
        Calls.add("Ads.IsPermission(String " + id + ")");
        return permitted;
    }
    public void ForceUpdatePosition(String id, int x, int y) {
        Calls.add("Ads.ForceUpdatePosition(String " + id + ", int " + x + ", int " + y + ")");
    }
}
