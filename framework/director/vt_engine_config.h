// The director's configuration asset ("VTEngineConfig" under the content
// root): design resolution, adaptation rule, camera depth and the launch class.
#pragma once

#include <memory>
#include <string>

#include "engine/core/json_fwd.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace Vantor {

enum class ScreenAdaptationEnum : int { FixHeight = 0, FixWidth = 1 };

class VTEngineConfig {
public:
    static constexpr const char* VTEngineConfigFileName = "VTEngineConfig";
    static constexpr const char* VTUICanavsSortingLayer = "VTUILayer";

    eng::Vec2 m_ReferenceResolution{640, 1136};
    Vantor::ScreenAdaptationEnum m_ScreenAdaptationEnum = Vantor::ScreenAdaptationEnum::FixHeight;
    bool m_UseEventSystem = true;
    float m_CameraFar = 1000;
    std::string m_AssemblyName;
    std::string m_LaunchClassName;
    float CameraPosZ = -10;

    eng::Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    Vantor::ScreenAdaptationEnum ScreenAdaptationEnum() const { return m_ScreenAdaptationEnum; }
    bool UseEventSystem() const { return m_UseEventSystem; }
    float CameraFar() const { return m_CameraFar; }
    const std::string& AssemblyName() const { return m_AssemblyName; }
    const std::string& LaunchClassName() const { return m_LaunchClassName; }
    void SetAssemblyName(std::string name) { m_AssemblyName = std::move(name); }
    void SetLaunchClassName(std::string name) { m_LaunchClassName = std::move(name); }

    // The asset by name, or null when there is none. Members of the wrong
    // type are reported (file and member) and keep their defaults.
    static std::shared_ptr<VTEngineConfig> Load(eng::Resources& resources);
    static VTEngineConfig FromJson(const eng::Json& json, const std::string& file);
};

}  // namespace Vantor
