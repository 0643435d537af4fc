/*
 * Checks how sound lengths are read from file headers and how an AudioSource starts, stops and
 * ends. Helpers build small WAV and Ogg byte strings, the fixture writes them as content, and in
 * its headless world the play state follows a simulated clock that frames advance. One test reads
 * the shipped demo sounds, and the last asks for a real device and is skipped without one.
 */
#include <gtest/gtest.h>
#include "engine/core/content_dir.h"

#include <cstdint>

#include "engine/audio/audio_system.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "testkit/testkit.h"
#include "testkit/wav.h"

using eng::AudioSource;
using eng::AudioSystem;

namespace {

using testkit::put32;

// Silence with an extra chunk before the data, which the reader must skip.
std::string wav(double seconds) {
    return testkit::silentWav(seconds, true);
}

// Builds one Ogg page around a packet. The 64-bit granule goes out as two 32-bit halves, low half
// first. The page has a single segment whose length is one byte, so the packet must stay below 255
// bytes. The checksum field is left at 0, so these pages suit a reader that doesn't verify it.
std::string oggPage(std::uint64_t granule, const std::string& packet) {
    std::string s = "OggS";
    // Appended as a character, since a string literal would end at the zero byte and add nothing.
    s += '\0';
    s += '\0';
    put32(s, static_cast<std::uint32_t>(granule));
    put32(s, static_cast<std::uint32_t>(granule >> 32));
    put32(s, 1);
    put32(s, 0);
    put32(s, 0);
    s += static_cast<char>(1);
    s += static_cast<char>(packet.size());
    return s + packet;
}

// A Vorbis stream header at 44.1 kHz whose last page ends at `samples`.
std::string ogg(std::uint64_t samples) {
    std::string id = "\x01vorbis";
    put32(id, 0);
    id += static_cast<char>(2);
    put32(id, 44100);
    // The length is the last granule over the rate: 132300 samples at 44100 a second make 3 s.
    return oggPage(0, id) + oggPage(samples, "audio");
}

TEST(AudioClipLength, ReadFromTheHeader) {
    EXPECT_NEAR(eng::audio::lengthOf(wav(2.0)), 2.0, 1e-9);
    EXPECT_NEAR(eng::audio::lengthOf(wav(0.25)), 0.25, 1e-9);
    EXPECT_NEAR(eng::audio::lengthOf(ogg(44100 * 3)), 3.0, 1e-9);
    // A negative length is the answer for data that can't be read, which keeps it apart from a
    // sound of length 0.
    EXPECT_LT(eng::audio::lengthOf("not a sound"), 0);
    EXPECT_LT(eng::audio::lengthOf("RIFF\x04\0\0\0WAVE"), 0);
}

class AudioTest : public ::testing::Test {
protected:
    testkit::WorldFixture fx;
    eng::Object& speaker = fx.world->createObject("Speaker");
    void SetUp() override {
        fx.content.write("Audio/Door.wav", wav(2.0));
        fx.content.write("Audio/BG1.ogg", ogg(44100 * 10));
        fx.content.write("Audio/Broken.wav", "RIFF....WAVEjunk");
    }
    std::shared_ptr<eng::AudioClip> load(const char* path) {
        return fx.world->resources().load<eng::AudioClip>(path);
    }
    AudioSource& source(const char* path, bool loop = false) {
        auto* s = speaker.add<AudioSource>();
        // Switched off before the clip is set, so that the test itself decides when the sound
        // starts.
        s->playOnAwake = false;
        s->clip = load(path);
        s->loop = loop;
        return *s;
    }
};

TEST_F(AudioTest, HeadlessWorldsSimulate) {
    EXPECT_EQ(AudioSystem::of(*fx.world).mode(), AudioSystem::Mode::Simulated);
}

TEST_F(AudioTest, SimulatedPlayStateFollowsTheClock) {
    AudioSource& s = source("Audio/Door");
    EXPECT_FLOAT_EQ(s.clipLength(), 2.0f);
    EXPECT_EQ(s.clipName(), "Door");
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // 119 frames are about 1.983 s, just short of the clip's end, and the next frame completes the
    // 2 s.
    fx.frames(119);
    EXPECT_TRUE(s.isPlaying());
    fx.frames(1);  // two seconds at 60 frames a second
    EXPECT_FALSE(s.isPlaying());
    s.play();  // plays again from the start
    fx.frames(60);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, LoopingAndStreamedSourcesPlayUntilStopped) {
    AudioSource& fx1 = source("Audio/Door", true);
    AudioSource& music = source("Audio/BG1", true);
    music.stream = true;
    fx1.play();
    music.play();
    // Twelve seconds outlast both clips, 2 s and 10 s, so without the loop flag both would have
    // ended.
    fx.frames(60 * 12);
    EXPECT_TRUE(fx1.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.clipLength(), 10);
    music.stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeDisableAndVolume) {
    eng::Object& other = fx.world->createObject("Other");
    // On an inactive object the source doesn't wake yet, which leaves time to set the clip before
    // playOnAwake, kept at its default here, takes effect.
    other.setActive(false);
    auto* s = other.add<AudioSource>();
    s->clip = load("Audio/Door");
    other.setActive(true);
    EXPECT_TRUE(s->isPlaying());
    other.setActive(false);  // a disabled source falls silent
    EXPECT_FALSE(s->isPlaying());
    // setVolume clamps to the range 0 to 1, so 3 becomes 1 and -1 becomes 0.
    s->setVolume(3);
    EXPECT_FLOAT_EQ(s->volume, 1);
    s->setVolume(-1);
    EXPECT_FLOAT_EQ(s->volume, 0);
}

TEST_F(AudioTest, MissingOrBrokenFilesPlayNothing) {
    testkit::LogCapture log;
    AudioSource& missing = source("Audio/Nowhere");
    missing.play();
    // Playing a second time must add no second warning. The failed load is logged too, but not as
    // a warning, so the count below stays at 1.
    missing.play();
    EXPECT_FALSE(missing.isPlaying());
    EXPECT_EQ(missing.clipLength(), 0);
    EXPECT_EQ(missing.clipName(), "");
    EXPECT_TRUE(log.contains("Audio/Nowhere"));
    EXPECT_TRUE(log.contains("no clip to play"));
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1u);  // said once per source

