// The three singleton bases.
//   VTSingleton<T>::SP()          framework services, made on first use, never destroyed
//   Singleton<T>::Instance()      plain game objects, made on first use under a lock
//   ComponentSingleton<T>::Instance()  the last scene component of that kind made
#pragma once

#include <atomic>
#include <mutex>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Vantor {

template <class T>
class VTSingleton {
public:
    static T& SP() { return *SingleNested::instance(); }

protected:
    VTSingleton() = default;

private:
    struct SingleNested {
        // Initialisation of a function-local static runs once even when
        // several threads read it first; the object is left for the process.
        static T* instance() {
            static T* const _instance = new T();
            return _instance;
        }
    };
};

template <class T>
class Singleton {
public:
    static T& Instance() {
        T* p = _instance.load(std::memory_order_acquire);
        if (!p) {
            std::lock_guard<std::mutex> lock(mutex);
            p = _instance.load(std::memory_order_relaxed);
            if (!p) {
                p = new T();
                _instance.store(p, std::memory_order_release);
            }
        }
        return *p;
    }

protected:
    Singleton() = default;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex mutex;
};

// Scene components: the newest one made is the instance. The handle reads as
// null once that component is gone, instead of pointing at freed memory.
template <class T>
class ComponentSingleton : public eng::Component {
public:
    static T* Instance() { return _instance.get(); }

protected:
    void awake() override {
        _instance = eng::Ref<T>(static_cast<T*>(this));
        OnSingletonAwake();
    }
    // For derived classes that need awake work of their own.
    virtual void OnSingletonAwake() {}

private:
    static inline eng::Ref<T> _instance;
};

}  // namespace Vantor
