/*
 * Reads the vehicle file into VehicleEntry records, checking as it goes. ParseVehicleFile lays the
 * defaults under an entry with Merge and hands the result to Reader, which walks the sections and
 * writes the values it finds into the entry. The tables near the top drive the plain number keys;
 * rules that involve a list, a word or two keys together are written out in Reader. All problems
 * collect in one shared JsonChecker, so a single pass can report many of them, and one problem is
 * enough to withhold the whole list.
 */
#include "content/VehicleFile.h"

#include <cmath>
#include <utility>

#include "content/JsonChecker.h"

namespace content {

using engine::json::Value;
using engine::VehicleSettings;
using engine::WheelSettings;

namespace {

// One number of a section: its key, where it goes and its sane range in the
// field's own units (see VehicleSettings.h).
template <class S>
struct NumberKey {
  // The view does not own its text; the tables below point it at string literals, which live as
  // long as the program.
  std::string_view key;
  // A pointer to member, so one loop can fill different structs: Numbers writes through
  // out.*member.
  float S::*member;
  float lo, hi;
};

// A shape can be named in the file only if it has a row here. The row order is also the order in
// which an error message lists the choices.
const std::pair<std::string_view, VehicleShape> kShapes[] = {
    {"hatchback", VehicleShape::Hatchback}, {"sedan", VehicleShape::Sedan},   {"pickup", VehicleShape::Pickup},
    {"coupe", VehicleShape::Coupe},         {"van", VehicleShape::Van},       {"roadster", VehicleShape::Roadster},
    {"suv", VehicleShape::Suv},             {"supercar", VehicleShape::Supercar}};

using VS = VehicleSettings;
// A row in one of these tables does two jobs: Keys makes the key allowed and Numbers makes it
// required. Adding a row therefore makes existing files fail until the key is in their defaults or
// in each vehicle.
const NumberKey<VS> kBody[] = {{"mass", &VS::mass, 1, 100000}};
const NumberKey<VS> kMotor[] = {
    {"idleRpm", &VS::idleRpm, 100, 20000},           {"maxRpm", &VS::maxRpm, 100, 30000},
    {"peakTorque", &VS::peakTorque, 1, 100000},      {"maxPower", &VS::maxPower, 1, 5e6f},
    {"throttleRiseRate", &VS::throttleRiseRate, 0.01f, 100},
    {"engineBrakeForce", &VS::engineBrakeForce, 0, 1e5f},
    {"rollingResistance", &VS::rollingResistance, 0, 1e5f},
    {"airDrag", &VS::airDrag, 0, 100},               {"topSpeed", &VS::topSpeed, 0.1f, 200},
    {"reverseTopSpeed", &VS::reverseTopSpeed, 0.1f, 100}};
const NumberKey<VS> kGearbox[] = {
    {"reverseRatio", &VS::reverseRatio, 0.01f, 50},  {"finalDrive", &VS::finalDrive, 0.01f, 50},
    {"shiftUpRpm", &VS::shiftUpRpm, 100, 30000},     {"shiftDownRpm", &VS::shiftDownRpm, 0, 30000},
    {"minSecondsBetweenShifts", &VS::minSecondsBetweenShifts, 0, 10},
    {"cvtLowRatio", &VS::cvtLowRatio, 0.01f, 50},    {"cvtHighRatio", &VS::cvtHighRatio, 0.01f, 50},
    {"cvtRatioRate", &VS::cvtRatioRate, 0, 100},     {"cvtFullThrottleRpm", &VS::cvtFullThrottleRpm, 100, 30000}};
const NumberKey<VS> kBrakes[] = {{"brakeForce", &VS::brakeForce, 0, 1e6f},
                                 {"handbrakeForce", &VS::handbrakeForce, 0, 1e6f},
                                 {"handbrakeGrip", &VS::handbrakeGrip, 0, 2},
                                 {"holdSpeed", &VS::holdSpeed, 0, 10}};
const NumberKey<VS> kSteering[] = {
    {"maxSteerAngle", &VS::maxSteerAngle, 0, 80},    {"highSpeedSteerAngle", &VS::highSpeedSteerAngle, 0, 80},
    {"steerFadeSpeed", &VS::steerFadeSpeed, 0.1f, 200}, {"steerRate", &VS::steerRate, 1, 2000},
    {"skidSteerForce", &VS::skidSteerForce, 0, 1e5f}, {"skidSideGrip", &VS::skidSideGrip, 0, 2}};
// Keys here need not match the member names: "counterSteer" is stored in assistCounterSteer. The
// same goes for the boost and cabin tables.
const NumberKey<VS> kAssist[] = {{"counterSteer", &VS::assistCounterSteer, 0, 10},
                                 {"yawDamping", &VS::assistYawDamping, 0, 100},
                                 {"airYawRate", &VS::airYawRate, 0, 50},
                                 {"airPitchRate", &VS::airPitchRate, 0, 50},
                                 {"resetLift", &VS::resetLift, 0, 10}};
const NumberKey<VS> kBoost[] = {{"maximum", &VS::boostMaximum, 0, 1000},
                                {"drainRate", &VS::boostDrainRate, 0, 100},
                                {"force", &VS::boostForce, 0, 1e6f},
                                {"speedMargin", &VS::boostSpeedMargin, 0, 100}};
// These two values live in VehicleEntry itself, not in its handling settings, so this table has a
// different struct type.
const NumberKey<VehicleEntry> kDamage[] = {{"minImpactSpeed", &VehicleEntry::minImpactSpeed, 0, 100},
                                           {"minSecondsBetweenHits", &VehicleEntry::minSecondsBetweenHits, 0, 60}};
const NumberKey<WheelSettings> kWheel[] = {
    {"radius", &WheelSettings::radius, 0.05f, 3},    {"restLength", &WheelSettings::restLength, 0, 3},
    {"stiffness", &WheelSettings::stiffness, 0, 1000}, {"compressionDamping", &WheelSettings::compressionDamping, 0, 100},
    {"reboundDamping", &WheelSettings::reboundDamping, 0, 100}, {"maxTravel", &WheelSettings::maxTravel, 0, 3},
    {"grip", &WheelSettings::grip, 0, 5},            {"rollInfluence", &WheelSettings::rollInfluence, 0, 1}};
const NumberKey<VehicleLook> kCabin[] = {{"length", &VehicleLook::cabinLength, 0, 20},
                                         {"height", &VehicleLook::cabinHeight, 0, 10},
                                         {"offset", &VehicleLook::cabinOffset, -10, 10}};

constexpr const char* kWheelNames[] = {"FL", "FR", "RL", "RR"};
constexpr size_t kWheels = 4;
constexpr size_t kMaxGears = 12;

// The defaults laid under an entry: objects merge key by key, anything else
// in the entry replaces the default. Every value keeps the line it came from.
Value Merge(const Value& base, const Value& over) {
  // Example: defaults of {"motor": {"idleRpm": 800, "maxRpm": 6000}} under an entry with {"motor":
  // {"maxRpm": 7000}} give idleRpm 800 and maxRpm 7000. Two lists do not combine; the entry's list
  // wins whole.
  if (!base.isObject() || !over.isObject()) return over;
  Value out = base;
  // The copy came with the line of the defaults. Taking the entry's line makes a problem with the
  // object as a whole point at the vehicle being read.
  out.line = over.line;
  for (const auto& [key, value] : over.members) {
    bool merged = false;
    for (auto& [k, v] : out.members)
      if (k == key) {
        v = Merge(v, value);
        merged = true;
      }
    // Keys unknown to the defaults are kept, misspelt ones included, so that the later check for
    // allowed keys still sees them.
    if (!merged) out.Add(key, value);
  }
  return out;
}

// Where a rule between two keys is reported: the line of one of them.
int LineOf(const Value& obj, std::string_view key) {
  // A missing key has no line of its own, so the line of the object around it is used.
  const Value* v = obj.Find(key);
  return v ? v->line : obj.line;
}

// Reads one merged entry, section by section. A method that meets a problem records it in the
// checker and returns or goes on, without throwing, so what it filled in counts only if the
// checker ends up with no errors.
class Reader {
 public:
  explicit Reader(JsonChecker& c) : c_(c) {}

