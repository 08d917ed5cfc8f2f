/*
 * Turns JSON text into a RoadNetwork, gathering mistakes in one list instead of stopping at the
 * first. ReadRoadText parses the text, then reads the lanes, links them and reads the junctions,
 * in that order, because links and approaches name lanes by id and are stored as indices. The
 * helpers report through one shared Reader and fill the same network in place, faulty entries
 * included. Only an empty error list lets that network out to the caller.
 */
#include "platform/traffic/RoadFile.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/serial/Json.h"

namespace engine {
namespace {

using json::Value;

// A failed check adds a message and lets the caller carry on. The name is held by reference, so
// the string passed in must outlive the Reader.
class Reader {
 public:
  explicit Reader(const std::string& name) : name_(name) {}
  std::vector<std::string> errors;

  void Error(const Value& at, const std::string& message) { Error(at.line, message); }
  void Error(int line, const std::string& message) {
    errors.push_back(name_ + ":" + std::to_string(line) + ": " + message);
  }

  // Reports members other than the allowed ones.
  void OnlyKeys(const Value& object, std::string_view what, std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : object.members) {
      bool known = false;
      for (std::string_view k : keys) known |= k == key;
      if (!known) Error(value, std::string(what) + " has no key \"" + key + "\"");
    }
  }
  // Null means either a missing key, reported at the object's line, or a wrong kind, reported at
  // the value's line. The message is already recorded, so callers just skip the value.
  const Value* Need(const Value& object, std::string_view key, json::Kind kind, std::string_view what) {
    const Value* v = object.Find(key);
    if (!v) {
      Error(object, std::string(what) + " needs \"" + std::string(key) + "\"");
      return nullptr;
    }
    return Expect(*v, kind, std::string(what) + " \"" + std::string(key) + "\"") ? v : nullptr;
  }
  bool Expect(const Value& v, json::Kind kind, const std::string& what) {
    if (v.kind == kind) return true;
    Error(v, what + ": expected " + std::string(json::KindName(kind)) + ", not " + std::string(json::KindName(v.kind)));
    return false;
  }
  bool ReadPoint(const Value& v, Vec3& out, const std::string& what) {
    if (!v.isArray() || v.items.size() != 3) {
      Error(v, what + ": expected [x, y, z]");
      return false;
    }
    // Collected apart so that `out` stays untouched unless all three items are numbers.
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
      if (!v.items[i].isNumber()) {
        Error(v.items[i], what + ": expected [x, y, z]");
        return false;
      }
      c[i] = static_cast<float>(v.items[i].number);
    }
    out = {c[0], c[1], c[2]};
    return true;
  }
  // A positive number when present; `out` keeps its default when absent.
  void Positive(const Value& object, std::string_view key, float& out, std::string_view what) {
    const Value* v = object.Find(key);
    if (!v) return;
    // Written as !(x > 0) so that NaN is refused along with zero and negatives; 1e6 itself still
    // passes.
    if (!v->isNumber() || !(v->number > 0) || v->number > 1e6) {
      Error(*v, std::string(what) + " \"" + std::string(key) + "\": expected a positive number");
      return;
    }
    out = static_cast<float>(v->number);
  }

 private:
  const std::string& name_;
};

// Appends to net.lanes and nextLists together, or to neither when v is not an object, so one index
// serves both. A lane with mistakes is still added, which keeps later references to its id from
// failing as well.
void ReadLane(Reader& r, const Value& v, RoadNetwork& net, std::vector<const Value*>& nextLists) {
  Lane lane;
  if (!r.Expect(v, json::Kind::Object, "lane")) return;
  r.OnlyKeys(v, "a lane", {"id", "points", "speedLimit", "next"});
  if (const Value* id = r.Need(v, "id", json::Kind::String, "a lane")) {
    lane.id = id->text;
    // This lane is not in net yet, so a match can only be an earlier one.
    if (net.Find(lane.id) >= 0) r.Error(*id, "a second lane \"" + lane.id + "\"");
  }
  if (const Value* pts = r.Need(v, "points", json::Kind::Array, "a lane")) {
    for (const Value& p : pts->items) {
      Vec3 point;
      if (r.ReadPoint(p, point, "lane \"" + lane.id + "\" point")) lane.points.push_back(point);
    }
    // Counts the items in the file, not the points read: one malformed point out of two is not
    // also reported as too few.
    if (pts->items.size() < 2) r.Error(*pts, "lane \"" + lane.id + "\" needs at least two points");
  }
  // Need reports a missing or non-numeric limit, which leaves Positive only the range to check, so
  // no mistake is reported twice.
  if (r.Need(v, "speedLimit", json::Kind::Number, "a lane")) r.Positive(v, "speedLimit", lane.speedLimit, "a lane");
  const Value* next = v.Find("next");
  if (next && !r.Expect(*next, json::Kind::Array, "lane \"" + lane.id + "\" \"next\"")) next = nullptr;
  // Has to come before length(), which is 0 until the distances are filled.
  RoadNetwork::Measure(lane);
  if (lane.points.size() >= 2 && lane.length() <= 0) r.Error(v, "lane \"" + lane.id + "\" has no length");
  net.lanes.push_back(std::move(lane));
  nextLists.push_back(next);
}