    AudioSource& broken = source("Audio/Broken");
    broken.play();
    EXPECT_FALSE(broken.isPlaying());
    EXPECT_TRUE(log.contains("is not a WAV or Ogg"));
}

TEST_F(AudioTest, MessagesPlayAndStop) {
    AudioSource& s = source("Audio/Door");
    EXPECT_TRUE(speaker.sendMessage("PlaySound"));
    EXPECT_TRUE(s.isPlaying());
    speaker.sendMessage("StopSound");
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioClipLength, TheShippedDemoSounds) {
    eng::Resources res(eng::defaultContentDir());
    auto music = res.load<eng::AudioClip>("AnimDemo/music");
    auto click = res.load<eng::AudioClip>("AnimDemo/click");
    ASSERT_TRUE(music && click);
    EXPECT_NEAR(music->length, 8.0f, 0.01f);
    EXPECT_NEAR(click->length, 0.15f, 0.01f);
}

TEST_F(AudioTest, ReadFromAScene) {
    eng::registerAudioTypes();
    const eng::TypeInfo* t = eng::Types::find("AudioSource");
    ASSERT_TRUE(t);
    auto c = t->make();
    eng::ReadContext ctx("Scenes/Test.json", &fx.world->resources());
    t->fields.readAll(
        *c,
        eng::Json::parse(R"({"clip": "Audio/BG1", "loop": true, "stream": true, "volume": 0.5})"),
        ctx, "AudioSource");
    auto* s = static_cast<AudioSource*>(c.get());
    ASSERT_TRUE(s->clip);
    EXPECT_TRUE(s->stream);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
}

// With the dummy driver the real mixer opens; its play state comes from the mixer.
TEST(AudioMixer, PlaysThroughTheDeviceWhenItOpens) {
    testkit::WorldFixture fx;
    fx.content.write("Audio/Door.wav", wav(2.0));
    // The true asks for the real device. Where none opens, the mode isn't Mixer and the test is
    // skipped rather than failed.
    auto& sys = fx.world->addSystem<AudioSystem>(*fx.world, true);
    if (sys.mode() != AudioSystem::Mode::Mixer) GTEST_SKIP() << "no audio device here";
    eng::Object& o = fx.world->createObject("Speaker");
    auto* s = o.add<AudioSource>();
    s->playOnAwake = false;
    s->clip = fx.world->resources().load<eng::AudioClip>("Audio/Door");
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s->setVolume(0.5f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
