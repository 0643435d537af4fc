package com.tesk.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

// A Java object implementing a plug-in callback interface; every call is
// handed to the game's native side under the handle it was made with.
public final class VTNativeProxy implements InvocationHandler {
    private final long handle;

    private VTNativeProxy(long handle) {
        this.handle = handle;
    }

    public static Object create(long handle, Class<?> iface) {
        return Proxy.newProxyInstance(iface.getClassLoader(), new Class<?>[] {iface},
                                      new VTNativeProxy(handle));
    }

    // The public method of `c` called `name` that takes arguments of these
    // classes (primitive classes for float and int); null when none does.
    public static Method find(Class<?> c, String name, Class<?>[] params) {
        for (Method m : c.getMethods()) {
            if (!m.getName().equals(name)) continue;
            Class<?>[] types = m.getParameterTypes();
            if (types.length != params.length) continue;
            boolean fits = true;
            for (int i = 0; i < types.length && fits; ++i)
                fits = types[i].isAssignableFrom(params[i]);
            if (fits) return m;
        }
        return null;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "hashCode":
                    return System.identityHashCode(proxy);
                case "equals":
                    return proxy == args[0];
                default:
                    return "VTNativeProxy@" + handle;
            }
        }
        nativeCall(handle, method.getName(), args == null ? new Object[0] : args);
        return null;
    }

    private static native void nativeCall(long handle, String method, Object[] args);
}