// Runs once all lanes are in, so a lane may name one further down the file. The pointers lead into
// the parsed JSON, which must still be alive; a null entry is a lane without a usable list.
void LinkLanes(Reader& r, RoadNetwork& net, const std::vector<const Value*>& nextLists) {
  for (size_t i = 0; i < net.lanes.size(); ++i) {
    if (!nextLists[i]) continue;
    Lane& lane = net.lanes[i];
    for (const Value& n : nextLists[i]->items) {
      if (!r.Expect(n, json::Kind::String, "lane \"" + lane.id + "\" \"next\" item")) continue;
      int to = net.Find(n.text);
      if (to < 0) {
        r.Error(n, "lane \"" + lane.id + "\": no lane \"" + n.text + "\"");
        continue;
      }
      const Lane& other = net.lanes[static_cast<size_t>(to)];
      // A lane ending at [0, 0, -6] may continue in one starting at [0, 0, -5.5], 0.5 m away, but
      // a start at [0, 0, -4], 2 m away, is reported. Lanes without points are passed over, having
      // been reported when read.
      if (!lane.points.empty() && !other.points.empty() &&
          Distance(lane.points.back(), other.points.front()) > kJoinTolerance)
        r.Error(n, "lane \"" + other.id + "\" does not start where lane \"" + lane.id + "\" ends");
      lane.next.push_back(to);
    }
  }
}

void ReadJunction(Reader& r, const Value& v, RoadNetwork& net) {
  if (!r.Expect(v, json::Kind::Object, "junction")) return;
  r.OnlyKeys(v, "a junction", {"id", "at", "radius", "gapSeconds", "approaches"});
  Junction j;
  if (const Value* id = r.Need(v, "id", json::Kind::String, "a junction")) j.id = id->text;
  if (const Value* at = v.Find("at"))
    r.ReadPoint(*at, j.centre, "junction \"" + j.id + "\" \"at\"");
  else
    r.Error(v, "a junction needs \"at\"");
  r.Positive(v, "radius", j.radius, "a junction");
  r.Positive(v, "gapSeconds", j.gapSeconds, "a junction");
  // The index this junction gets from the push_back at the end. Approach lanes are stamped with it
  // beforehand, so nothing may return or add a junction in between.
  int index = static_cast<int>(net.junctions.size());
  if (const Value* list = r.Need(v, "approaches", json::Kind::Array, "a junction")) {
    for (const Value& a : list->items) {
      if (!r.Expect(a, json::Kind::Object, "junction \"" + j.id + "\" approach")) continue;
      r.OnlyKeys(a, "an approach", {"lane", "giveWay"});
      const Value* lane = r.Need(a, "lane", json::Kind::String, "an approach");
      const Value* giveWay = r.Need(a, "giveWay", json::Kind::Bool, "an approach");
      if (!lane || !giveWay) continue;
      int l = net.Find(lane->text);
      if (l < 0) {
        r.Error(*lane, "junction \"" + j.id + "\": no lane \"" + lane->text + "\"");
        continue;
      }
      Lane& approach = net.lanes[static_cast<size_t>(l)];
      // A lane holds a single junction index, so the first claim stands. This also catches a lane
      // listed twice in the same junction.
      if (approach.junction >= 0) {
        r.Error(*lane, "lane \"" + approach.id + "\" already ends at a junction");
        continue;
      }
      approach.junction = index;
      approach.giveWay = giveWay->boolean;
      j.approaches.push_back(l);
    }
  }
  net.junctions.push_back(std::move(j));
}

}  // namespace

RoadFileResult ReadRoadText(std::string_view text, const std::string& name) {
  RoadFileResult result;
  Reader r(name);
  json::ParseResult parsed = json::Parse(text);
  if (!parsed.value) {
    r.Error(parsed.line, parsed.error);
    result.errors = std::move(r.errors);
    return result;
  }
  const Value& root = *parsed.value;
  auto net = std::make_shared<RoadNetwork>();
  net->name = name;
  if (r.Expect(root, json::Kind::Object, "a road file")) {
    r.OnlyKeys(root, "a road file", {"lanes", "junctions"});
    std::vector<const Value*> nextLists;
    if (const Value* lanes = r.Need(root, "lanes", json::Kind::Array, "a road file")) {
      for (const Value& l : lanes->items) ReadLane(r, l, *net, nextLists);
      if (lanes->items.empty()) r.Error(*lanes, "a road file needs at least one lane");
    }
    LinkLanes(r, *net, nextLists);
    if (const Value* js = root.Find("junctions"); js && r.Expect(*js, json::Kind::Array, "\"junctions\""))
      for (const Value& j : js->items) ReadJunction(r, j, *net);
  }
  result.errors = std::move(r.errors);
  if (result.errors.empty()) result.network = std::move(net);
  return result;
}

RoadFileResult ReadRoadFile(const std::string& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, {name + ":0: cannot read the road file"}};
  std::ostringstream text;
  text << in.rdbuf();
  return ReadRoadText(text.str(), name);
}

}  // namespace engine
