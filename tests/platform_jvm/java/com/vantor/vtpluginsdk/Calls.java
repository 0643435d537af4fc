package com.vantor.vtpluginsdk;

import java.util.ArrayList;
import java.util.List;

// Every call the game makes into the doubles, as "Class.method(type value, ...)".
public final class Calls {
    private static final List<String> log = new ArrayList<>();

    private Calls() {}

    public static synchronized void add(String call) {
        log.add(call);
    }

    public static synchronized String[] drain() {
        String[] all = log.toArray(new String[0]);
        log.clear();
        return all;
    }

    // Runs `r` on a thread of its own, as the plug-in's callbacks come.
    static void onPluginThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "plugin-callbacks");
        t.start();
        t.join();
    }
}
