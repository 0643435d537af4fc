package com.vantor.vtpluginsdk;

import java.util.HashMap;
import java.util.Map;
import java.util.TreeMap;

public final class AnalysisWrapper {
    public void CustomEvent(String id, HashMap<String, Object> map) {
        StringBuilder s = new StringBuilder("Analysis.CustomEvent(String " + id + ", HashMap ");
        if (map == null) {
            s.append("null");
        } else {
            s.append("{");
            boolean first = true;
            for (Map.Entry<String, Object> e : new TreeMap<>(map).entrySet()) {
                if (!first) s.append(", ");
                first = false;
                Object v = e.getValue();
                s.append(e.getKey()).append("=").append(v.getClass().getSimpleName()).append(" ").append(v);
            }
            s.append("}");
        }
        Calls.add(s.append(")").toString());
    }
    public void onBegin(String mission) { Calls.add("Analysis.onBegin(String " + mission + ")"); }
    public void onCompleted(String mission) { Calls.add("Analysis.onCompleted(String " + mission + ")"); }
    public void onFaild(String mission, String cause) {
        Calls.add("Analysis.onFaild(String " + mission + ", String " + cause + ")");
    }
}
