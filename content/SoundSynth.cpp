#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace content {

namespace {

constexpr double kTau = 6.283185307179586;

// `shape(t)` gives a sample in -1..1 at t seconds.
SynthSound Make(const char* name, double seconds, const std::function<double(double)>& shape) {
  SynthSound s{name, std::vector<float>(static_cast<size_t>(seconds * kSynthRate))};
  for (size_t i = 0; i < s.samples.size(); ++i)
    s.samples[i] = static_cast<float>(std::clamp(shape(static_cast<double>(i) / kSynthRate), -1.0, 1.0));
  return s;
}

double Envelope(double t, double attack, double length) {
  if (t < attack) return t / attack;
  return std::max(0.0, 1 - (t - attack) / (length - attack));
}

}  // namespace

std::vector<SynthSound> SynthesiseSounds() {
  std::mt19937 noise(7);  // fixed: the clips are the same every time
  std::uniform_real_distribution<double> n(-1, 1);
  std::vector<SynthSound> out;
  out.push_back(Make("ClickSound", 0.05, [](double t) { return std::sin(kTau * 1800 * t) * Envelope(t, 0.002, 0.05); }));
  out.push_back(Make("carstart", 1.2, [&](double t) {
    double f = 40 + 60 * std::min(1.0, t / 0.8);  // cranking, then the engine catches
    return 0.6 * std::sin(kTau * f * t) * Envelope(t, 0.05, 1.2) + 0.1 * n(noise);
  }));
  out.push_back(Make("cash", 0.4, [](double t) {
    return 0.5 * (std::sin(kTau * 1320 * t) + std::sin(kTau * 1760 * t)) * Envelope(t, 0.005, 0.4);
  }));
  // A whole number of cycles of both tones in one second, so the loop is seamless.
  out.push_back(Make("engine", 1.0, [](double t) { return 0.5 * std::sin(kTau * 55 * t) + 0.25 * std::sin(kTau * 110 * t); }));
  out.push_back(Make("tyres", 0.8, [&](double t) { return 0.4 * n(noise) * std::sin(kTau * 900 * t) * Envelope(t, 0.05, 0.8); }));
  out.push_back(Make("crash", 0.6, [&](double t) { return n(noise) * Envelope(t, 0.003, 0.6); }));
  out.push_back(Make("boost", 0.8, [&](double t) { return 0.5 * n(noise) * Envelope(t, 0.1, 0.8); }));
  out.push_back(Make("glass", 0.5, [&](double t) { return 0.6 * n(noise) * std::sin(kTau * 3000 * t) * Envelope(t, 0.001, 0.5); }));
  out.push_back(Make("alarm", 1.0, [](double t) { return 0.5 * std::sin(kTau * (std::fmod(t, 0.5) < 0.25 ? 880 : 660) * t); }));
  return out;
}

}  // namespace content
