// The base of the class the director starts the game with, and the registry
// that finds it by the names the configuration gives.
//
//   VTLaunchRegistry::Register<Launch>("Tesk", "Launch");   // before VTDirector::Initialize
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Vantor {

class VTLaunchApp {
public:
    virtual ~VTLaunchApp() = default;
    virtual void StartUp() = 0;
};

using VTLaunchFactory = std::function<std::unique_ptr<VTLaunchApp>()>;

class VTLaunchRegistry {
public:
    // Replaces an earlier factory under the same names.
    static void Register(std::string assemblyName, std::string className, VTLaunchFactory factory);
    template <class T>
    requires std::is_base_of_v<VTLaunchApp, T> && std::is_default_constructible_v<T>
    static void Register(std::string assemblyName, std::string className) {
        Register(std::move(assemblyName), std::move(className),
                 [] { return std::unique_ptr<VTLaunchApp>(std::make_unique<T>()); });
    }
    static void Unregister(std::string_view assemblyName, std::string_view className);
    static bool Has(std::string_view assemblyName, std::string_view className);
    // A new instance, or null when nothing is registered or the factory made none.
    static std::unique_ptr<VTLaunchApp> Create(std::string_view assemblyName,
                                               std::string_view className);
};

}  // namespace Vantor
