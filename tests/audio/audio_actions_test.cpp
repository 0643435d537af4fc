// The state-machine audio actions and the music cut.
#include "audio/j_audio_manager.h"
#include "audio/kl_audio_ctrl.h"
#include "audio/vt_audio_source.h"
#include "audio_fixture.h"
#include "framework/events/vt_event_manager.h"

using audiotest::AudioTest;
using Tesk::JAudioManager;
using Tesk::KLAudioCtrl;
using Vantor::VTEventArgs;
using Vantor::VTEventManager;

namespace {

// S_Play plays with `play`; "Leave" goes to S_Other; S_Play's FINISHED goes to S_Done
// only when `finishes` is asked for.
std::string machineWith(const std::string& play, bool finishes = false) {
    // The text of `play` is pasted as it is into the actions array, so it may hold several actions
    // separated by commas. Without `finishes` there is no FINISHED transition, so the machine
    // stays in S_Play until "Leave" is sent, even when its actions are done.
    return R"({"start": "S_Play", "states": {
        "S_Play": {"actions": [)" +
           play + R"(], "transitions": {"Leave": "S_Other")" +
           (finishes ? R"(, "FINISHED": "S_Done")" : "") + R"(}},
        "S_Other": {}, "S_Done": {}}})";
}

}  // namespace

// Each case starts the same loop through one of three action types and then leaves the state. The
// loop must be gone just when stopOnExit was true; leaving the field out counts as false.
TEST_F(AudioTest, PlayActionsStopTheirLoopOnLeavingOnlyWhenAsked) {
    struct Case {
        const char* action;
        bool stopsOnLeaving;
    };
    const Case cases[] = {
        {R"({"type": "KLAudioPlay", "audioClip": "Sounds/Loop", "isLoop": true, "stopOnExit": true})",
         true},
        {R"({"type": "KLAudioPlay", "audioClip": "Sounds/Loop", "isLoop": true})", false},
        {R"({"type": "KLAudioIDPlay", "audioID": "Loop", "isLoop": true, "stopOnExit": true})",
         true},
        {R"({"type": "KLAudioIDPlay", "audioID": "Loop", "isLoop": true, "stopOnExit": false})",
         false},
        {R"({"type": "PlaySound", "clip": "Loop", "loop": true, "stopOnExit": true})", true},
        {R"({"type": "PlaySound", "clip": "Sounds/Loop", "loop": true})", false},
    };
    for (const Case& c : cases) {
        // The cases share their checks, so a failure has to name the action it came from.
        SCOPED_TRACE(c.action);
        eng::Object& o = w.createObject("Lamp");
        eng::Fsm* m = machine(o, machineWith(c.action));
        frames(1);
        ASSERT_NE(audio().FindLoop("Loop"), nullptr);
        EXPECT_TRUE(audio().FindLoop("Loop")->IsPlaying());
        m->sendEvent("Leave");
        frames(1);
        EXPECT_EQ(m->activeStateName(), "S_Other");
        // One check covers both outcomes: a missing loop is right only in the cases that stop on
        // leaving.
        EXPECT_EQ(audio().FindLoop("Loop") == nullptr, c.stopsOnLeaving);
        // Loops are kept by name and each case uses "Loop", so one that played on would satisfy
        // the next case's first checks without its action having done anything.
        audio().StopAllSound();
        w.destroyNow(o);
        frames(1);
    }
}

// Leaving during the delay cancels the pending play only with stopOnExit. Without it the loop
// still starts when the delay is over, although the machine has moved on.
TEST_F(AudioTest, ADelayedLoopIsCancelledWhenItsStateIsLeftFirst) {
    struct Case {
        const char* action;
        bool stopsOnLeaving;
    };
    const Case cases[] = {
        {R"({"type": "KLAudioPlay", "audioClip": "Sounds/Loop", "isLoop": true, "delayTime": 0.5,
             "stopOnExit": true})",
         true},
        {R"({"type": "KLAudioIDPlay", "audioID": "Loop", "isLoop": true, "delayTime": 0.5,
             "stopOnExit": true})",
         true},
        {R"({"type": "KLAudioIDPlay", "audioID": "Loop", "isLoop": true, "delayTime": 0.5})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        eng::Object& o = w.createObject("Lamp");
        eng::Fsm* m = machine(o, machineWith(c.action));
        // At 60 frames a second these are about 0.08 s of the 0.5 s delay, which takes 30 frames.
        frames(5);  // well inside the delay
        EXPECT_EQ(audio().FindLoop("Loop"), nullptr);
        m->sendEvent("Leave");
        frames(60);  // past the delay
        EXPECT_EQ(m->activeStateName(), "S_Other");
        EXPECT_EQ(audio().FindLoop("Loop") == nullptr, c.stopsOnLeaving);
        // The object's control must agree with the audio manager: it holds the loop just when the
        // delayed play went through.
        EXPECT_EQ(o.get<KLAudioCtrl>()->HasLoop("Loop"), !c.stopsOnLeaving);
        audio().StopAllSound();
        w.destroyNow(o);
        frames(1);
    }
}

