#include "content/LevelFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>

namespace content {

using json = nlohmann::json;
using PropType = game::GameHandler::PropType;

namespace {

// File spellings in the order of the enum, so index = value - 1.
constexpr std::array<std::string_view, 8> kPropNames = {"Cone",      "Bump",    "GroundBlocker",    "Wood",
                                                        "Container", "Barrier", "Concrete_Barrier", "Bus"};

// The game reacts to these object names (level complete, pickup), so an
// obstacle must not take them.
constexpr std::array<std::string_view, 2> kReservedNames = {"Finish Position", "Star"};

std::string Join(std::initializer_list<std::string_view> words) {
  std::string s;
  for (std::string_view w : words) {
    if (!s.empty()) s += ", ";
    s += w;
  }
  return s;
}

std::string PropList() {
  std::string s;
  for (std::string_view w : kPropNames) {
    if (!s.empty()) s += ", ";
    s += w;
  }
  return s;
}

// Coordinates and edge lengths past this many metres are slips (a missing
// decimal point): far outside any level, and where a float has lost the
// centimetres the physics needs.
constexpr double kMaxCoordinate = 10000;

// Checks a parsed document against the format and fills the record; every
// problem is collected so a designer sees them all at once.
class Reader {
 public:
  // A file with thousands of faults (a generated or damaged one) must not
  // flood the log or the terminal: the first ones say what is wrong, the
  // rest are counted.
  static constexpr std::size_t kMaxErrors = 25;
  // Field paths longer than this many characters keep their start and end.
  static constexpr std::size_t kMaxFieldChars = 120;

  explicit Reader(std::string_view source) : source_(source) {}

  void Error(const std::string& field, const std::string& message) {
    if (full()) {
      ++unlisted_;
      return;
    }
    errors_.push_back(source_ + ": " + (field.empty() ? "" : Readable(field) + ": ") + message);
  }
  bool full() const { return errors_.size() >= kMaxErrors; }
  // Counts an error without its text, for callers that know the list is full
  // and would spend time building the field path for nothing.
  void Unlisted() { ++unlisted_; }
  std::vector<std::string>& errors() { return errors_; }
  // Closes the list with the count of errors left out.
  std::vector<std::string> Finish() {
    if (unlisted_ > 0)
      errors_.push_back(source_ + ": and " + std::to_string(unlisted_) + " more error(s) not listed");
    unlisted_ = 0;
    return std::move(errors_);
  }

  static std::string Readable(const std::string& field) {
    if (field.size() <= kMaxFieldChars) return field;
    constexpr std::size_t kHead = 40;
    return field.substr(0, kHead) + "..." + field.substr(field.size() - (kMaxFieldChars - kHead - 3));
  }

  // Reports keys of `obj` outside `allowed`.
  void CheckKeys(const json& obj, const std::string& field, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : obj.items()) {
      bool known = false;
      for (std::string_view a : allowed) known = known || key == a;
      if (!known) Error(Child(field, key), "unknown key (expected one of: " + Join(allowed) + ")");
    }
  }

  static std::string Child(const std::string& field, std::string_view key) {
    return field.empty() ? std::string(key) : field + "." + std::string(key);
  }
  static std::string Index(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

  // A finite number that fits a float (larger values would become infinite)
  // and lies within +-limit.
  std::optional<float> Number(const json& v, const std::string& field,
                              double limit = std::numeric_limits<float>::max()) {
    if (!v.is_number()) {
      Error(field, "must be a number, not " + std::string(v.type_name()));
      return std::nullopt;
    }
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      Error(field, "number is not finite");
      return std::nullopt;
    }
    if (std::fabs(d) > limit) {
      Error(field, "must be within " + std::to_string(static_cast<long long>(limit)) + " m of the level's origin, not " +
                       v.dump());
      return std::nullopt;
    }
    return static_cast<float>(d);
  }

  // An array of exactly `n` numbers.
  bool Numbers(const json& v, const std::string& field, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) {
      Error(field, "must be an array of " + std::to_string(n) + " numbers" +
                       (v.is_array() ? ", not " + std::to_string(v.size()) : ""));
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < n; ++i) {
      auto f = Number(v[i], Index(field, i), kMaxCoordinate);
      if (f) out[i] = *f;
      ok = ok && f.has_value();
    }
    return ok;
  }