  // The caller puts in extra the keys of a section that are not plain numbers, such as "mounts";
  // the table's own keys are added behind them.
  template <class S, size_t N>
  std::vector<std::string_view> Keys(const NumberKey<S> (&table)[N], std::vector<std::string_view> extra = {}) {
    for (const auto& k : table) extra.push_back(k.key);
    return extra;
  }

  // S is deduced from both the table and out, so passing a table with the wrong struct does not
  // compile.
  template <class S, size_t N>
  void Numbers(const Value& obj, std::string_view what, const NumberKey<S> (&table)[N], S& out) {
    for (const auto& k : table)
      if (const Value* v = c_.Required(obj, what, k.key)) c_.Number(*v, k.key, k.lo, k.hi, out.*k.member);
  }

  // A section holding only numbers of one table.
  template <class S, size_t N>
  void Section(const Value& parent, std::string_view key, const NumberKey<S> (&table)[N], S& out) {
    // The parent is named "handling" in messages whatever is passed in, so this suits only direct
    // children of that section.
    const Value* v = c_.Required(parent, "\"handling\"", key);
    const std::string what = "\"" + std::string(key) + "\"";
    if (v && c_.Object(*v, what, Keys(table))) Numbers(*v, what, table, out);
  }

  void PositiveSize(const Value& obj, std::string_view what, std::string_view key, engine::Vec3& out) {
    const Value* v = c_.Required(obj, what, key);
    if (!v || !c_.Read(*v, key, out)) return;
    // Zero is refused as well: a size of [1.8, 0, 4.2] fails on its height. The test is negated so
    // that a NaN would fail too.
    if (!(out.x > 0 && out.y > 0 && out.z > 0)) c_.Error(v->line, "\"" + std::string(key) + "\": every length must be above zero");
  }

