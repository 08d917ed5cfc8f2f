// What is heard: volume after mute and the listener, listener switching, the
// global pause, point one-shots, and the back-end contract.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "tests/platform/audio/AudioTestSupport.h"

using namespace engine;
using testing_support::AudioFixture;
using testing_support::kFrame;
using testing_support::SceneFixture;
using testing_support::SilentClip;
using Kind = VoiceEventKind;

namespace {

// Two cameras with a listener each, and a car with a source.
struct TwoCameras : AudioFixture {
  AudioListener* a = nullptr;
  AudioListener* b = nullptr;
  AudioSource* src = nullptr;

  TwoCameras() {
    StartScene([&](Scene& s) {
      a = &s.CreateObject("Camera A").AddComponent<AudioListener>();
      b = &s.CreateObject("Camera B").AddComponent<AudioListener>();
      // Leaves camera A as the one listener that is on, which the switching test starts from.
      b->setEnabled(false);
      // No test setup calls Play for this source, yet it is audible after the first frame: it
      // starts by itself with the scene.
      src = &s.CreateObject("Car").AddComponent<AudioSource>(SilentClip("Engine", 1));
      src->SetLoop(true);
    });
    Frames(1);
  }
};

// The heard volume is the source volume times the listener volume, here 0.8 * 0.5 = 0.4, and it is
// 0 when the source is muted or no listener is on.
TEST(Audibility, VolumeCountsSourceVolumeMuteListenerVolumeAndListenerOn) {
  struct Case {
    const char* what;
    float volume;
    bool mute;
    float listenerVolume;
    bool listenerOn;
    float heard;  // 0 means not audible
  };
  const Case cases[] = {
      {"plain", 0.8f, false, 1, true, 0.8f},
      {"muted", 0.8f, true, 1, true, 0},
      {"listener at half", 0.8f, false, 0.5f, true, 0.4f},
      {"listener at zero", 0.8f, false, 0, true, 0},
      {"listener off", 0.8f, false, 1, false, 0},
      {"source at zero", 0, false, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoCameras f;
    // The source started with the scene, so it is stopped first and played again once the settings
    // are in place. That earlier start also left a Play event, which is why the last one is read
    // below.
    f.src->Stop();
    f.src->SetVolume(c.volume);
    f.src->SetMute(c.mute);
    f.mixer.SetListenerVolume(c.listenerVolume);
    f.a->setEnabled(c.listenerOn);
    f.src->Play();
    f.Frames(1);
    auto plays = f.Events(Kind::Play);
    ASSERT_FALSE(plays.empty());
    EXPECT_FLOAT_EQ(plays.back().volume, c.heard);
    EXPECT_TRUE(f.src->isPlaying());  // silent sources still play
    const AudibleVoice* heard = f.Audible("Engine");
    // A voice at volume 0 is left out of the audible list altogether, although its Play event was
    // recorded.
    EXPECT_EQ(heard != nullptr, c.heard > 0);
    if (heard) {
      EXPECT_FLOAT_EQ(heard->volume, c.heard);
    }
  }
}

TEST(Audibility, MuteAndListenerVolumeTakeEffectWhilePlaying) {
  TwoCameras f;
  ASSERT_TRUE(f.rec.audible("Engine"));
  f.src->SetMute(true);
  f.Frames(1);
  EXPECT_FALSE(f.rec.audible("Engine"));
  // Read after the mute, so the quarter second measured next is entirely silent time.
  const double at = f.src->clipTime();
  f.Seconds(0.25);
  EXPECT_NEAR(f.src->clipTime(), at + 0.25, 2 * kFrame);  // muted time still passes
  f.src->SetMute(false);
  // The source volume was never set and counts as 1, so the listener's 0.5 is what is heard.
  f.mixer.SetListenerVolume(0.5f);
  f.Frames(1);
  ASSERT_NE(f.Audible("Engine"), nullptr);
  EXPECT_FLOAT_EQ(f.Audible("Engine")->volume, 0.5f);
  // A value that is not a number is ignored and the 0.5 from before stays.
  f.mixer.SetListenerVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 0.5f);
}

TEST(Audibility, TheMostRecentlyEnabledListenerIsHeard) {
  TwoCameras f;
  EXPECT_TRUE(f.a->isHeard());
  // A camera switch that enables the new camera first must not drop the sound.
  f.b->setEnabled(true);
  // Both listeners were on for a moment, with B the later one, so switching A off changes nothing
  // in what is heard.
  f.a->setEnabled(false);
  f.Frames(1);
  EXPECT_TRUE(f.b->isHeard());
  EXPECT_FALSE(f.a->isHeard());
  EXPECT_TRUE(f.rec.audible("Engine"));
  // With both on, the later one is used; turning it off falls back.
  f.a->setEnabled(true);
  EXPECT_TRUE(f.a->isHeard());
  // B was never switched off, so it takes over again without being enabled anew.
  f.a->setEnabled(false);
  EXPECT_TRUE(f.b->isHeard());
  // Deactivating the object takes its listener out just as disabling it does. A is already off, so
  // none is left: the sound goes silent, but the source plays on.
  f.b->gameObject().SetActive(false);
  f.Frames(1);
  EXPECT_FALSE(f.mixer.listenerOn());
  EXPECT_FALSE(f.rec.audible("Engine"));
  EXPECT_TRUE(f.src->isPlaying());
}

TEST(Audibility, GlobalPauseHoldsEveryVoiceAndSilencesIt) {
  TwoCameras f;
  auto crash = SilentClip("Crash", 0.5);
  f.mixer.PlayClipAtPoint(crash, {0, 0, 5});
  f.Seconds(0.2);
  const double at = f.src->clipTime();
  f.mixer.SetPaused(true);
  f.Seconds(1);  // longer than the crash
  EXPECT_TRUE(f.rec.audibleNow().empty());
  // Compared exactly, without a frame's tolerance, since a held voice must not move at all.
  EXPECT_EQ(f.src->clipTime(), at);
  EXPECT_EQ(f.mixer.voiceCount(), 2u);
  EXPECT_TRUE(f.Events(Kind::Stop).empty());
  f.mixer.SetPaused(false);
  f.Frames(1);
  EXPECT_TRUE(f.rec.audible("Engine"));
  EXPECT_TRUE(f.rec.audible("Crash"));
  // The crash had played 0.2 s of its 0.5 s before the pause, so the remaining 0.3 s run out
  // within this wait and its single Stop arrives now.
  f.Seconds(0.4);
  EXPECT_EQ(f.Events(Kind::Stop, "Crash").size(), 1u);
}

TEST(Audibility, PlayClipAtPointRecordsWhereAndEndsWithTheClip) {
  TwoCameras f;
  ASSERT_TRUE(f.mixer.PlayClipAtPoint(SilentClip("Crash", 0.5), {3, 0, 4}, 0.7f));
  f.Frames(1);
  auto shots = f.Events(Kind::OneShot, "Crash");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shots[0].atPoint);
  // No AudioSource stands behind such a shot, so the events carry this fixed name in place of an
  // object's.
  EXPECT_EQ(shots[0].source, kOneShotAtPoint);
  EXPECT_EQ(shots[0].position, (Vec3{3, 0, 4}));
  EXPECT_FLOAT_EQ(shots[0].volume, 0.7f);
  const AudibleVoice* heard = f.Audible("Crash");
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->position, (Vec3{3, 0, 4}));
  EXPECT_EQ(heard->source, kOneShotAtPoint);

  f.Seconds(0.6);
  EXPECT_EQ(f.Events(Kind::Stop, "Crash").size(), 1u);
  EXPECT_FALSE(f.rec.audible("Crash"));
  EXPECT_EQ(f.mixer.voiceCount(), 1u);  // the engine loop

  // Without a clip the call returns false and logs the reason instead of starting a voice.
  EXPECT_FALSE(f.mixer.PlayClipAtPoint(nullptr, {}));
  EXPECT_TRUE(f.engine.log().Contains("PlayClipAtPoint was given no clip"));
}