  std::optional<engine::Vec3> Vec3(const json& v, const std::string& field) {
    float f[3] = {};
    if (!Numbers(v, field, 3, f)) return std::nullopt;
    return engine::Vec3{f[0], f[1], f[2]};
  }

  // A box size: three lengths, each above zero (metres).
  std::optional<engine::Vec3> Size(const json& v, const std::string& field) {
    auto s = Vec3(v, field);
    if (s && !(s->x > 0 && s->y > 0 && s->z > 0)) {
      Error(field, "every edge length must be above zero");
      return std::nullopt;
    }
    return s;
  }

  // `obj[key]` when present; reports it when required and absent.
  const json* Member(const json& obj, const std::string& field, std::string_view key, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Error(Child(field, key), "required key is missing");
      return nullptr;
    }
    return &*it;
  }

  bool IsObject(const json& v, const std::string& field) {
    if (v.is_object()) return true;
    Error(field, "must be an object, not " + std::string(v.type_name()));
    return false;
  }
  bool IsArray(const json& v, const std::string& field) {
    if (v.is_array()) return true;
    Error(field, "must be an array, not " + std::string(v.type_name()));
    return false;
  }

  std::optional<engine::Vec3> RequiredVec3(const json& obj, const std::string& field, std::string_view key) {
    const json* v = Member(obj, field, key, true);
    return v ? Vec3(*v, Child(field, key)) : std::nullopt;
  }

  // Reads "yaw" (degrees, 0 when absent) into `out`; false on a bad value.
  bool Yaw(const json& obj, const std::string& field, float& out) {
    const json* v = Member(obj, field, "yaw", false);
    if (!v) return true;
    auto f = Number(*v, Child(field, "yaw"));
    if (f) out = *f;
    return f.has_value();
  }

  std::optional<LevelPose> Pose(const json& v, const std::string& field) {
    if (!IsObject(v, field)) return std::nullopt;
    CheckKeys(v, field, {"position", "yaw"});
    LevelPose p;
    auto at = RequiredVec3(v, field, "position");
    bool yawOk = Yaw(v, field, p.yaw);
    if (!at || !yawOk) return std::nullopt;
    p.position = *at;
    return p;
  }

  std::optional<LevelProp> Prop(const json& v, const std::string& field) {
    if (!IsObject(v, field)) return std::nullopt;
    CheckKeys(v, field, {"type", "position", "yaw"});
    LevelProp p;
    bool ok = true;
    if (const json* t = Member(v, field, "type", true)) {
      std::string tf = Child(field, "type");
      if (!t->is_string()) {
        Error(tf, "must be a prop type name, not " + std::string(t->type_name()));
        ok = false;
      } else {
        const std::string& name = t->get_ref<const std::string&>();
        for (size_t i = 0; i < kPropNames.size(); ++i)
          if (name == kPropNames[i]) p.type = static_cast<PropType>(i + 1);
        if (p.type == PropType::None) {
          Error(tf, (name == "None" ? std::string("prop type None places nothing")
                                    : "unknown prop type \"" + name + "\"") +
                        " (expected one of: " + PropList() + ")");
          ok = false;
        }
      }
    } else {
      ok = false;
    }
    auto at = RequiredVec3(v, field, "position");
    bool yawOk = Yaw(v, field, p.pose.yaw);
    if (!ok || !at || !yawOk) return std::nullopt;
    p.pose.position = *at;
    return p;
  }

  // A box: the finish takes position and size; walls also a yaw; obstacles
  // also a name and a fatal flag.
  std::optional<LevelBox> Box(const json& v, const std::string& field, bool obstacle, bool turns) {
    if (!IsObject(v, field)) return std::nullopt;
    if (obstacle)
      CheckKeys(v, field, {"name", "fatal", "position", "size", "yaw"});
    else if (turns)
      CheckKeys(v, field, {"position", "size", "yaw"});
    else
      CheckKeys(v, field, {"position", "size"});
    LevelBox b;
    bool ok = !turns || Yaw(v, field, b.yaw);
    if (obstacle) {
      b.name = "Obstacle";
      if (const json* n = Member(v, field, "name", false)) ok = ObstacleName(*n, Child(field, "name"), b.name);
      if (const json* f = Member(v, field, "fatal", false)) {
        if (f->is_boolean()) {
          b.fatal = f->get<bool>();
        } else {
          Error(Child(field, "fatal"), "must be true or false, not " + std::string(f->type_name()));
          ok = false;
        }
      }
    }
    auto at = RequiredVec3(v, field, "position");
    std::optional<engine::Vec3> size;
    if (const json* s = Member(v, field, "size", true)) size = Size(*s, Child(field, "size"));
    if (!ok || !at || !size) return std::nullopt;
    b.position = *at;
    b.size = *size;
    return b;
  }

  std::optional<LevelPiece> Piece(const json& v, const std::string& field) {
    if (!IsObject(v, field)) return std::nullopt;
    CheckKeys(v, field, {"template", "name", "position", "yaw", "set"});
    LevelPiece p;
    bool ok = true;
    if (const json* t = Member(v, field, "template", true)) {
      if (t->is_string() && !t->get_ref<const std::string&>().empty()) {
        p.templateName = t->get<std::string>();
      } else {
        Error(Child(field, "template"), "must be a template name");
        ok = false;
      }
    } else {
      ok = false;
    }
    if (const json* n = Member(v, field, "name", false)) ok = ObstacleName(*n, Child(field, "name"), p.name) && ok;
    auto at = RequiredVec3(v, field, "position");
    ok = Yaw(v, field, p.pose.yaw) && ok;
    if (const json* set = Member(v, field, "set", false)) ok = Settings(*set, Child(field, "set"), p.set) && ok;
    if (!ok || !at) return std::nullopt;
    p.pose.position = *at;
    return p;
  }

  // "set": {"[Child/Path/]Class.field": value}; the value stays JSON text
  // for the field's own reader.
  bool Settings(const json& v, const std::string& field, std::vector<LevelPiece::Setting>& out) {
    if (!IsObject(v, field)) return false;
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
      std::string_view member = key;
      if (size_t slash = member.rfind('/'); slash != std::string_view::npos) member.remove_prefix(slash + 1);
      size_t dot = member.find('.');
      if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size() || key.front() == '/') {
        Error(Child(field, key), "a setting is named \"[Child/Path/]Class.field\"");
        ok = false;
        continue;
      }
      out.push_back({key, value.dump()});
    }
    return ok;
  }

  bool ObstacleName(const json& v, const std::string& field, std::string& out) {
    if (!v.is_string()) {
      Error(field, "must be a string, not " + std::string(v.type_name()));
      return false;
    }
    const std::string& n = v.get_ref<const std::string&>();
    if (n.empty()) {
      Error(field, "must not be empty");
      return false;
    }
    // Objects are found by slash-separated paths, so a slash would hide it.
    if (n.find('/') != std::string::npos) {
      Error(field, "must not contain '/'");
      return false;
    }
    for (std::string_view r : kReservedNames)
      if (n == r) {
        Error(field, "\"" + n + "\" is reserved for the level's own " +
                         (r == kReservedNames[0] ? "finish trigger" : "star pickup"));
        return false;
      }
    out = n;
    return true;
  }

  template <class T, class F>
  void List(const json& doc, std::string_view key, std::vector<T>& out, F read) {
    std::string field(key);
    const json* v = Member(doc, "", key, false);
    if (!v || !IsArray(*v, field)) return;
    for (size_t i = 0; i < v->size(); ++i)
      if (auto item = read((*v)[i], Index(field, i))) out.push_back(*item);
  }

  void Level(const json& v, LevelData& d) {
    // Whole numbers only: 2.5 or 2.0 is a slip, not a level number.
    const bool tooLargeWhole = v.is_number_float() && std::isfinite(v.get<double>()) &&
                               std::trunc(v.get<double>()) == v.get<double>() &&
                               std::fabs(v.get<double>()) >= 9.2e18;  // past what an integer field holds
    if (!v.is_number_integer() && !tooLargeWhole) {
      Error("level", "must be a whole number, not " + std::string(v.is_number() ? "a fraction" : v.type_name()));
      return;
    }
    bool inRange = tooLargeWhole ? false
                   : v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(LevelData::kMaxLevel)
                                          : v.get<std::int64_t>() >= LevelData::kMinLevel &&
                                                v.get<std::int64_t>() <= LevelData::kMaxLevel;
    if (!inRange) {
      Error("level", "must be between " + std::to_string(LevelData::kMinLevel) + " and " +
                         std::to_string(LevelData::kMaxLevel) + ", not " + v.dump());
      return;
    }
    d.level = static_cast<int>(v.get<std::int64_t>());
  }

  void Solution(const json& v, LevelData& d) {
    if (!IsArray(v, "solution")) return;
    if (v.size() < 2) Error("solution", "needs at least two points, not " + std::to_string(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
      std::string field = Index("solution", i);
      const json* at = &v[i];
      bool reverse = false;
      if (v[i].is_object()) {
        CheckKeys(v[i], field, {"at", "reverse"});
        at = Member(v[i], field, "at", true);
        if (const json* r = Member(v[i], field, "reverse", false)) {
          if (r->is_boolean())
            reverse = r->get<bool>();
          else
            Error(Child(field, "reverse"), "must be true or false, not " + std::string(r->type_name()));
        }
        if (!at) continue;
        field = Child(field, "at");
      }
      float f[2] = {};
      if (Numbers(*at, field, 2, f)) d.solution.push_back({f[0], f[1], reverse});
    }
  }

  void Document(const json& doc, LevelData& d) {
    if (!doc.is_object()) {
      Error("", "the level must be a JSON object, not " + std::string(doc.type_name()));
      return;
    }
    CheckKeys(doc, "", {"level", "name", "start", "bay", "parkedCars", "props", "obstacles", "walls", "pieces",
                        "star", "finish", "solution"});
    if (const json* v = Member(doc, "", "level", true)) Level(*v, d);
    if (const json* v = Member(doc, "", "name", false)) {
      if (v->is_string())
        d.name = v->get<std::string>();
      else
        Error("name", "must be a string, not " + std::string(v->type_name()));
    }
    if (const json* v = Member(doc, "", "start", true))
      if (auto p = Pose(*v, "start")) d.start = *p;
    if (const json* v = Member(doc, "", "bay", true))
      if (auto p = Pose(*v, "bay")) d.bay = *p;
    List(doc, "parkedCars", d.parkedCars, [&](const json& e, const std::string& f) { return Pose(e, f); });
    List(doc, "props", d.props, [&](const json& e, const std::string& f) { return Prop(e, f); });
    List(doc, "obstacles", d.obstacles, [&](const json& e, const std::string& f) { return Box(e, f, true, true); });
    List(doc, "walls", d.walls, [&](const json& e, const std::string& f) { return Box(e, f, false, true); });
    List(doc, "pieces", d.pieces, [&](const json& e, const std::string& f) { return Piece(e, f); });
    if (const json* v = Member(doc, "", "star", false)) {
      if (IsObject(*v, "star")) {
        CheckKeys(*v, "star", {"position"});
        d.star = RequiredVec3(*v, "star", "position");
      }
    }
    if (const json* v = Member(doc, "", "finish", false)) d.finish = Box(*v, "finish", false, false);
    if (const json* v = Member(doc, "", "solution", false)) Solution(*v, d);
  }

 private:
  std::string source_;
  std::vector<std::string> errors_;
  std::size_t unlisted_ = 0;  // errors past kMaxErrors
};

