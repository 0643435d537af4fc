package com.harbel.vtnative.dialog;

import com.tesk.bridge.VTEngineMessages;
import com.vantor.vtpluginsdk.Calls;

// A double of the native message boxes: fixed ids, answers sent back as
// engine messages from a thread of its own.
public final class VTDialogManager {
    private VTDialogManager() {}

    public static int VTShowDialog(String title, String msg) {
        Calls.add("Dialog.VTShowDialog(String " + title + ", String " + msg + ")");
        return 6;
    }
    public static int VTShowDialogClose(String title, String msg, String close) {
        Calls.add("Dialog.VTShowDialogClose(String " + title + ", String " + msg + ", String " + close + ")");
        return 7;
    }
    public static int VTShowDialogOK(String title, String msg, String ok, String close) {
        Calls.add("Dialog.VTShowDialogOK(String " + title + ", String " + msg + ", String " + ok
                  + ", String " + close + ")");
        return 8;
    }
    public static void VTDissmissDialog(int id) { Calls.add("Dialog.VTDissmissDialog(int " + id + ")"); }

    public static void answer(String method, String idText) throws InterruptedException {
        Thread t = new Thread(() -> VTEngineMessages.SendMessage("VTDialogManager", method, idText));
        t.start();
        t.join();
    }
}