  void Body(const Value& h, VehicleEntry& e) {
    const Value* b = c_.Required(h, "\"handling\"", "body");
    // Takes the whole entry because the section is split: mass and centre of mass go to the
    // handling settings, size and angular drag to the entry itself.
    if (!b || !c_.Object(*b, "\"body\"", Keys(kBody, {"centerOfMass", "size", "angularDrag"}))) return;
    Numbers(*b, "\"body\"", kBody, e.handling);
    if (const Value* v = c_.Required(*b, "\"body\"", "centerOfMass")) c_.Read(*v, "centerOfMass", e.handling.centerOfMass);
    PositiveSize(*b, "\"body\"", "size", e.colliderSize);
    if (const Value* v = c_.Required(*b, "\"body\"", "angularDrag")) c_.Number(*v, "angularDrag", 0, 10, e.angularDrag);
  }

  void Motor(const Value& h, VehicleSettings& s) {
    const Value* m = c_.Required(h, "\"handling\"", "motor");
    if (!m || !c_.Object(*m, "\"motor\"", Keys(kMotor))) return;
    Numbers(*m, "\"motor\"", kMotor, s);
    // The ranges in the table cannot catch this, since idleRpm 5000 and maxRpm 4000 are each
    // allowed alone. Equal values are refused too. It runs after Numbers, which fills both fields.
    if (s.maxRpm <= s.idleRpm) c_.Error(LineOf(*m, "maxRpm"), "\"motor\": maxRpm must be above idleRpm");
  }

  void Gearbox(const Value& h, VehicleSettings& s) {
    const Value* g = c_.Required(h, "\"handling\"", "gearbox");
    if (!g || !c_.Object(*g, "\"gearbox\"", Keys(kGearbox, {"type", "gearRatios"}))) return;
    Numbers(*g, "\"gearbox\"", kGearbox, s);
    if (const Value* t = c_.Required(*g, "\"gearbox\"", "type")) {
      if (t->isString() && t->text == "stepped") s.transmission = engine::TransmissionKind::Stepped;
      else if (t->isString() && t->text == "continuous") s.transmission = engine::TransmissionKind::Continuous;
      else c_.Error(t->line, "\"type\": expected \"stepped\" or \"continuous\", not " + engine::json::Write(*t));
    }
    if (const Value* r = c_.Required(*g, "\"gearbox\"", "gearRatios")) {
      if (!r->isArray() || r->items.empty() || r->items.size() > kMaxGears) {
        c_.Error(r->line, "\"gearRatios\": expected a list of 1 to " + std::to_string(kMaxGears) + " ratios, first gear first");
      } else {
        // Sized before the loop so that each ratio has an element to be written into; an index
        // matches the gear's place in the file, with first gear at 0.
        s.gearRatios.assign(r->items.size(), 1.f);
        for (size_t i = 0; i < r->items.size(); ++i) c_.Number(r->items[i], "gearRatios", 0.01f, 50, s.gearRatios[i]);
      }
    }
    // Strictly below: 2500 for both is an error, as is 3000 down with 2500 up.
    if (s.shiftDownRpm >= s.shiftUpRpm)
      c_.Error(LineOf(*g, "shiftDownRpm"), "\"gearbox\": shiftDownRpm must be below shiftUpRpm");
  }

