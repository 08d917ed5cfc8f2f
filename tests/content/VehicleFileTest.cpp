// The vehicle file: the shipped one reads, defaults merge under entries,
// and every kind of mistake is reported as FILE:LINE without stopping at
// the first.

#include "content/VehicleFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "content/VehicleCatalog.h"
#include "platform/core/Log.h"

namespace {

using content::ParseVehicleFile;
using content::VehicleFileResult;

const std::filesystem::path kShipped = std::filesystem::path(CURB_SOURCE_DIR) / "content" / "vehicles.json";

// Binary mode keeps line endings as they are on disk, which the comparison with the built-in copy
// needs. A file that can't be opened gives an empty string, and the callers' searches then fail.
std::string ShippedText() {
  std::ifstream in(kShipped, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// 1-based line of the first `needle`.
int LineOf(const std::string& text, const std::string& needle) {
  size_t at = text.find(needle);
  // EXPECT and not ASSERT, because ASSERT returns without a value and so can't be used in a
  // function that returns int.
  EXPECT_NE(at, std::string::npos) << needle;
  int line = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(VehicleFile, TheShippedFileReadsAndIsTheCopyBuiltIntoTheGame) {
  VehicleFileResult r = content::LoadVehicleFile(kShipped);
  ASSERT_TRUE(r.vehicles) << Joined(r.errors);
  // Must hold before the fixed indexes 2 and 7 and the loop over eight cars below are used.
  ASSERT_EQ(r.vehicles->size(), 8u);
  EXPECT_EQ((*r.vehicles)[0].name, "Vehicle 0 Hatchback");
  EXPECT_EQ((*r.vehicles)[7].name, "Vehicle 7 Supercar");
  // Vehicle 2 costs exactly the ten gems of a first start; the pickup is a
  // belt-driven car and keeps the heavier crash threshold.
  const content::VehicleEntry& pickup = (*r.vehicles)[2];
  EXPECT_EQ(pickup.currency, "Gem");
  EXPECT_EQ(pickup.price, 10);
  EXPECT_EQ(pickup.handling.transmission, engine::TransmissionKind::Continuous);
  EXPECT_FLOAT_EQ(pickup.minImpactSpeed, 3.0f);
  // Compares the whole text, so even a change of white space in vehicles.json fails here until the
  // built-in copy is made again.
  EXPECT_EQ(std::string(content::BuiltInVehicleText()), ShippedText()) << "rebuild: the built-in copy is stale";
  // Each showroom car has its own silhouette, in the showroom's order.
  using content::VehicleShape;
  // Position i here belongs to car i in the file, so reordering the cars means reordering this
  // list as well.
  const VehicleShape shapes[] = {VehicleShape::Hatchback, VehicleShape::Sedan, VehicleShape::Pickup,
                                 VehicleShape::Coupe,     VehicleShape::Van,   VehicleShape::Roadster,
                                 VehicleShape::Suv,       VehicleShape::Supercar};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ((*r.vehicles)[i].look.shape, shapes[i]) << (*r.vehicles)[i].name;
}

// A small file: one default for everything, two cars overriding parts.
constexpr const char* kTwoCars = R"({
  "defaults": {
    "class": "C", "price": 0, "currency": "Coin",
    "handling": {
      "body": {"mass": 1000, "centerOfMass": [0, -0.2, 0], "size": [1.8, 0.8, 4.2], "angularDrag": 0.05},
      "motor": {"idleRpm": 900, "maxRpm": 6500, "peakTorque": 170, "maxPower": 70000, "throttleRiseRate": 2.5,
                "engineBrakeForce": 250, "rollingResistance": 180, "airDrag": 0.42, "topSpeed": 33,
                "reverseTopSpeed": 7},
      "gearbox": {"type": "stepped", "gearRatios": [3.4, 2.1, 1.5], "reverseRatio": 3.3, "finalDrive": 3.9,
                  "shiftUpRpm": 5600, "shiftDownRpm": 2200, "minSecondsBetweenShifts": 0.35, "cvtLowRatio": 2.8,
                  "cvtHighRatio": 0.55, "cvtRatioRate": 2, "cvtFullThrottleRpm": 5200},
      "brakes": {"brakeForce": 9500, "handbrakeForce": 5000, "handbrakeGrip": 0.55, "holdSpeed": 0.3},
      "steering": {"maxSteerAngle": 34, "highSpeedSteerAngle": 9, "steerFadeSpeed": 25, "steerRate": 160,
                   "skidSteerForce": 2600, "skidSideGrip": 0.35},
      "assist": {"counterSteer": 0.6, "yawDamping": 2.5, "airYawRate": 2.5, "airPitchRate": 2.5, "resetLift": 0.6},
      "boost": {"maximum": 5, "drainRate": 1, "force": 6000, "speedMargin": 8},
      "damage": {"minImpactSpeed": 2.5, "minSecondsBetweenHits": 0.5},
      "wheels": {"radius": 0.33, "restLength": 0.25, "stiffness": 35, "compressionDamping": 2.2,
                 "reboundDamping": 3.2, "maxTravel": 0.2, "grip": 1.2, "rollInfluence": 0.1,
                 "mounts": [{"position": [-0.75, -0.1, 1.25], "steers": true, "driven": false},
                            {"position": [0.75, -0.1, 1.25], "steers": true, "driven": false},
                            {"position": [-0.75, -0.1, -1.25], "steers": false, "driven": true},
                            {"position": [0.75, -0.1, -1.25], "steers": false, "driven": true}]}
    },
    "look": {"paint": "#FF0000", "body": [1.8, 0.7, 4.2], "cabin": {"length": 2, "height": 0.6, "offset": 0.3}}
  },
  "vehicles": [
    {"name": "Plain"},
    {"name": "Tuned", "class": "A", "price": 7, "currency": "Gem",
     "handling": {"motor": {"topSpeed": 50}, "gearbox": {"gearRatios": [3, 1]}, "wheels": {"grip": 1.5}},
     "look": {"paint": [0, 0, 1]}}
  ]
})";

// "Plain" gives nothing but a name, so its checks show the defaults coming through. "Tuned"
// changes a few keys at different depths, so its checks show that the neighbours of a changed key
// survive.
TEST(VehicleFile, EntriesOverrideTheDefaultsKeyByKeyAndListsWhole) {
  VehicleFileResult r = ParseVehicleFile(kTwoCars, "two.json");
  ASSERT_TRUE(r.vehicles) << Joined(r.errors);
  ASSERT_EQ(r.vehicles->size(), 2u);
  const auto& plain = (*r.vehicles)[0];
  const auto& tuned = (*r.vehicles)[1];
  EXPECT_EQ(plain.vehicleClass, "C");
  EXPECT_FLOAT_EQ(plain.handling.topSpeed, 33);
  EXPECT_EQ(plain.handling.gearRatios.size(), 3u);
  // The default paint is the text "#FF0000", whose red byte FF (255) is read as 1.0.
  EXPECT_FLOAT_EQ(plain.look.paint.r, 1);
  EXPECT_EQ(tuned.vehicleClass, "A");
  EXPECT_EQ(tuned.price, 7);
  EXPECT_EQ(tuned.currency, "Gem");
  EXPECT_FLOAT_EQ(tuned.handling.topSpeed, 50);
  EXPECT_FLOAT_EQ(tuned.handling.maxPower, 70000) << "the rest of the motor stays the default";
  // Lists are not merged item by item: [3, 1] over the default [3.4, 2.1, 1.5] gives two gears,
  // not [3, 1, 1.5].
  EXPECT_EQ(tuned.handling.gearRatios, (std::vector<float>{3, 1})) << "a list replaces the default's";
  ASSERT_EQ(tuned.handling.wheels.size(), 4u);
  // "grip" is written once under "wheels" but must reach all four wheels. The entry gives no
  // "mounts", so the places, steering and drive of the wheels still come from the defaults, as the
  // next two checks show.
  for (const auto& w : tuned.handling.wheels) EXPECT_FLOAT_EQ(w.grip, 1.5f);
  EXPECT_TRUE(tuned.handling.wheels[0].steers);
  EXPECT_TRUE(tuned.handling.wheels[3].driven);
  // Here the paint is a list of three numbers and not a hex text; both forms are accepted, and one
  // may override the other.
  EXPECT_FLOAT_EQ(tuned.look.paint.b, 1);
  EXPECT_FLOAT_EQ(tuned.look.body.x, 1.8f) << "the rest of the look stays the default";
  // Neither the defaults nor the two entries in kTwoCars mention "shape", so this checks the value
  // the reader falls back to.
  EXPECT_EQ(plain.look.shape, content::VehicleShape::Sedan) << "a look without a shape is a sedan";
}

// Each case changes the shipped file at the first `find` and expects a
// message naming the file and the line of that change.
struct Mistake {
  const char* what;
  // Has to match the shipped file character for character, spaces included. Only its first
  // occurrence is changed, so the text must appear first at the place the case is about.
  const char* find;
  // Empty means that the found list item is taken out altogether, which the test below handles
  // separately.
  const char* replace;
  // Part of the message without file or line; the line is worked out from `find` when the test
  // runs.
  const char* message;
};

// These rows lean on values in vehicles.json: a new top speed for the car that has 26, for
// example, means changing the "out of range" row too. A row whose text is no longer found fails at
// the ASSERT in the loop instead of being passed over.
const Mistake kMistakes[] = {
    {"misspelt key", "\"maxPower\": 55000", "\"maxPowr\": 55000", "unknown key \"maxPowr\" in \"motor\""},
    {"out of range", "\"topSpeed\": 26", "\"topSpeed\": -5", "\"topSpeed\": -5 is outside 0.1 to 200"},
    {"text for a number", "\"mass\": 1100", "\"mass\": \"heavy\"", "\"mass\": expected a number"},
    {"not a colour", "\"paint\": \"#D92626\"", "\"paint\": \"red\"", "\"paint\": expected a colour"},
    {"unknown class", "\"class\": \"B\"", "\"class\": \"S\"", "\"class\": expected one of \"A\", \"B\", \"C\", not \"S\""},
    {"unknown currency", "\"currency\": \"Gem\"", "\"currency\": \"Gems\"", "\"currency\": expected one of \"Coin\", \"Gem\""},
    {"unknown gearbox", "\"type\": \"continuous\"", "\"type\": \"belt\"", "\"type\": expected \"stepped\" or \"continuous\""},
    {"fractional price", "\"price\": 2000", "\"price\": 2000.5", "\"price\": expected a whole number"},
    {"a name twice", "\"name\": \"Vehicle 1 Sedan\"", "\"name\": \"Vehicle 0 Hatchback\"", "is named twice"},
    {"no gears", "\"gearRatios\": [3.4, 2.1, 1.5, 1.1, 0.85]", "\"gearRatios\": []", "\"gearRatios\": expected a list of 1 to 12"},
    {"three wheels", "{\"position\": [0.75, -0.1, -1.25], \"steers\": false, \"driven\": true}", "",
     "\"mounts\": expected a list of 4 wheels"},
    {"flat body", "\"body\": [1.7, 0.7, 3.9]", "\"body\": [1.7, 0, 3.9]", "\"body\": every length must be above zero"},
    {"limit below idle", "\"maxRpm\": 6500", "\"maxRpm\": 800", "maxRpm must be above idleRpm"},
    {"shifts crossed", "\"shiftDownRpm\": 2200", "\"shiftDownRpm\": 5600", "shiftDownRpm must be below shiftUpRpm"},
    {"a comma too many", "\"vehicles\": [", "\"vehicles\": [,", "parse error"},
    {"unknown shape", "\"shape\": \"van\"", "\"shape\": \"bus\"",
     "\"shape\": expected one of \"hatchback\", \"sedan\", \"pickup\", \"coupe\", \"van\", \"roadster\", \"suv\", "
     "\"supercar\", not \"bus\""},
    {"shape not a word", "\"shape\": \"van\"", "\"shape\": 4", "\"shape\": expected"},
};

TEST(VehicleFile, EachMistakeIsNamedWithItsFileAndLine) {
  const std::string shipped = ShippedText();
  for (const Mistake& m : kMistakes) {
    SCOPED_TRACE(m.what);
    // A fresh copy for each case, so that one mistake can't cause or hide the message of the next.
    std::string text = shipped;
    size_t at = text.find(m.find);
    ASSERT_NE(at, std::string::npos);
    // Taken before the change, while the text to look for is still there. No replacement adds or
    // removes a newline, so the number still holds afterwards.
    int line = LineOf(text, m.find);
    text.replace(at, std::string(m.find).size(), m.replace);
    if (std::string(m.replace).empty()) {  // the removed list item's comma
      // Taking out the last item leaves "a, ]", which would be a parse error instead of a list
      // that is too short. The search runs backwards from the gap and finds the comma before it,
      // leaving "a ]".
      size_t comma = text.rfind(',', at);
      text.erase(comma, 1);
    }
    VehicleFileResult r = ParseVehicleFile(text, "vehicles.json");
    // A single mistake refuses the whole file: no partial list of cars is handed back.
    EXPECT_FALSE(r.vehicles);
    std::string all = Joined(r.errors);
    EXPECT_NE(all.find(m.message), std::string::npos) << all;
    // The mounts list starts lines above the removed wheel; the rest name the very line.
    if (std::string(m.replace).empty()) continue;
    EXPECT_NE(all.find("vehicles.json:" + std::to_string(line) + ": "), std::string::npos) << all;
  }
}

// Two mistakes are made in one text, one in the defaults and one in the range of a value, so the
// reader has to carry on past the first to report both.
TEST(VehicleFile, EveryProblemIsReportedAtOnceAndADefaultsMistakeOnlyOnce) {
  std::string text = ShippedText();
  // Works on the shared `text`, so the changes add up. A failed ASSERT inside leaves only the
  // lambda, and the test then runs on with the text unchanged.
  auto change = [&](const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  // Has to come before the change below, which removes the key being looked for.
  int holdLine = LineOf(text, "\"holdSpeed\"");
  change("\"holdSpeed\": 0.3", "\"holdSped\": 0.3");  // in the defaults: every car inherits it
  change("\"topSpeed\": 45", "\"topSpeed\": 900");
  VehicleFileResult r = ParseVehicleFile(text, "vehicles.json");
  EXPECT_FALSE(r.vehicles);
  std::string all = Joined(r.errors);
  const std::string unknown = "vehicles.json:" + std::to_string(holdLine) + ": unknown key \"holdSped\"";
  size_t first = all.find(unknown);
  ASSERT_NE(first, std::string::npos) << all;
  // Searches again from one character past the first hit. The defaults are merged under all the
  // cars, so checking each merged car on its own would repeat this message once per car.
  EXPECT_EQ(all.find(unknown, first + 1), std::string::npos) << "reported once, not once per car:\n" << all;
  EXPECT_NE(all.find("\"topSpeed\": 900 is outside"), std::string::npos) << all;
}

TEST(VehicleFile, AMissingOrEmptyFileIsAnErrorNotACrash) {
  VehicleFileResult missing = content::LoadVehicleFile("/nonexistent/vehicles.json");
  EXPECT_FALSE(missing.vehicles);
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0], "vehicles.json:0: no such file");
  // From the outside in: no text at all, a list where an object belongs, no "vehicles", an empty
  // list, and a car without any keys. Only some error is required here, not its wording.
  for (const char* text : {"", "[]", "{}", "{\"vehicles\": []}", "{\"vehicles\": [{}]}"}) {
    SCOPED_TRACE(text);
    VehicleFileResult r = ParseVehicleFile(text, "v.json");
    EXPECT_FALSE(r.vehicles);
    EXPECT_FALSE(r.errors.empty());
  }
}

TEST(VehicleCatalog, ABrokenFileIsLoggedAndTheBuiltInVehiclesPlay) {
  // The process id keeps test runs that go on at the same time out of each other's directory.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("curbster-vehicles-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "vehicles.json") << "{\"vehicles\": [\n  {\"name\": \"Only\"}\n]}";
  engine::Log log;
  content::VehicleCatalog c = content::VehicleCatalog::Load(dir / "vehicles.json", log);
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(c.fromFile);
  // The broken file holds one car, so eight can only be the built-in list.
  EXPECT_EQ(c.vehicles.size(), 8u);
  EXPECT_TRUE(log.Contains("vehicles.json:2: a vehicle needs \"class\""));
  EXPECT_TRUE(log.Contains("playing with the built-in vehicles"));
}

}  // namespace
