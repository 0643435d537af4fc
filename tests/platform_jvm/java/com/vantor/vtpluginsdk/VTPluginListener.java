package com.vantor.vtpluginsdk;

public interface VTPluginListener {
    void onCallFunc(String tag, String data);
}
