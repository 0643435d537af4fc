// The audio manager: music, volumes, the map of looping effects, the reclaim
// of finished sources on the simulated clock, missing clips; and the
// per-object effect control.
#include "audio/kl_audio_ctrl.h"
#include "audio_fixture.h"

using audiotest::AudioTest;
using Tesk::KLAudioCtrl;
using Vantor::VTAudioManager;
using Vantor::VTBaseAudio;

TEST_F(AudioTest, TheDirectorMakesTheManagerOnItsObject) {
    ASSERT_TRUE(VTAudioManager::Exists());
    ASSERT_NE(audio().AudioRoot(), nullptr);
    EXPECT_EQ(audio().AudioRoot()->name(), "VTDirectorGo");
    EXPECT_EQ(audio().MusicVolume(), 100);
    EXPECT_EQ(audio().SoundVolume(), 100);
    EXPECT_EQ(Vantor::VTAudioClips::AudioRootPath(), "Sounds/");
}

TEST_F(AudioTest, MusicIsNotRestartedAndSwitchesOnTheSameSource) {
    audio().PlayMusic("Sounds/BG1", true);
    VTBaseAudio* music = audio().Music();
    ASSERT_NE(music, nullptr);
    eng::AudioSource* source = music->m_AudioSource.get();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(audio().GetNowBgMusicName(), "BG1");
    EXPECT_FLOAT_EQ(audio().GetMusicLength(), 4);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->stream);

    // The same track again changes nothing, even once it was stopped.
    music->Stop();
    audio().PlayMusic("Sounds/BG1", true);
    EXPECT_FALSE(music->IsPlaying());

    audio().MusicVolume(40);
    frames(30);
    audio().PlayMusic("Sounds/BG2", false);
    EXPECT_EQ(audio().Music(), music);
    EXPECT_EQ(music->m_AudioSource.get(), source);
    EXPECT_EQ(sourcesOnRoot(), 1u);
    EXPECT_EQ(audio().GetNowBgMusicName(), "BG2");
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
    frames(179);  // plays from the start: 3 s
    EXPECT_TRUE(music->IsPlaying());
    frames(1);
    EXPECT_FALSE(music->IsPlaying());

    audio().PlayMusic("", true);  // nothing
    EXPECT_EQ(audio().Music()->File(), "Sounds/BG2");
}