TEST_F(AudioTest, PlayActionsUseTheObjectsControl) {
    eng::Object& o = w.createObject("Drawer");
    eng::Fsm* m =
        machine(o, machineWith(R"({"type": "KLAudioIDPlay", "audioID": "Hum", "isLoop": true},
                                  {"type": "KLAudioPlay", "audioClip": "Tap", "delayTime": 0.5})",
                               true));
    frames(1);
    EXPECT_EQ(m->activeStateName(), "S_Done");  // both finish at once; the loop plays on
    KLAudioCtrl* ctrl = o.get<KLAudioCtrl>();
    ASSERT_NE(ctrl, nullptr);
    // Both actions must share one control; one made per action would give 2 here.
    EXPECT_EQ(o.getAll<KLAudioCtrl>().size(), 1u);
    EXPECT_TRUE(ctrl->HasLoop("Hum"));
    // Only the hum counts so far, as the tap is still waiting out its delay.
    EXPECT_EQ(audio().SoundCount(), 1u);
    // 30 frames are the 0.5 s delay. The tap itself lasts another 0.5 s, so it is still counted
    // beside the hum.
    frames(30);  // the delayed one-shot
    EXPECT_EQ(audio().SoundCount(), 2u);
    // Going away stops the loop it started.
    w.destroyNow(o);
    // No frame is run in between: the loop must be gone as soon as the object is destroyed.
    EXPECT_EQ(audio().LoopCount(), 0u);
}

TEST_F(AudioTest, StopActions) {
    // The loops are started on the manager and not by the objects below, so the stop actions have
    // to find them by name, whoever started them.
    audio().PlaySound("Sounds/Loop", true);
    audio().PlaySound("Sounds/Hum", true);
    eng::Object& o = w.createObject("Switch");
    eng::Fsm* byId =
        machine(o, machineWith(R"({"type": "KLAudioIDStop", "audioID": "Loop"})", true));
    frames(1);
    EXPECT_EQ(byId->activeStateName(), "S_Done");
    EXPECT_EQ(audio().FindLoop("Loop"), nullptr);

    eng::Object& p = w.createObject("Switch2");
    eng::Fsm* byClip =
        machine(p, machineWith(R"({"type": "KLAudioStop", "audioClip": "Sounds/Hum"})", true));
    frames(1);
    EXPECT_EQ(byClip->activeStateName(), "S_Done");
    EXPECT_EQ(audio().LoopCount(), 0u);

    // A missing id leaves the stop unfinished (and says so).
    testkit::LogCapture log;
    eng::Object& q = w.createObject("Switch3");
    eng::Fsm* missing =
        machine(q, machineWith(R"({"type": "KLAudioIDStop", "audioID": "Nope"})", true));
    frames(2);
    // The FINISHED transition is there, so staying in S_Play shows that the failed stop never
    // reported itself as finished.
    EXPECT_EQ(missing->activeStateName(), "S_Play");
    // The id is looked up in the audio folder, which is why the log names it with "Sounds/" in
    // front.
    EXPECT_TRUE(log.contains("'Sounds/Nope'"));
}

TEST_F(AudioTest, GenericSoundActionsOnAnObjectsSources) {
    eng::Object& o = w.createObject("Bell");
    auto* source = o.add<Vantor::VTAudioSource>();
    // The machine's PlaySound and StopSound name no clip, so the clip and the loop flag have to
    // come from this component.
    source->m_AudioClip = w.resources().load<eng::AudioClip>("Sounds/Loop");
    source->m_Loop = true;
    eng::Fsm* m = machine(o, R"({"start": "S_Ring", "states": {
        "S_Ring": {"actions": [{"type": "PlaySound"}], "transitions": {"Hush": "S_Hush"}},
        "S_Hush": {"actions": [{"type": "StopSound"}]}}})");
    frames(1);
    EXPECT_NE(audio().FindLoop("Loop"), nullptr);
    m->sendEvent("Hush");
    frames(1);
    EXPECT_EQ(audio().FindLoop("Loop"), nullptr);
    // The component answers the sound messages too.
    EXPECT_TRUE(o.sendMessage("PlaySound"));
    EXPECT_NE(audio().FindLoop("Loop"), nullptr);
}

TEST_F(AudioTest, CutMusicFiresTheRequest) {
    std::vector<std::string> seen;
    VTEventManager::SP().AddEvent(
        "E_CutBgMusic",
        [&](const std::string&, const VTEventArgs& a) {
            // The request carries its arguments by position: the track to cut to, whether it
            // loops, and the track that follows.
            seen = {a.GetString(0), a.GetBool(1) ? "loop" : "once", a.GetString(2)};
        },
        this);
    eng::Object& o = w.createObject("Ending");
    eng::Fsm* m = machine(
        o, machineWith(
               R"({"type": "JCutMusic", "targetBgm": "Jingle", "isLoop": false, "nextBgm": "BG2"})",
               true));
    frames(1);
    // `this` is the owner given to AddEvent. The handler refers to the local `seen`, so it has to
    // leave the bus before this test returns.
    VTEventManager::SP().RemoveAllEvent(this);
    EXPECT_EQ(m->activeStateName(), "S_Done");
    EXPECT_EQ(seen, (std::vector<std::string>{"Jingle", "once", "BG2"}));
}

