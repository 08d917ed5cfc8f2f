// Sources: starting, stopping, pausing, one-shots, clip ends and loops, and
// what happens to their voices when the source goes away.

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
using testing_support::SilentClip;
using Kind = VoiceEventKind;

namespace {

// A car with one source, and a camera with the listener.
struct CarScene : AudioFixture {
  // The scene owns both objects, so these pointers must not be used once a test has destroyed the
  // car or its source.
  GameObject* car = nullptr;
  AudioSource* src = nullptr;

  explicit CarScene(std::shared_ptr<const AudioClip> clip, bool playOnAwake = false) {
    StartScene([&](Scene& s) {
      s.CreateObject("Main Camera").AddComponent<AudioListener>();
      car = &s.CreateObject("Car");
      // A position away from the origin, so a recorded event shows whether it took the car's
      // place.
      car->transform().SetPosition({1, 2, 3});
      src = &car->AddComponent<AudioSource>(clip);
      // Set while the scene is being built, before the source can start, so that by default the
      // tests begin in silence with no events recorded.
      src->SetPlayOnAwake(playOnAwake);
    });
    Frames(1);
  }
};

TEST(AudioSource, PlayIsRecordedAndHeardUntilStop) {
  CarScene f(SilentClip("Horn", 1));
  f.src->SetVolume(0.8f);
  // Taken before Play, since the event must carry the frame in which Play was called.
  const uint64_t frame = f.engine.time().frameCount;
  ASSERT_TRUE(f.src->Play());
  f.Frames(1);

  auto plays = f.Events(Kind::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Horn");
  EXPECT_EQ(plays[0].source, "Car");
  EXPECT_EQ(plays[0].frame, frame);
  EXPECT_FALSE(plays[0].atPoint);
  EXPECT_EQ(plays[0].position, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
  EXPECT_TRUE(f.rec.played("Horn"));
  EXPECT_TRUE(f.src->isPlaying());
  ASSERT_NE(f.Audible("Horn"), nullptr);
  EXPECT_EQ(f.Audible("Horn")->source, "Car");

  f.src->Stop();
  f.Frames(1);
  EXPECT_EQ(f.Events(Kind::Stop, "Horn").size(), 1u);
  EXPECT_FALSE(f.src->isPlaying());
  // Stop also rewinds, unlike Pause, which keeps the position.
  EXPECT_EQ(f.src->clipTime(), 0);
  EXPECT_TRUE(f.rec.audibleNow().empty());
  EXPECT_EQ(f.mixer.voiceCount(), 0u);
}

TEST(AudioSource, PlayOnAwakeStartsEveryTimeTheSourceIsEnabled) {
  CarScene f(SilentClip("Engine", 1), /*playOnAwake=*/true);
  EXPECT_TRUE(f.src->isPlaying());
  f.src->setEnabled(false);
  f.Frames(1);
  EXPECT_EQ(f.Events(Kind::Stop, "Engine").size(), 1u);
  f.src->setEnabled(true);
  f.Frames(1);
  // One Play comes from the scene start and one from enabling the source again; disabling had
  // ended the first voice rather than holding it.
  EXPECT_EQ(f.Events(Kind::Play, "Engine").size(), 2u);
  EXPECT_TRUE(f.src->isPlaying());
}

TEST(AudioSource, PlayAgainRestartsTheClipFromItsBeginning) {
  CarScene f(SilentClip("Horn", 1));
  f.src->Play();
  f.Seconds(0.5);
  EXPECT_NEAR(f.src->clipTime(), 0.5, 2 * kFrame);
  f.src->Play();
  // No frame has run since Play, so the rewind must happen inside the call.
  EXPECT_EQ(f.src->clipTime(), 0);
  f.Frames(1);
  EXPECT_NEAR(f.src->clipTime(), kFrame, 1e-6);
  EXPECT_EQ(f.Events(Kind::Play, "Horn").size(), 2u);
  // The pass that was cut short is reported as a Stop, and the new voice replaces the old one
  // instead of adding to it.
  EXPECT_EQ(f.Events(Kind::Stop, "Horn").size(), 1u);
  EXPECT_EQ(f.mixer.voiceCount(), 1u);
}

// The end follows from the clip length divided by pitch times time scale: at double pitch 0.5 / (2
// * 1) = 0.25 s, at half time scale 0.5 / (1 * 0.5) = 1 s.
struct EndCase {
  const char* what;
  float pitch;
  float timeScale;
  double endsAfter;  // real seconds for a 0.5 s clip
};

TEST(AudioSource, NonLoopingClipStopsAfterItsLengthInScaledTimeTimesPitch) {
  const EndCase cases[] = {
      {"plain", 1, 1, 0.5},
      {"double pitch", 2, 1, 0.25},
      {"half time scale", 1, 0.5f, 1.0},
      {"half pitch, double time scale", 0.5f, 2, 0.5},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    CarScene f(SilentClip("Beep", 0.5));
    f.engine.time().timeScale = c.timeScale;
    f.src->SetPitch(c.pitch);
    f.src->Play();
    f.Seconds(c.endsAfter / 2);
    // Half of the real time is half of the clip in all cases, hence 0.25 throughout. The tolerance
    // grows with the rate because one frame then moves the clip further.
    EXPECT_NEAR(f.src->clipTime(), 0.25, 2 * kFrame * c.pitch * c.timeScale);
    f.Seconds(c.endsAfter * 0.4);  // 0.9 of the way
    EXPECT_TRUE(f.src->isPlaying());
    EXPECT_TRUE(f.Events(Kind::Stop).empty());
    f.Seconds(c.endsAfter * 0.2);  // 1.1 of the way
    EXPECT_FALSE(f.src->isPlaying());
    EXPECT_EQ(f.Events(Kind::Stop, "Beep").size(), 1u);
    EXPECT_FALSE(f.rec.audible("Beep"));
  }
}

TEST(AudioSource, LoopingClipWrapsAroundUntilLoopIsTurnedOff) {
  CarScene f(SilentClip("Idle", 0.5));
  f.src->SetLoop(true);
  f.src->Play();
  f.Seconds(1.25);
  EXPECT_TRUE(f.src->isPlaying());
  // Two full passes take 1 s of the 1.25 s, which leaves 0.25 s in the third. Wrapping around is
  // not an end, so no Stop is recorded.
  EXPECT_NEAR(f.src->clipTime(), 0.25, 2 * kFrame);
  EXPECT_TRUE(f.Events(Kind::Stop).empty());

  f.src->SetLoop(false);  // plays out the current pass, then ends
  // The pass stood at about 0.25 s, so this reaches 0.45 s of 0.5 s, still short of the end. The
  // next 0.1 s goes past it.
  f.Seconds(0.2);
  EXPECT_TRUE(f.src->isPlaying());
  f.Seconds(0.1);
  EXPECT_FALSE(f.src->isPlaying());
  EXPECT_EQ(f.Events(Kind::Stop, "Idle").size(), 1u);
}

TEST(AudioSource, TimeScaleZeroFreezesPlaybackAndSilencesIt) {
  CarScene f(SilentClip("Horn", 1));
  f.src->Play();
  f.Seconds(0.3);
  const double at = f.src->clipTime();
  f.engine.time().timeScale = 0;
  f.Seconds(2);  // longer than the clip
  EXPECT_EQ(f.src->clipTime(), at);
  // Frozen time does not count as a pause: the source still says it is playing, though nothing is
  // heard.
  EXPECT_TRUE(f.src->isPlaying());
  EXPECT_FALSE(f.rec.audible("Horn"));
  f.engine.time().timeScale = 1;
  f.Seconds(0.2);
  EXPECT_TRUE(f.rec.audible("Horn"));
  EXPECT_NEAR(f.src->clipTime(), at + 0.2, 2 * kFrame);
}

TEST(AudioSource, PauseHoldsEveryVoiceInPlaceAndUnPauseResumes) {
  CarScene f(SilentClip("Music", 1));
  auto click = SilentClip("Click", 1);
  f.src->Play();
  // The clip and the one-shot are both 1 s long and 0.3 s in when held, so either would have ended
  // during the 2 s wait if it had kept running.
  f.src->PlayOneShot(click);
  f.Seconds(0.3);
  f.src->Pause();
  const double at = f.src->clipTime();
  f.Seconds(2);
  // A held source counts as paused and not as playing, unlike one frozen by the time scale.
  EXPECT_FALSE(f.src->isPlaying());
  EXPECT_TRUE(f.src->isPaused());
  EXPECT_EQ(f.src->clipTime(), at);
  EXPECT_TRUE(f.rec.audibleNow().empty());
  EXPECT_EQ(f.mixer.voiceCount(), 2u);  // neither ran out while held
  EXPECT_TRUE(f.Events(Kind::Stop).empty());

  f.src->UnPause();
  f.Seconds(0.2);
  EXPECT_TRUE(f.src->isPlaying());
  EXPECT_NEAR(f.src->clipTime(), at + 0.2, 2 * kFrame);
  EXPECT_TRUE(f.rec.audible("Music"));
  EXPECT_TRUE(f.rec.audible("Click"));

  // Play on a held source restarts its clip and lets held one-shots go on.
  f.src->Pause();
  f.src->Play();
  f.Frames(1);
  EXPECT_TRUE(f.rec.audible("Music"));
  EXPECT_TRUE(f.rec.audible("Click"));
}

// A one-shot's own scale multiplies the source volume, here 0.5 * 0.8 = 0.4. Each shot gets its
// own voice, so the loop and two clicks make three audible voices.
TEST(AudioSource, OneShotsOverlapTheMainClipAtTheScaledVolumeAndStopWithTheSource) {
  CarScene f(SilentClip("Engine", 1));
  auto click = SilentClip("Click", 0.2);
  f.src->SetLoop(true);
  f.src->SetVolume(0.8f);
  f.src->Play();
  f.Seconds(0.3);
  f.src->PlayOneShot(click, 0.5f);
  f.src->PlayOneShot(click, 0.5f);
  f.Frames(1);

  auto shots = f.Events(Kind::OneShot, "Click");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
  EXPECT_EQ(shots[0].source, "Car");
  EXPECT_NE(shots[0].voice, shots[1].voice);
  EXPECT_EQ(f.rec.audibleNow().size(), 3u);
  EXPECT_TRUE(f.src->isPlaying());
  EXPECT_GT(f.src->clipTime(), 0.25);  // the main clip was not restarted

  f.Seconds(0.3);  // the clicks have ended, the engine loops on
  EXPECT_EQ(f.Events(Kind::Stop, "Click").size(), 2u);
  EXPECT_TRUE(f.rec.audible("Engine"));

  f.src->PlayOneShot(click);
  f.Frames(1);
  // Stops the running one-shot together with the loop. Two clicks had already ended by themselves,
  // so this one makes the third Stop.
  f.src->Stop();
  f.Frames(1);
  EXPECT_EQ(f.mixer.voiceCount(), 0u);
  EXPECT_EQ(f.Events(Kind::Stop, "Click").size(), 3u);
}

TEST(AudioSource, ADifferentClipStopsTheOneThatWasPlaying) {
  CarScene f(SilentClip("Horn", 1));
  f.src->Play();
  f.Frames(1);
  // Changing the clip ends the old voice but does not start the new clip; that takes another Play.
  f.src->SetClip(SilentClip("Siren", 1));
  f.Frames(1);
  EXPECT_FALSE(f.src->isPlaying());
  EXPECT_EQ(f.Events(Kind::Stop, "Horn").size(), 1u);
  EXPECT_EQ(f.mixer.voiceCount(), 0u);
}

// However the source goes away, its voices stop with it and the mixer keeps
// no reference to it (AddressSanitizer reports any use after it is gone).
TEST(AudioSource, VoicesStopWhenTheSourceGoesAway) {
  struct Case {
    const char* what;
    // The lambdas in the table capture nothing, which lets them convert to this plain function
    // pointer.
    void (*end)(CarScene&);
  };
  const Case cases[] = {
      {"object destroyed at frame end", [](CarScene& f) { f.engine.Destroy(f.car); }},
      {"object destroyed now", [](CarScene& f) { f.engine.DestroyImmediate(f.car); }},
      {"source destroyed", [](CarScene& f) { f.engine.Destroy(f.src); }},
      {"object deactivated", [](CarScene& f) { f.car->SetActive(false); }},
      {"source disabled", [](CarScene& f) { f.src->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CarScene f(SilentClip("Engine", 1));
    f.src->SetLoop(true);
    f.src->Play();
    f.src->PlayOneShot(SilentClip("Click", 1));
    f.Frames(1);
    ASSERT_EQ(f.mixer.voiceCount(), 2u);
    // This may leave the car and source pointers dangling, so the checks below go through the
    // mixer and the recorder only.
    c.end(f);
    // A destroy may wait for the end of the frame, so a second frame runs before the voices are
    // counted.
    f.Frames(2);
    EXPECT_EQ(f.mixer.voiceCount(), 0u);
    EXPECT_EQ(f.Events(Kind::Stop).size(), 2u);
    EXPECT_TRUE(f.rec.audibleNow().empty());
    f.Seconds(2);  // the clips' ends pass with nothing left to end
    EXPECT_EQ(f.Events(Kind::Stop).size(), 2u);
  }
}

TEST(AudioSource, PublishedOperationsConvertTheirArguments) {
  CarScene f(SilentClip("Horn", 1));
  // The argument arrives as text and is converted to the float that the setter takes. Text that is
  // no number, such as "loud" below, gives BadArgument.
  EXPECT_EQ(f.src->Call("SetVolume", std::string("0.25")), CallResult::Ok);
  EXPECT_FLOAT_EQ(f.src->volume(), 0.25f);
  // A number out of range is still a valid argument: the call succeeds and the setter limits it to
  // 1.
  EXPECT_EQ(f.src->Call("SetVolume", 3.f), CallResult::Ok);
  EXPECT_FLOAT_EQ(f.src->volume(), 1.f);  // clamped
  EXPECT_EQ(f.src->Call("SetVolume", std::string("loud")), CallResult::BadArgument);
  EXPECT_EQ(f.src->Call("SetMute", std::string("true")), CallResult::Ok);
  EXPECT_TRUE(f.src->mute());
  EXPECT_EQ(f.src->Call("Play"), CallResult::Ok);
  EXPECT_TRUE(f.src->isPlaying());
  EXPECT_EQ(f.src->Call("Pause"), CallResult::Ok);
  EXPECT_TRUE(f.src->isPaused());
  EXPECT_EQ(f.src->Call("UnPause"), CallResult::Ok);
  EXPECT_TRUE(f.src->isPlaying());
  // Sent to the object instead of the source, this reaches the same published operation by name.
  EXPECT_EQ(f.car->SendMessage("Stop"), 1);
  EXPECT_FALSE(f.src->isPlaying());
}

TEST(AudioSource, SettersClampAndIgnoreValuesThatAreNotNumbers) {
  CarScene f(SilentClip("Horn", 1));
  f.src->SetVolume(0.5f);
  f.src->SetPitch(1.5f);
  f.src->SetVolume(std::nanf(""));
  f.src->SetPitch(std::nanf(""));
  // A negative pitch is not ignored like a value that is not a number but clamped to 0, so the 1.5
  // set above is gone while the volume keeps its 0.5.
  f.src->SetPitch(-2);  // no reverse playback
  EXPECT_FLOAT_EQ(f.src->volume(), 0.5f);
  EXPECT_FLOAT_EQ(f.src->pitch(), 0.f);
}

TEST(AudioSource, RefusesToPlayAndSaysWhy) {
  // Each case takes away exactly one of the three things that playing needs, so the log line must
  // name that one.
  struct Case {
    const char* what;
    bool clip;
    bool mixer;
    bool enabled;
    const char* log;
  };
  const Case cases[] = {
      {"no clip", false, true, true, "'Car' has no clip to play"},
      {"disabled", true, true, false, "'Car' cannot play: it is not active and enabled"},
      {"no mixer", true, false, true, "'Car' cannot play: there is no AudioMixer service"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CarScene f(c.clip ? SilentClip("Horn", 1) : nullptr);
    // Withdraws only the service entry. The fixture's mixer still exists, so its voice count can
    // be checked below.
    if (!c.mixer) f.engine.services().Provide<AudioMixer>(nullptr);
    f.src->setEnabled(c.enabled);
    EXPECT_FALSE(f.src->Play());
    // The one-shot gets a real clip where the source has one, so it is refused for the same
    // missing condition as Play.
    EXPECT_FALSE(f.src->PlayOneShot(c.clip ? f.src->clip() : nullptr));
    f.Frames(1);
    EXPECT_FALSE(f.src->isPlaying());
    EXPECT_EQ(f.mixer.voiceCount(), 0u);
    // A refused call must not leave even a Play event behind. The source does not start by itself
    // here, so the list is empty from the beginning.
    EXPECT_TRUE(f.rec.events().empty());
    EXPECT_TRUE(f.engine.log().Contains(c.log));
  }
}

}  // namespace