TEST_F(AudioTest, Volumes) {
    audio().PlayMusic("Sounds/BG1", true);
    audio().MusicVolume(25);
    EXPECT_FLOAT_EQ(audio().Music()->Volume(), 0.25f);

    // Silent one-shots are not made at all; loops play silently.
    audio().SoundVolume(0);
    audio().PlaySound("Sounds/Tap", false);
    EXPECT_EQ(audio().SoundCount(), 0u);
    audio().PlaySound("Sounds/Loop", true);
    ASSERT_NE(audio().FindLoop("Loop"), nullptr);
    EXPECT_TRUE(audio().FindLoop("Loop")->IsPlaying());
    EXPECT_FLOAT_EQ(audio().FindLoop("Loop")->Volume(), 0);

    audio().SoundVolume(50);
    EXPECT_FLOAT_EQ(audio().FindLoop("Loop")->Volume(), 0.5f);
    audio().PlaySound("Sounds/Tap", false);
    VTBaseAudio* tap = audio().Head();
    ASSERT_EQ(tap->Name(), "Tap");
    EXPECT_FLOAT_EQ(tap->Volume(), 0.5f);

    // Raising it: the loop follows, the one-shot already playing keeps its level.
    audio().SoundVolume(80);
    EXPECT_FLOAT_EQ(audio().FindLoop("Loop")->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(tap->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio().Music()->Volume(), 0.25f);

    // Outside 0..100 is held at the ends.
    audio().SoundVolume(150);
    EXPECT_EQ(audio().SoundVolume(), 100);
    audio().MusicVolume(-3);
    EXPECT_EQ(audio().MusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio().Music()->Volume(), 0);
}

TEST_F(AudioTest, LoopsAreKeptByNameAndStoppedByName) {
    audio().PlaySound("Sounds/Loop", true);
    audio().PlaySound("Sounds/Loop", true);
    audio().PlaySound("Loop", true);  // the same name, from the audio folder
    EXPECT_EQ(audio().LoopCount(), 1u);
    EXPECT_EQ(audio().SoundCount(), 1u);
    VTBaseAudio* loop = audio().FindLoop("Loop");
    frames(120);  // loops play on
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_FALSE(loop->IsDelete());

    audio().PlaySound("Sounds/Hum", true);
    audio().PlaySound("Sounds/Tap", false);
    audio().StopSound("Sounds/Tap");  // a one-shot cannot be stopped
    EXPECT_TRUE(audio().Head()->IsPlaying());

    // By name: the folder does not matter.
    audio().StopSound("Elsewhere/Loop");
    EXPECT_EQ(audio().FindLoop("Loop"), nullptr);
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_TRUE(loop->IsDelete());
    EXPECT_EQ(audio().SoundCount(), 3u);  // reclaimed by the next frame's pump
    frames(1);
    EXPECT_EQ(audio().SoundCount(), 2u);
    EXPECT_EQ(sourcesOnRoot(), 2u);

    audio().StopAllSound();
    EXPECT_EQ(audio().LoopCount(), 0u);
    frames(30);
    EXPECT_EQ(audio().SoundCount(), 0u);
    EXPECT_EQ(sourcesOnRoot(), 0u);

    // A loop that was stopped can be started again.
    audio().PlaySound("Sounds/Loop", true);
    EXPECT_TRUE(audio().FindLoop("Loop")->IsPlaying());
}

TEST_F(AudioTest, FinishedOneShotsAreReclaimedOnTheClock) {
    audio().PlaySound("Sounds/Loop", true);
    audio().PlaySound("Sounds/Tap", false);  // 0.5 s
    audio().PlaySound("Sounds/Hum", true);
    // Newest first, linked both ways.
    VTBaseAudio* head = audio().Head();
    ASSERT_EQ(head->Name(), "Hum");
    ASSERT_EQ(head->Next->Name(), "Tap");
    ASSERT_EQ(head->Next->Next->Name(), "Loop");
    EXPECT_EQ(head->Next->Prev, head);

    frames(29);
    EXPECT_EQ(audio().SoundCount(), 3u);
    frames(1);  // half a second at 60 frames a second
    EXPECT_EQ(audio().SoundCount(), 2u);
    EXPECT_EQ(sourcesOnRoot(), 2u);
    EXPECT_EQ(head->Name(), "Hum");
    ASSERT_EQ(head->Next->Name(), "Loop");
    EXPECT_EQ(head->Next->Prev, head);
    EXPECT_EQ(head->Next->Next, nullptr);

    // The head itself goes too.
    audio().StopSound("Hum");
    frames(1);
    ASSERT_NE(audio().Head(), nullptr);
    EXPECT_EQ(audio().Head()->Name(), "Loop");
    EXPECT_EQ(audio().Head()->Prev, nullptr);
}

TEST_F(AudioTest, ClipsAndEffectsFromOtherFolders) {
    // Names and paths written for another folder are found in the audio folder.
    audio().PlayMusic("BG1", true);
    EXPECT_EQ(audio().GetNowBgMusicName(), "BG1");
    audio().PlayMusic("Audio/BG2", true);
    EXPECT_EQ(audio().GetNowBgMusicName(), "BG2");
    auto clip = w.resources().load<eng::AudioClip>("Sounds/Loop");
    audio().PlaySound(clip, true);
    audio().PlaySound(clip, true);
    EXPECT_EQ(audio().LoopCount(), 1u);
    EXPECT_EQ(audio().FindLoop("Loop")->File(), "");
    audio().StopSound(clip);
    EXPECT_EQ(audio().LoopCount(), 0u);
    audio().PlaySound(std::shared_ptr<eng::AudioClip>(), false);  // nothing
    EXPECT_EQ(audio().SoundCount(), 1u);
}

TEST_F(AudioTest, AMissingClipIsReportedAndPlaysNothing) {
    audio().PlayMusic("Sounds/BG1", true);
    testkit::LogCapture log;
    audio().PlayMusic("Sounds/Nope", true);
    EXPECT_EQ(audio().GetNowBgMusicName(), "BG1");  // the current track carries on
    EXPECT_TRUE(audio().Music()->IsPlaying());
    audio().PlaySound("Sounds/Gone", false);
    audio().PlaySound("Sounds/Gone", true);
    EXPECT_EQ(audio().SoundCount(), 0u);
    EXPECT_EQ(audio().LoopCount(), 0u);
    EXPECT_EQ(sourcesOnRoot(), 1u);
    EXPECT_TRUE(log.contains("'Sounds/Nope'"));
    EXPECT_TRUE(log.contains("nothing plays"));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2u);  // once per name
    frames(2);
}