// ---- the music cut -----------------------------------------------------------------------

TEST_F(AudioTest, MusicCutReturnsToTheNextTrackAfterTheJingle) {
    // Even with a null game, the manager answers E_CutBgMusic for as long as it lives.
    JAudioManager cut(nullptr);
    audio().PlayMusic("BG1", true);
    VTEventManager::SP().ExecuteEvent("E_CutBgMusic", {"Jingle", false, "BG1"});
    EXPECT_EQ(cut.mStrName, "Jingle");
    EXPECT_FALSE(cut.mIsLoop);
    EXPECT_EQ(cut.mNextMusic, "BG1");
    EXPECT_EQ(audio().GetNowBgMusicName(), "Jingle");
    EXPECT_FALSE(audio().Music()->m_AudioSource->loop);
    EXPECT_EQ(cut.PendingReturns(), 1);

    frames(20);
    w.loadScene("S");  // the wait lives on the persistent object
    // 20 + 39 = 59 frames, one short of the jingle's second, so the wait must have gone on
    // counting across the scene load.
    frames(39);
    EXPECT_EQ(audio().GetNowBgMusicName(), "Jingle");
    frames(1);  // one second: the jingle's length
    EXPECT_EQ(audio().GetNowBgMusicName(), "BG1");
    // The jingle was asked to play once, yet the track that follows it loops.
    EXPECT_TRUE(audio().Music()->m_AudioSource->loop);
    EXPECT_TRUE(audio().Music()->IsPlaying());
    EXPECT_EQ(cut.PendingReturns(), 0);
}

TEST_F(AudioTest, TwoCutsBothReturnInTheirOrder) {
    JAudioManager cut(nullptr);
    // Each cut keeps its own wait. This one starts at frame 0 and returns to BG1 at frame 60; the
    // next starts at frame 10, lasts 30 frames and returns to BG2 at frame 40. The shorter cut
    // therefore returns first, and the earlier one has the last word.
    VTEventManager::SP().ExecuteEvent("E_CutBgMusic", {"Jingle", false, "BG1"});  // 1 s
    frames(10);
    VTEventManager::SP().ExecuteEvent("E_CutBgMusic", {"Tap", false, "BG2"});  // 0.5 s
    EXPECT_EQ(cut.PendingReturns(), 2);
    frames(30);  // 40 frames: the second cut's return
    EXPECT_EQ(audio().GetNowBgMusicName(), "BG2");
    frames(20);  // 60 frames: the first's
    EXPECT_EQ(audio().GetNowBgMusicName(), "BG1");
    EXPECT_EQ(cut.PendingReturns(), 0);
}

TEST_F(AudioTest, AMissingJingleGoesOnToTheNextTrackAtOnce) {
    JAudioManager cut(nullptr);
    testkit::LogCapture log;
    // No such clip exists, so there is no length to wait out and a single frame is enough to reach
    // BG2.
    VTEventManager::SP().ExecuteEvent("E_CutBgMusic", {"Nope", false, "BG2"});
    frames(1);
    EXPECT_EQ(audio().GetNowBgMusicName(), "BG2");
    EXPECT_TRUE(log.contains("Nope"));
}

TEST_F(AudioTest, TheGameManagerClearsTheWinFlagAndLeavesCleanly) {
    // Taken before the manager exists; the same size after the block shows that the manager leaves
    // no entry of its own behind.
    const size_t before = Vantor::VTDirector::SceneIsReadyMethod.size();
    {
        JAudioManager cut(nullptr);
        EXPECT_EQ(cut.mJGloamGame, nullptr);
        // Set by hand, so that the scene load has a flag to clear.
        cut.isWin = true;
        w.loadScene("S");
        EXPECT_FALSE(cut.isWin);
        VTEventManager::SP().ExecuteEvent("E_CutBgMusic", {"Jingle", false, "BG1"});
    }
    EXPECT_EQ(Vantor::VTDirector::SceneIsReadyMethod.size(), before);
    // The return it had scheduled ends with it; the bus no longer reaches it.
    frames(90);
    // 90 frames are 1.5 s, past the jingle's end, so a return still pending would have brought BG1
    // back by now. The name stays "Jingle" although that clip has played out.
    EXPECT_EQ(audio().GetNowBgMusicName(), "Jingle");
    VTEventManager::SP().ExecuteEvent("E_CutBgMusic", {"BG2", true, "BG1"});
    EXPECT_EQ(audio().GetNowBgMusicName(), "Jingle");
}