// Counts what the mixer asks of its back-end; `openFails` plays a machine
// with no sound device.
class ProbeBackend final : public AudioBackend {
 public:
  // Kept outside the probe because the mixer owns its back-end, and the number of closes is read
  // after both are gone. The counts must therefore outlive the mixer.
  struct Counts {
    int opens = 0, submits = 0, closes = 0, events = 0;
  };
  ProbeBackend(Counts& c, bool openFails) : c_(c), openFails_(openFails) {}
  bool Open(std::string& error) override {
    ++c_.opens;
    // The mixer puts this text in its log message, which the fallback test looks for.
    if (openFails_) error = "no sound device";
    return !openFails_;
  }
  void Submit(const MixFrame& f) override {
    ++c_.submits;
    // Adds up over all frames, so an event handed out again in a later frame would show as a
    // higher total.
    c_.events += static_cast<int>(f.events.size());
  }
  void Close() override { ++c_.closes; }

 private:
  Counts& c_;
  bool openFails_;
};

TEST(AudioMixer, OpensSubmitsEveryFrameAndClosesItsBackEnd) {
  ProbeBackend::Counts c;
  {
    // The inner scope ends the mixer's life before the closes are counted. Within it the engine is
    // declared first, so it outlives the mixer that refers to it.
    SceneFixture f;
    AudioMixer mixer(f.engine, std::make_unique<ProbeBackend>(c, false));
    f.engine.AddSystem(&mixer);
    f.StartScene([](Scene&) {});
    mixer.PlayClipAtPoint(SilentClip("Crash", 1), {});
    f.Frames(3);
    EXPECT_EQ(c.opens, 1);
    EXPECT_EQ(c.submits, 3);
    EXPECT_EQ(c.events, 1);  // each event goes out once
    EXPECT_EQ(c.closes, 0);
    // The engine holds only a pointer to the mixer, which is destroyed before it, so the mixer has
    // to be taken out first.
    f.engine.RemoveSystem(&mixer);
  }
  EXPECT_EQ(c.closes, 1);
}