TEST_F(AudioTest, WithoutTheDirectorNothingPlays) {
    Vantor::VTDirector::Shutdown();
    VTAudioManager::ResetSP();
    testkit::LogCapture log;
    audio().PlaySound("Sounds/Tap", false);
    audio().PlayMusic("Sounds/BG1", true);
    EXPECT_EQ(audio().SoundCount(), 0u);
    EXPECT_EQ(audio().Music(), nullptr);
    EXPECT_TRUE(log.contains("no audio root object"));
}

TEST_F(AudioTest, TheRootGoingAwayReclaimsEverything) {
    audio().PlaySound("Sounds/Loop", true);
    audio().PlayMusic("Sounds/BG1", true);
    w.destroyNow(root());  // the pump went with it
    audio().Update();
    EXPECT_EQ(audio().SoundCount(), 0u);
    EXPECT_EQ(audio().LoopCount(), 0u);
    EXPECT_FALSE(audio().Music()->IsPlaying());
}

// ---- per-object control -------------------------------------------------------------------

TEST_F(AudioTest, TheControlKeepsTheLoopsItStarted) {
    eng::Object& door = w.createObject("Door");
    KLAudioCtrl& ctrl = KLAudioCtrl::On(door);
    EXPECT_EQ(&KLAudioCtrl::On(door), &ctrl);

    ctrl.PlayLoopSFX("Loop");
    ctrl.PlayLoopSFX("Loop");
    ctrl.PlaySFX("Tap");
    EXPECT_EQ(ctrl.m_sounds.size(), 1u);
    EXPECT_EQ(audio().LoopCount(), 1u);
    EXPECT_EQ(audio().SoundCount(), 2u);

    ctrl.StopLoopSFX("Loop");
    EXPECT_TRUE(ctrl.m_sounds.empty());
    EXPECT_EQ(audio().LoopCount(), 0u);

    auto hum = w.resources().load<eng::AudioClip>("Sounds/Hum");
    ctrl.PlayLoopSound(hum);
    EXPECT_TRUE(ctrl.HasLoop("Hum"));
    ctrl.StopLoopSound(hum);
    EXPECT_FALSE(ctrl.HasLoop("Hum"));
    EXPECT_EQ(audio().LoopCount(), 0u);

    // A missing id: reported, nothing kept.
    testkit::LogCapture log;
    ctrl.PlayLoopSFX("Nope");
    EXPECT_TRUE(ctrl.m_sounds.empty());
    EXPECT_TRUE(log.contains("'Sounds/Nope'"));
}

TEST_F(AudioTest, DelayedEffectsAndDeactivation) {
    eng::Object& clock = w.createObject("Clock");
    KLAudioCtrl& ctrl = KLAudioCtrl::On(clock);
    ctrl.PlaySFXFSMAction("Tap", 0.5f, false);
    ctrl.PlaySFXFSMAction("Loop", 0.0f, true);  // at once
    EXPECT_EQ(audio().SoundCount(), 1u);
    frames(29);
    EXPECT_EQ(audio().SoundCount(), 1u);
    frames(2);
    EXPECT_EQ(audio().SoundCount(), 2u);

    // A delayed play ends with the object's activity, and its loops stop.
    ctrl.PlaySFXFSMAction("Hum", 1.0f, true);
    clock.setActive(false);
    EXPECT_EQ(audio().LoopCount(), 0u);
    EXPECT_TRUE(ctrl.m_sounds.empty());
    frames(90);
    EXPECT_EQ(audio().LoopCount(), 0u);
    EXPECT_EQ(audio().SoundCount(), 0u);
}

// With the dummy driver the real mixer opens: the same paths through it.
TEST_F(AudioTest, TheMixerBackEnd) {
    if (w.system<eng::AudioSystem>()) GTEST_SKIP() << "the world already has its audio";
    auto& sys = w.addSystem<eng::AudioSystem>(w, true);
    if (sys.mode() != eng::AudioSystem::Mode::Mixer) GTEST_SKIP() << "no audio device here";
    audio().PlayMusic("BG1", true);
    audio().PlayMusic("BG2", true);
    EXPECT_TRUE(audio().Music()->IsPlaying());
    audio().PlaySound("Loop", true);
    audio().PlaySound("Tap", false);
    EXPECT_TRUE(audio().FindLoop("Loop")->IsPlaying());
    audio().SoundVolume(30);
    EXPECT_FLOAT_EQ(audio().FindLoop("Loop")->Volume(), 0.3f);
    audio().StopSound("Loop");
    frames(1);
    EXPECT_EQ(audio().LoopCount(), 0u);
    EXPECT_LE(audio().SoundCount(), 1u);
}
