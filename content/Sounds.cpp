#include "content/Sounds.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

namespace content {

namespace {

constexpr int kRate = 22050;  // Hz; plenty for short effects
constexpr double kTau = 6.283185307179586;

// `shape(t)` gives a sample in -1..1 at t seconds.
void Add(engine::Resources& r, const char* name, double seconds, const std::function<double(double)>& shape) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(shape(static_cast<double>(i) / kRate));
  auto result = engine::AudioClip::FromFloat(name, kRate, 1, std::move(samples));
  if (result.ok()) r.Add<engine::AudioClip>(name, result.clip);
}

double Envelope(double t, double attack, double length) {
  if (t < attack) return t / attack;
  return std::max(0.0, 1 - (t - attack) / (length - attack));
}

}  // namespace

void RegisterSounds(engine::Resources& r) {
  std::mt19937 noise(7);  // fixed: the clips are the same every start
  std::uniform_real_distribution<double> n(-1, 1);
  Add(r, "ClickSound", 0.05, [](double t) { return std::sin(kTau * 1800 * t) * Envelope(t, 0.002, 0.05); });
  Add(r, "carstart", 1.2, [&](double t) {
    double f = 40 + 60 * std::min(1.0, t / 0.8);  // cranking, then the engine catches
    return 0.6 * std::sin(kTau * f * t) * Envelope(t, 0.05, 1.2) + 0.1 * n(noise);
  });
  Add(r, "cash", 0.4, [](double t) {
    return 0.5 * (std::sin(kTau * 1320 * t) + std::sin(kTau * 1760 * t)) * Envelope(t, 0.005, 0.4);
  });
  Add(r, "engine", 1.0, [](double t) { return 0.5 * std::sin(kTau * 55 * t) + 0.25 * std::sin(kTau * 110 * t); });
  Add(r, "tyres", 0.8, [&](double t) { return 0.4 * n(noise) * std::sin(kTau * 900 * t) * Envelope(t, 0.05, 0.8); });
  Add(r, "crash", 0.6, [&](double t) { return n(noise) * Envelope(t, 0.003, 0.6); });
  Add(r, "boost", 0.8, [&](double t) { return 0.5 * n(noise) * Envelope(t, 0.1, 0.8); });
  Add(r, "glass", 0.5, [&](double t) { return 0.6 * n(noise) * std::sin(kTau * 3000 * t) * Envelope(t, 0.001, 0.5); });
  Add(r, "alarm", 1.0, [](double t) { return 0.5 * std::sin(kTau * (std::fmod(t, 0.5) < 0.25 ? 880 : 660) * t); });
}

}  // namespace content