// Tracks where the parser is so a repeated key can be named by its field:
// the JSON library would silently keep only the last of two equal keys.
// Work stays linear in the file's size however deep it nests: a key costs
// its own length, and the field path (as long as the nesting is deep) is
// spelled out only for the errors that are listed.
class DuplicateKeys {
 public:
  explicit DuplicateKeys(Reader& r) : reader_(r) {}

  bool operator()(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        frames_.push_back({true});
        break;
      case json::parse_event_t::array_start:
        frames_.push_back({false});
        break;
      case json::parse_event_t::key: {
        if (frames_.empty()) break;
        Frame& top = frames_.back();
        top.key = parsed.is_string() ? parsed.get<std::string>() : parsed.dump();
        if (top.keys.insert(top.key).second) break;
        if (reader_.full())
          reader_.Unlisted();
        else
          reader_.Error(Path(), "key appears more than once");
        break;
      }
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!frames_.empty()) frames_.pop_back();
        NextElement();
        break;
      case json::parse_event_t::value:
        NextElement();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool object = false;
    std::set<std::string> keys;
    std::string key;   // the member being read, in an object
    size_t index = 0;  // the element being read, in an array
  };

  void NextElement() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
  }
  // Built by appending, so one path costs its own length.
  std::string Path() const {
    std::string p;
    for (const Frame& f : frames_) {
      if (!f.object) {
        p += "[" + std::to_string(f.index) + "]";
        continue;
      }
      if (!p.empty()) p += '.';
      p += f.key;
    }
    return p;
  }

  Reader& reader_;
  std::vector<Frame> frames_;
};

