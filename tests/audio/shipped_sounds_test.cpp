// The shipped settings name sounds that the shipped content has.
#include <gtest/gtest.h>
#include "engine/core/content_dir.h"
#include "engine/core/json_asset.h"

#include "audio/vt_audio_clips.h"
#include "engine/core/world.h"
#include "testkit/testkit.h"

// Boots a headless world on the default content folder, reads three clip ids from KLConfig and
// loads each one, requiring a length above zero.
TEST(ShippedSounds, TheSettingsNameClipsInTheAudioFolder) {
    eng::WorldConfig config;
    config.contentRoot = eng::defaultContentDir();
    config.headless = true;
    eng::World world(config);
    // The audio root is shared static state, so it is reset before the default path is checked and
    // again at the end.
    Vantor::VTAudioClips::Reset();
    EXPECT_EQ(Vantor::VTAudioClips::AudioRootPath(), "Sounds/");
    auto settings = world.resources().load<eng::JsonAsset>("KLConfig");
    ASSERT_TRUE(settings);
    // Capturing starts after the settings have loaded, so the error count below covers the clip
    // loads only.
    testkit::LogCapture log;
    for (const char* key : {"mBGMusic", "mTXAudio", "mPickupAudio"}) {
        SCOPED_TRACE(key);
        const std::string id = settings->json.value(key, std::string());
        auto clip = Vantor::VTAudioClips::LoadById(id, "test");
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length, 0.0f);
    }
    // The ending's music path, written for the default folder.
    EXPECT_TRUE(Vantor::VTAudioClips::Load("Audio/Pbj058", "test"));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
    Vantor::VTAudioClips::Reset();
}