  void Wheels(const Value& h, VehicleSettings& s) {
    const Value* w = c_.Required(h, "\"handling\"", "wheels");
    if (!w || !c_.Object(*w, "\"wheels\"", Keys(kWheel, {"mounts"}))) return;
    // The values all four wheels share are read once into this, then copied to each wheel below; a
    // mount adds only its position, steers and driven.
    WheelSettings common;
    Numbers(*w, "\"wheels\"", kWheel, common);
    const Value* mounts = c_.Required(*w, "\"wheels\"", "mounts");
    if (!mounts) return;
    if (!mounts->isArray() || mounts->items.size() != kWheels) {
      c_.Error(mounts->line, "\"mounts\": expected a list of 4 wheels: FL, FR, RL, RR");
      return;
    }
    // Replaces any wheels the settings already held, so there are exactly four, in the order of
    // kWheelNames.
    s.wheels.assign(kWheels, common);
    for (size_t i = 0; i < kWheels; ++i) {
      const Value& m = mounts->items[i];
      std::string what = "wheel " + std::string(kWheelNames[i]);
      // Moves on to the next wheel, so one bad mount does not hide problems in the others.
      if (!c_.Object(m, what, {"position", "steers", "driven"})) continue;
      if (const Value* v = c_.Required(m, what, "position")) c_.Read(*v, "position", s.wheels[i].position);
      if (const Value* v = c_.Required(m, what, "steers")) c_.Read(*v, "steers", s.wheels[i].steers);
      if (const Value* v = c_.Required(m, what, "driven")) c_.Read(*v, "driven", s.wheels[i].driven);
    }
  }

  void Handling(const Value& entry, VehicleEntry& e) {
    const Value* h = c_.Required(entry, "a vehicle", "handling");
    if (!h || !c_.Object(*h, "\"handling\"",
                         {"body", "motor", "gearbox", "brakes", "steering", "assist", "boost", "damage", "wheels"}))
      return;
    // The sections are read independently: one that is missing or wrong does not stop those after
    // it. Body and damage are given the entry, the rest its handling settings.
    Body(*h, e);
    Motor(*h, e.handling);
    Gearbox(*h, e.handling);
    Section(*h, "brakes", kBrakes, e.handling);
    Section(*h, "steering", kSteering, e.handling);
    Section(*h, "assist", kAssist, e.handling);
    Section(*h, "boost", kBoost, e.handling);
    Section(*h, "damage", kDamage, e);
    Wheels(*h, e.handling);
  }

  void Look(const Value& entry, VehicleLook& look) {
    const Value* l = c_.Required(entry, "a vehicle", "look");
    if (!l || !c_.Object(*l, "\"look\"", {"paint", "body", "cabin", "shape"})) return;
    // Find is used in place of Required because the key may be left out; the look then keeps the
    // Sedan it was created with.
    if (l->Find("shape")) {
      std::string shape;
      std::vector<std::string_view> names;
      for (const auto& named : kShapes) names.push_back(named.first);
      Word(*l, "\"look\"", "shape", std::move(names), shape);
      // A word that is not in the table matches no row and leaves the shape alone; Word has
      // already recorded the error.
      for (const auto& [name, value] : kShapes)
        if (name == shape) look.shape = value;
    }
    if (const Value* v = c_.Required(*l, "\"look\"", "paint")) c_.Read(*v, "paint", look.paint);
    PositiveSize(*l, "\"look\"", "body", look.body);
    const Value* cabin = c_.Required(*l, "\"look\"", "cabin");
    if (cabin && c_.Object(*cabin, "\"cabin\"", Keys(kCabin))) Numbers(*cabin, "\"cabin\"", kCabin, look);
  }

