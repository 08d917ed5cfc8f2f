// The SDL back-end's mixing, called directly with known clips, and its
// device on SDL's dummy driver.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/SdlAudioBackend.h"

namespace {

using engine::AudioClip;
using engine::MixFrame;
using engine::VoiceView;

constexpr int kRate = 48000;  // Hz, clip and output alike unless a test says otherwise

std::shared_ptr<const AudioClip> Sine(double seconds, double hz = 440) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::sin(6.283185307 * hz * static_cast<double>(i) / kRate));
  return AudioClip::FromFloat("sine", kRate, 1, std::move(s)).clip;
}

// 0, step, 2 step, ...: each sample tells which frame it came from.
std::shared_ptr<const AudioClip> Ramp(int frames, float step = 0.01f) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = step * static_cast<float>(i);
  return AudioClip::FromFloat("ramp", kRate, 1, std::move(s)).clip;
}

VoiceView Playing(std::shared_ptr<const AudioClip> clip, float volume) {
  VoiceView v;
  v.id = 1;
  v.clip = std::move(clip);
  v.volume = volume;
  v.audible = true;
  return v;
}

std::vector<float> MixOnce(engine::SdlAudioBackend& b, const VoiceView& v, int frames, bool listenerOn = true,
                           bool paused = false) {
  MixFrame f;
  f.listenerOn = listenerOn;
  f.paused = paused;
  f.voices = {&v, 1};
  b.Submit(f);
  std::vector<float> out(static_cast<size_t>(frames) * 2, 9.f);
  b.Mix(out.data(), frames, kRate);
  return out;
}

float Peak(const std::vector<float>& out) {
  float p = 0;
  for (float s : out) p = std::max(p, std::fabs(s));
  return p;
}

TEST(SdlAudioBackend, PlainVoiceAtItsVolumeInBothEars) {
  engine::SdlAudioBackend b;
  auto clip = Sine(0.1);
  auto out = MixOnce(b, Playing(clip, 0.5f), 1000);
  for (int i = 0; i < 1000; ++i) {
    float want = 0.5f * clip->Sample(static_cast<size_t>(i), 0);
    ASSERT_NEAR(out[static_cast<size_t>(i) * 2], want, 1e-4f) << i;
    ASSERT_NEAR(out[static_cast<size_t>(i) * 2 + 1], want, 1e-4f) << i;
  }
  EXPECT_NEAR(Peak(out), 0.5f, 0.01f);
}

TEST(SdlAudioBackend, SilentWhenPausedOrNobodyListens) {
  struct Case {
    const char* what;
    bool voicePaused, listenerOn, globalPause;
    float rate;
  };
  const Case cases[] = {
      {"paused voice", true, true, false, 1},
      {"listener off", false, false, false, 1},
      {"global pause", false, true, true, 1},
      {"time scale 0", false, true, false, 0},
  };
  for (const Case& c : cases) {
    engine::SdlAudioBackend b;
    VoiceView v = Playing(Sine(0.1), 1);
    v.paused = c.voicePaused;
    v.rate = c.rate;
    EXPECT_EQ(Peak(MixOnce(b, v, 500, c.listenerOn, c.globalPause)), 0.f) << c.what;
  }
}

TEST(SdlAudioBackend, LoopWrapsAndAOneShotEnds) {
  for (bool loop : {true, false}) {
    engine::SdlAudioBackend b;
    VoiceView v = Playing(Ramp(100), 1);
    v.loop = loop;
    v.time = 90.0 / kRate;  // ten frames before the end
    auto out = MixOnce(b, v, 30);
    EXPECT_NEAR(out[0], 0.90f, 1e-4f);
    EXPECT_NEAR(out[9 * 2], 0.99f, 1e-4f);
    if (loop) {
      EXPECT_NEAR(out[10 * 2], 0.0f, 1e-4f) << "the loop did not wrap to the start";
      EXPECT_NEAR(out[15 * 2], 0.05f, 1e-4f);
    } else {
      for (int i = 10; i < 30; ++i) EXPECT_EQ(out[static_cast<size_t>(i) * 2], 0.f) << i;
    }
  }
}

TEST(SdlAudioBackend, KeepsItsPlaceAcrossCallbacksAndFollowsTheRate) {
  engine::SdlAudioBackend b;
  VoiceView v = Playing(Ramp(10000, 0.0001f), 1);  // 0.21 s
  v.rate = 2;  // twice as fast: every other frame of the clip
  MixFrame f;
  f.listenerOn = true;
  f.voices = {&v, 1};
  b.Submit(f);
  std::vector<float> out(20);
  b.Mix(out.data(), 10, kRate);
  EXPECT_NEAR(out[2], 0.0002f, 1e-6f);
  // A second callback without a new frame carries on where the first ended.
  b.Mix(out.data(), 10, kRate);
  EXPECT_NEAR(out[0], 0.0020f, 1e-6f);
  // A frame whose time is close to the thread's own keeps the thread's,
  // so the sound does not stutter by a frame's lag.
  v.time = 19.0 / kRate;
  b.Submit(f);
  b.Mix(out.data(), 1, kRate);
  EXPECT_NEAR(out[0], 0.0040f, 1e-6f);
  // One far from it (a seek, a restart) is followed.
  v.time = 9000.0 / kRate;
  b.Submit(f);
  b.Mix(out.data(), 1, kRate);
  EXPECT_NEAR(out[0], 0.9f, 1e-5f);
}

TEST(SdlAudioBackend, PlacedVoicesPanAndFadeWithDistance) {
  engine::SdlAudioBackend b;
  VoiceView v = Playing(Ramp(100), 1);
  v.spatialBlend = 1;
  v.position = {4, 0, 0};  // 4 m to the listener's right
  v.time = 50.0 / kRate;
  auto out = MixOnce(b, v, 1);
  EXPECT_NEAR(out[0], 0.f, 1e-5f);
  EXPECT_NEAR(out[1], 0.50f * 0.25f, 1e-4f);  // a quarter at 4 m

  engine::SdlAudioBackend b2;
  v.spatialBlend = 0;  // plain stereo ignores the position
  out = MixOnce(b2, v, 1);
  EXPECT_NEAR(out[0], 0.50f, 1e-4f);
  EXPECT_NEAR(out[1], 0.50f, 1e-4f);
}

TEST(SdlAudioBackend, OpensTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::SdlAudioBackend b;
  std::string error;
  ASSERT_TRUE(b.Open(error)) << error;
  EXPECT_TRUE(b.isOpen());
  EXPECT_GT(b.deviceRate(), 0);
  b.Close();
  EXPECT_FALSE(b.isOpen());
}

}  // namespace
