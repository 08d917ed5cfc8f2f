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

namespace {

// One noise stream for all clips, in their order, so every call gives the
// same samples (and tools/soundgen the same files).
struct Noise {
  std::mt19937 engine{7};
  std::uniform_real_distribution<double> dist{-1, 1};
  double operator()() { return dist(engine); }
};

struct Recipe {
  const char* name;
  double seconds;
  std::function<double(double t, Noise& n)> shape;
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"ClickSound", 0.05, [](double t, Noise&) { return std::sin(kTau * 1800 * t) * Envelope(t, 0.002, 0.05); }},
      {"carstart", 1.2,
       [](double t, Noise& n) {
         double f = 40 + 60 * std::min(1.0, t / 0.8);  // cranking, then the engine catches
         return 0.6 * std::sin(kTau * f * t) * Envelope(t, 0.05, 1.2) + 0.1 * n();
       }},
      {"cash", 0.4,
       [](double t, Noise&) {
         return 0.5 * (std::sin(kTau * 1320 * t) + std::sin(kTau * 1760 * t)) * Envelope(t, 0.005, 0.4);
       }},
      // A whole number of cycles of both tones in one second, so the loop is seamless.
      {"engine", 1.0, [](double t, Noise&) { return 0.5 * std::sin(kTau * 55 * t) + 0.25 * std::sin(kTau * 110 * t); }},
      {"tyres", 0.8, [](double t, Noise& n) { return 0.4 * n() * std::sin(kTau * 900 * t) * Envelope(t, 0.05, 0.8); }},
      {"crash", 0.6, [](double t, Noise& n) { return n() * Envelope(t, 0.003, 0.6); }},
      {"boost", 0.8, [](double t, Noise& n) { return 0.5 * n() * Envelope(t, 0.1, 0.8); }},
      {"glass", 0.5, [](double t, Noise& n) { return 0.6 * n() * std::sin(kTau * 3000 * t) * Envelope(t, 0.001, 0.5); }},
      {"alarm", 1.0, [](double t, Noise&) { return 0.5 * std::sin(kTau * (std::fmod(t, 0.5) < 0.25 ? 880 : 660) * t); }},
      // A goal reached: a rising major arpeggio, C E G C, 0.12 s a note.
      {"Achievement Complete", 0.6,
       [](double t, Noise&) {
         const double notes[] = {523.25, 659.25, 783.99, 1046.5};
         int i = std::min(3, static_cast<int>(t / 0.12));
         return 0.45 * std::sin(kTau * notes[i] * t) * Envelope(t, 0.005, 0.6);
       }},
  };
  return recipes;
}

}  // namespace

std::vector<std::string> SoundNames() {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes()) names.push_back(r.name);
  return names;
}

std::vector<SynthSound> SynthesiseSounds() {
  Noise noise;
  std::vector<SynthSound> out;
  for (const Recipe& r : Recipes()) out.push_back(Make(r.name, r.seconds, [&](double t) { return r.shape(t, noise); }));
  return out;
}

}  // namespace content
