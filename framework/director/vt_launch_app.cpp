/*
 * Keeps a process-wide table of launch class factories under a pair of assembly and class name,
 * and makes instances from it. The registry methods take the same lock around their access to the
 * table, so threads may register and look up at the same time.
 */
#include "framework/director/vt_launch_app.h"

#include <map>
#include <mutex>

namespace Vantor {

namespace {
struct Registry {
    std::mutex lock;
    std::map<std::pair<std::string, std::string>, VTLaunchFactory, std::less<>> factories;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void VTLaunchRegistry::Register(std::string assemblyName, std::string className,
                                VTLaunchFactory factory) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    r.factories[{std::move(assemblyName), std::move(className)}] = std::move(factory);
}

void VTLaunchRegistry::Unregister(std::string_view assemblyName, std::string_view className) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    r.factories.erase({std::string(assemblyName), std::string(className)});
}

bool VTLaunchRegistry::Has(std::string_view assemblyName, std::string_view className) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    return r.factories.count({std::string(assemblyName), std::string(className)}) != 0;
}

std::unique_ptr<VTLaunchApp> VTLaunchRegistry::Create(std::string_view assemblyName,
                                                      std::string_view className) {
    VTLaunchFactory factory;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> g(r.lock);
        auto it = r.factories.find({std::string(assemblyName), std::string(className)});
        // A name registered with an empty factory gives null here although Has reports it as
        // present.
        if (it == r.factories.end() || !it->second) return nullptr;
        // Copied so that it can run after the lock is released: the mutex isn't recursive, and a
        // factory that itself used the registry would otherwise deadlock.
        factory = it->second;
    }
    return factory();
}

}  // namespace Vantor
