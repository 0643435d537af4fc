package com.vantor.vtpluginsdk;

public final class OtherWrapper {
    public void CustomMethod(String sdk, String method, String[] data) {
        Calls.add("Other.CustomMethod(String " + sdk + ", String " + method + ", String[] "
                  + (data == null ? "null" : String.join("|", data)) + ")");
    }
}