  // One of a few words, e.g. a class letter.
  void Word(const Value& entry, std::string_view key, std::vector<std::string_view> allowed, std::string& out) {
    Word(entry, "a vehicle", key, std::move(allowed), out);
  }
  void Word(const Value& entry, std::string_view what, std::string_view key, std::vector<std::string_view> allowed,
            std::string& out) {
    const Value* v = c_.Required(entry, what, key);
    if (!v || !c_.Read(*v, key, out)) return;
    // The word is already in out at this point. An unlisted one stays there, but the error
    // recorded below keeps ParseVehicleFile from handing the entry out.
    for (std::string_view a : allowed)
      if (out == a) return;
    std::string list;
    // The first word gets only an opening quote and later ones a comma before it, so A, B and C
    // come out as "A", "B", "C".
    for (std::string_view a : allowed) list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
    c_.Error(v->line, "\"" + std::string(key) + "\": expected one of " + list + ", not \"" + out + "\"");
  }

  VehicleEntry Entry(const Value& v) {
    VehicleEntry e;
    // Something that is not an object has no parts worth reading, so a default entry goes back.
    if (!c_.Object(v, "a vehicle", {"name", "class", "price", "currency", "handling", "look"})) return e;
    // The order of the tests matters: the name is looked at for being empty only once it has been
    // found and read as text.
    if (const Value* n = c_.Required(v, "a vehicle", "name"); n && c_.Read(*n, "name", e.name) && e.name.empty())
      c_.Error(n->line, "\"name\": a vehicle needs a name");
    Word(v, "class", {"A", "B", "C"}, e.vehicleClass);
    if (const Value* p = c_.Required(v, "a vehicle", "price"); p && c_.Read(*p, "price", e.price) && e.price < 0)
      c_.Error(p->line, "\"price\": must be 0 or more");
    Word(v, "currency", {"Coin", "Gem"}, e.currency);
    Handling(v, e);
    Look(v, e.look);
    return e;
  }

 private:
  JsonChecker& c_;
};

}  // namespace

VehicleFileResult ParseVehicleFile(std::string_view text, std::string_view sourceName) {
  JsonChecker c{std::string(sourceName)};
  VehicleFileResult out;
  std::optional<Value> doc = c.Parse(text);
  std::vector<VehicleEntry> vehicles;
  if (doc && c.Object(*doc, "the vehicle file", {"defaults", "vehicles"})) {
    // An empty object to merge onto when there are no usable defaults. It is static so that the
    // pointer set below stays valid.
    static const Value kNoDefaults = Value::Object();
    const Value* defaults = doc->Find("defaults");
    if (defaults && !defaults->isObject()) c.Error(defaults->line, "\"defaults\" must be an object");
    // Reading goes on even after a wrong "defaults", so problems in the vehicles are reported in
    // the same run.
    if (!defaults || !defaults->isObject()) defaults = &kNoDefaults;
    const Value* list = c.Required(*doc, "the vehicle file", "vehicles");
    if (list && (!list->isArray() || list->items.empty())) c.Error(list->line, "\"vehicles\" must be a list of at least one vehicle");
    if (list && list->isArray()) {
      Reader r(c);
      for (const Value& item : list->items) {
        // An item that is not an object is passed on as it is, for Entry to report. A faulty entry
        // is added to the list too, so its name still takes part in the check for duplicates.
        vehicles.push_back(r.Entry(item.isObject() ? Merge(*defaults, item) : item));
        // Compares the newest vehicle with those before it; i + 1 keeps it from meeting itself. A
        // name used three times gives three errors: one at the second vehicle and two at the
        // third. Empty names are left out, as Entry handles those.
        for (size_t i = 0; i + 1 < vehicles.size(); ++i)
          if (!vehicles.back().name.empty() && vehicles[i].name == vehicles.back().name)
            c.Error(LineOf(item, "name"), "vehicle \"" + vehicles.back().name + "\" is named twice");
      }
    }
  }
  out.errors = c.TakeErrors();
  // All or nothing: one error anywhere leaves vehicles unset, which is how callers tell failure
  // from success.
  if (out.errors.empty()) out.vehicles = std::move(vehicles);
  return out;
}

VehicleFileResult LoadVehicleFile(const std::filesystem::path& path) {
  // Only the file's name, without its folders, goes into the messages.
  JsonChecker c{path.filename().string()};
  std::optional<std::string> text = c.ReadText(path);
  // An unreadable file ends here with the checker's errors. Otherwise ParseVehicleFile starts a
  // checker of its own.
  if (!text) return {std::nullopt, c.TakeErrors()};
  return ParseVehicleFile(*text, path.filename().string());
}

}  // namespace content
