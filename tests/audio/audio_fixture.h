// A headless world with the director up (no launch class: only the framework
// starts), the audio layer's hooks installed and short silent clips in
// "Sounds/", the game's audio folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "audio/audio_layer.h"
#include "audio/vt_audio_clips.h"
#include "audio/vt_audio_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_registry.h"
#include "framework/director/vt_director.h"
#include "testkit/testkit.h"
#include "testkit/wav.h"

namespace audiotest {

// Silence: 8 kHz, mono, 16 bit.
inline std::string wav(double seconds) {
    return testkit::silentWav(seconds);
}

struct AudioTest : ::testing::Test {
    testkit::WorldFixture fx{R"({"scenes": [{"name": "S", "path": "Scenes/S"}],
                                 "tags": ["Untagged", "MainCamera"]})"};
    eng::World& w = *fx.world;
    testkit::LogCapture startLog;  // the director says it has no launch class

    AudioTest() {
        fx.content.write("KLConfig.json", R"({"m_AudioRootPath": "Sounds/", "mBGMusic": "BG1"})");
        fx.content.write("VTEngineConfig.json",
                         R"({"m_AssemblyName": "AudioTests", "m_LaunchClassName": "None"})");
        fx.content.write("Scenes/S.json",
                         R"({"objects": [{"name": "Main Camera", "tag": "MainCamera"}]})");
        fx.content.write("Sounds/BG1.wav", wav(4));
        fx.content.write("Sounds/BG2.wav", wav(3));
        fx.content.write("Sounds/Jingle.wav", wav(1));
        fx.content.write("Sounds/Tap.wav", wav(0.5));
        fx.content.write("Sounds/Loop.wav", wav(1));
        fx.content.write("Sounds/Hum.wav", wav(1));
        w.setSettings(eng::ProjectSettings::load(fx.content.path() / "ProjectSettings.json"));
        eng::registerFsmTypes();
        Tesk::registerAudioLayerTypes();
        Vantor::VTDirector::Initialize();
        startLog.clear();
    }
    ~AudioTest() override {
        Vantor::VTDirector::Shutdown();
        Vantor::VTDirector::Hooks() = {};
        Vantor::VTAudioManager::ResetSP();
        Vantor::VTAudioClips::Reset();
    }

    Vantor::VTAudioManager& audio() { return Vantor::VTAudioManager::SP(); }
    eng::Object& root() { return *audio().AudioRoot(); }
    size_t sourcesOnRoot() { return root().getAll<eng::AudioSource>().size(); }
    void frames(int n) { fx.frames(n); }

    // A machine from JSON text on `o`; it enters its start state on the next frame.
    eng::Fsm* machine(eng::Object& o, const std::string& json) {
        auto f = std::make_unique<eng::Fsm>();
        f->setDefinition(eng::FsmDefinition::fromJson(eng::Json::parse(json), "test"));
        return static_cast<eng::Fsm*>(o.addComponent(std::move(f)));
    }
};

}  // namespace audiotest
