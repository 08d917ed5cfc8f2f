/*
 * Turns each of the three server texts into its record through one template. ParseObject parses
 * the text, checks the top level and gives a Fields reader to a small callback that names the
 * members of its record. Fields holds on to its first fault: after it, later lookups find nothing,
 * so a callback can read member after member without testing each one, and ParseObject asks once
 * at the end.
 */
#include "sdk/vok/RecordJson.h"

#include <utility>
#include <vector>

#include "platform/serial/Json.h"

namespace vok {
namespace {

using engine::json::Value;

// Reads members of one JSON object into fields, remembering the first fault.
class Fields {
 public:
  Fields(const Value& object, std::string& error) : object_(object), error_(error) {}

  bool ok() const { return ok_; }

  void Text(const char* name, std::string& field) {
    const Value* v = Present(name);
    if (!v) return;
    if (!v->isString()) return Wrong(*v, name, "a string");
    field = v->text;
  }
  void TextList(const char* name, std::vector<std::string>& field) {
    const Value* v = Present(name);
    if (!v) return;
    if (!v->isArray()) return Wrong(*v, name, "an array of strings");
    // Items gather in a local list first, so a wrong item halfway leaves `field` as it was.
    std::vector<std::string> out;
    for (const Value& item : v->items) {
      if (!item.isString()) return Wrong(item, name, "an array of strings");
      out.push_back(item.text);
    }
    field = std::move(out);
  }
  // The array's objects, for the caller to read one by one.
  const std::vector<Value>* ObjectList(const char* name) {
    const Value* v = Present(name);
    if (!v) return nullptr;
    if (!v->isArray()) return Wrong(*v, name, "an array of objects"), nullptr;
    // Every item is checked before the caller sees the list, so its loop can take each one as an
    // object.
    for (const Value& item : v->items) {
      if (!item.isObject()) return Wrong(item, name, "an array of objects"), nullptr;
    }
    return &v->items;
  }

 private:
  // Null stands for a missing member and, after a fault, for any member. This keeps `error` on the
  // first fault, which a later call to Wrong would overwrite.
  const Value* Present(const char* name) { return ok_ ? object_.Find(name) : nullptr; }
  void Wrong(const Value& v, const char* name, const char* expected) {
    ok_ = false;
    error_ = "line " + std::to_string(v.line) + ": \"" + name + "\" must be " + expected + ", not " +
             std::string(engine::json::KindName(v.kind));
  }

  const Value& object_;
  std::string& error_;
  bool ok_ = true;
};

// Parses `text` and hands its top-level object to `read`, which says
// whether it could use it.
template <class Record, class Read>
std::optional<Record> ParseObject(std::string_view text, std::string& error, Read read) {
  engine::json::ParseResult parsed = engine::json::Parse(text);
  if (!parsed.value) {
    error = "line " + std::to_string(parsed.line) + ": " + parsed.error;
    return std::nullopt;
  }
  if (!parsed.value->isObject()) {
    error = "line " + std::to_string(parsed.value->line) + ": the text must be one JSON object";
    return std::nullopt;
  }
  Record record;
  Fields fields(*parsed.value, error);
  // Both tests are needed: a callback may return true after a wrong member, which only ok() shows,
  // while its false reports a fault found by another Fields, inside a nested object.
  if (!read(fields, record) || !fields.ok()) return std::nullopt;
  return record;
}

}  // namespace

std::optional<RemoteSettings_VOK> ParseRemoteSettings(std::string_view text, std::string& error) {
  return ParseObject<RemoteSettings_VOK>(text, error, [](Fields& f, RemoteSettings_VOK& r) {
    for (const auto& [name, field] : kRemoteSettingsFields) f.Text(name, r.*field);
    return true;
  });
}

std::optional<CreativeGroup> ParseCreativeGroup(std::string_view text, std::string& error) {
  return ParseObject<CreativeGroup>(text, error, [](Fields& f, CreativeGroup& r) {
    f.TextList("appNames_GP", r.appNames_GP);
    f.TextList("appNames_IOS", r.appNames_IOS);
    return true;
  });
}

std::optional<AppsList> ParseAppsList(std::string_view text, std::string& error) {
  return ParseObject<AppsList>(text, error, [&error](Fields& f, AppsList& r) {
    const std::vector<Value>* games = f.ObjectList("gameList");
    // Null means that gameList is missing, which leaves the list empty, or wrong, which
    // ParseObject then sees from f.ok().
    if (!games) return true;
    for (const Value& game : *games) {
      AppData_Struct app;
      Fields g(game, error);
      g.Text("name", app.name);
      g.Text("playStoreLink", app.playStoreLink);
      g.Text("appStoreLink", app.appStoreLink);
      g.TextList("imageUrls", app.imageUrls);
      // `g` has its own fault flag and `f` is still ok here, so only this false gets the whole
      // text refused.
      if (!g.ok()) return false;
      r.gameList.push_back(std::move(app));
    }
    return true;
  });
}

}  // namespace vok
