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

namespace audiotest {

inline void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

// Silence: 8 kHz, mono, 16 bit.
inline std::string wav(double seconds) {
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::string s = "RIFF";
    put32(s, 36 + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, rate);
    put32(s, rate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, bytes);
    s += std::string(bytes, '\0');
    return s;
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