// The library's message without its "[json.exception.x.n] " prefix.
std::string LibraryMessage(const json::exception& e) {
  std::string m = e.what();
  if (!m.empty() && m.front() == '[') {
    size_t close = m.find("] ");
    if (close != std::string::npos) m.erase(0, close + 2);
  }
  return m;
}

}  // namespace

std::string_view PropTypeName(PropType t) {
  int i = static_cast<int>(t);
  if (i < 1 || i > static_cast<int>(kPropNames.size())) return "None";
  return kPropNames[static_cast<size_t>(i - 1)];
}

LevelFileResult ParseLevel(std::string_view text, std::string_view sourceName) {
  LevelFileResult result;
  Reader reader(sourceName);
  if (text.size() > kMaxLevelFileBytes) {
    reader.Error("", "level text is " + std::to_string(text.size()) + " bytes, over the limit of " +
                         std::to_string(kMaxLevelFileBytes));
    result.errors = std::move(reader.errors());
    return result;
  }
  // A level file is text: a NUL byte means a damaged or binary file, and
  // what follows it must not be read past silently.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
    reader.Error("", "holds a NUL byte at line " + std::to_string(line) + " (byte " + std::to_string(nul + 1) +
                         "); a level file is plain text");
    result.errors = reader.Finish();
    return result;
  }
  json doc;
  try {
    doc = json::parse(text.begin(), text.end(), DuplicateKeys(reader));
  } catch (const json::exception& e) {
    // Syntax errors carry their line and column; a number too large for the
    // library (1e400) comes as another kind of exception without a position.
    reader.errors().clear();
    reader.Error("", LibraryMessage(e));
    result.errors = std::move(reader.errors());
    return result;
  }
  LevelData data;
  data.source = std::string(sourceName);
  reader.Document(doc, data);
  result.errors = reader.Finish();
  if (result.errors.empty()) result.level = std::move(data);
  return result;
}

LevelFileResult LoadLevelFile(const std::string& path) {
  LevelFileResult result;
  auto fail = [&](const std::string& why) {
    result.errors.push_back(path + ": " + why);
    return result;
  };
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return fail("cannot read the level file (" + (ec ? ec.message() : "no such file") + ")");
  if (!fs::is_regular_file(st)) return fail("is not a regular file");
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return fail("cannot read the level file (" + ec.message() + ")");
  if (size > kMaxLevelFileBytes)
    return fail("file is " + std::to_string(size) + " bytes, over the limit of " + std::to_string(kMaxLevelFileBytes));

  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open the level file");
  // Read at most one byte past the limit: the file may grow after the size
  // check, and the limit must hold for what is actually read.
  std::string text(kMaxLevelFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return fail("reading the level file failed");
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxLevelFileBytes)
    return fail("file is over the limit of " + std::to_string(kMaxLevelFileBytes) + " bytes");
  return ParseLevel(text, path);
}

}  // namespace content