TEST(AudioMixer, FallsBackToTheRecorderWhenOutputCannotOpen) {
  ProbeBackend::Counts c;
  SceneFixture f;
  AudioMixer mixer(f.engine, std::make_unique<ProbeBackend>(c, true));
  f.engine.AddSystem(&mixer);
  f.StartScene([](Scene&) {});
  EXPECT_TRUE(f.engine.log().Contains("Audio output could not be opened (no sound device)"));
  // The mixer has swapped the failed back-end for a recorder, which the cast makes visible. From
  // then on frames go there and the probe gets none.
  auto* rec = dynamic_cast<HeadlessAudioBackend*>(&mixer.backend());
  ASSERT_NE(rec, nullptr);
  EXPECT_TRUE(rec->isOpen());
  mixer.PlayClipAtPoint(SilentClip("Crash", 1), {});
  f.Frames(1);
  EXPECT_TRUE(rec->played("Crash"));
  EXPECT_EQ(c.submits, 0);
  f.engine.RemoveSystem(&mixer);
}

TEST(HeadlessAudioBackend, KeepsTheNewestEventsPastItsLimit) {
  HeadlessAudioBackend rec(4);
  std::string unused;
  rec.Open(unused);
  for (int i = 0; i < 6; ++i) {
    VoiceEvent e;
    e.clip = "Clip" + std::to_string(i);
    MixFrame frame;
    // A view of the single local event, which only has to live until Submit returns.
    frame.events = {&e, 1};
    rec.Submit(frame);
  }
  EXPECT_LE(rec.events().size(), 4u);
  // The recorder may keep fewer than its limit of 4, so the exact claim is that kept and dropped
  // events together make up the 6 submitted.
  EXPECT_EQ(rec.events().size() + rec.droppedEvents(), 6u);
  EXPECT_EQ(rec.events().back().clip, "Clip5");
  EXPECT_TRUE(rec.played("Clip4"));
  EXPECT_FALSE(rec.played("Clip0"));
}

}  // namespace
