/*
 * Turns JSON scene and template files into game objects, reporting mistakes by file and line and
 * building on past those in single entries. Build takes the parsed document from SceneFileCache,
 * BuildText parses its own, and both hand it to a Reader. The Reader creates objects and
 * components while queueing field values, and writes the fields afterwards. RegisterTemplates
 * stores build functions that each run a Reader of their own. CheckRequired comes after a build
 * and uses its origins to tell where an unset field belongs.
 */
#include "platform/scene/SceneFile.h"

#include "platform/scene/SceneFileCache.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/serial/Json.h"

namespace engine {

namespace {

constexpr std::string_view kRectClass = "RectTransform";
constexpr std::string_view kRectField = "layout";

// One Reader serves one build: Run for a scene, BuildTemplate for a template. It is also the
// FieldContext that field readers ask for paths and class names. It keeps references to the file
// name and the result, and pointers into the document, so all three must outlive it.
class Reader final : public FieldContext {
 public:
  // `keepOrigins` off for templates, whose components the scene's own check
  // finds through the object that holds them.
  Reader(Scene& scene, const std::string& file, SceneFileBuild& out, bool keepOrigins = true)
      : scene_(scene),
        registry_(scene.engine().services().Get<ClassRegistry>()),
        file_(file),
        out_(out),
        keepOrigins_(keepOrigins) {}

  void Run(const json::Value& doc) {
    if (!doc.isObject()) return Error(doc.line, "a scene file is an object {\"objects\": [...]}");
    const json::Value* objects = nullptr;
    for (const auto& [key, value] : doc.members) {
      if (key == "objects") objects = &value;
      else Error(value.line, "unknown key \"" + key + "\" (a scene file has \"objects\")");
    }
    if (!objects) return Error(doc.line, "a scene file needs \"objects\": [...]");
    if (!objects->isArray()) return Error(objects->line, "\"objects\" must be a list");
    for (const json::Value& o : objects->items) BuildObject(o, nullptr, false);
    ApplyFields();
  }

  Engine& engine() const override { return scene_.engine(); }
  std::string ClassNameOf(std::type_index t) const override {
    return registry_ ? registry_->NameOf(t) : std::string(t.name());
  }
  // Lets a field reader name the line inside a longer value where its error lies; ApplyFields
  // prefers that line to the value's own.
  void AtLine(int line) const override { atLine_ = line; }
  GameObject* ResolvePath(std::string_view path) const override {
    // Only these forms start at the object that holds the field. Any other path is searched in
    // this scene first and then in the persistent area, so the scene's object wins when both have
    // one.
    if (path.starts_with("./") || path.starts_with("../") || path == "." || path == "..") return Relative(path);
    if (GameObject* o = scene_.FindPath(path)) return o;
    return scene_.engine().scenes().persistent().FindPath(path);
  }

 private:
  // A write that waits for ApplyFields. Component and holder are held by Ref because an earlier
  // write may destroy them; field and value are plain pointers, the value pointing into the parsed
  // document.
  struct Pending {
    Ref<Component> component;
    Ref<GameObject> holder;  // the object relative paths start from
    const Field* field;
    const json::Value* value;
  };

  void Error(int line, const std::string& message) {
    std::string text = file_ + ":" + std::to_string(line) + ": " + message;
    scene_.engine().log().Error(text);
    out_.errors.push_back(std::move(text));
  }

  GameObject* Relative(std::string_view path) const {
    GameObject* at = current_;
    while (at && !path.empty()) {
      size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (part == ".") continue;
      if (part == "..") at = at->parent();
      else at = at->FindChild(part);
    }
    return at;
  }

  Component* FindComponent(GameObject& o, std::string_view cls) const {
    for (const auto& c : o.components())
      if (c->typeName() == cls) return c.get();
    return nullptr;
  }

  // Queues `value` for the field `name` of `c`; fields are set once every
  // object exists, so paths may point forwards.
  void QueueField(Component& c, GameObject& holder, std::string_view name, const json::Value& value) {
    const FieldTable* table = c.fields();
    const Field* f = table ? table->Find(name) : nullptr;
    if (!f) return Error(value.line, std::string(c.typeName()) + " has no field \"" + std::string(name) + "\"");
    pending_.push_back({&c, &holder, f, &value});
  }

  void BuildComponent(GameObject& o, const json::Value& v) {
    if (!v.isObject()) return Error(v.line, "a component is an object {\"class\": NAME, ...}");
    const json::Value* cls = v.Find("class");
    if (!cls || !cls->isString()) return Error(v.line, "a component needs \"class\": its class name");
    // A component of that class that is already there, for example from a template, is used again,
    // so the entry overrides its fields instead of adding a second one. Two entries of one class
    // in a list therefore also meet in one component.
    Component* c = FindComponent(o, cls->text);
    if (!c) {
      const ClassRegistry::Entry* entry = registry_ ? registry_->Find(cls->text) : nullptr;
      if (!entry) return Error(cls->line, "unknown class \"" + cls->text + "\"");
      c = &entry->add(o);
    }
    if (keepOrigins_) out_.origins.push_back({c, file_, v.line});
    for (const auto& [key, value] : v.members) {
      if (key == "class") continue;
      if (key == "enabled") {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!value.isBool() || !b) Error(value.line, "\"enabled\" is true or false, on behaviours");
        else b->setEnabled(value.boolean);
        continue;
      }
      QueueField(*c, o, key, value);
    }
  }

  // "Child/Path/Class.field" or "Class.field".
  void QueueSet(GameObject& o, const std::string& key, const json::Value& value) {
    // For "Panel/Label/Text.color" the last slash gives the child path "Panel/Label" and the
    // member "Text.color", which its first dot splits into class Text and field color. Dots in the
    // child path do not matter, as only the member is searched for one.
    size_t slash = key.rfind('/');
    std::string childPath = slash == std::string::npos ? std::string() : key.substr(0, slash);
    std::string member = slash == std::string::npos ? key : key.substr(slash + 1);
    size_t dot = member.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == member.size())
      return Error(value.line, "\"set\" keys are \"[Child/Path/]Class.field\", not \"" + key + "\"");
    GameObject* target = childPath.empty() ? &o : o.FindChild(childPath);
    if (!target) return Error(value.line, "\"" + o.name() + "\" has no child \"" + childPath + "\"");
    std::string cls = member.substr(0, dot);
    Component* c = FindComponent(*target, cls);
    if (!c) return Error(value.line, "\"" + PathOf(*target) + "\" has no " + cls);
    if (keepOrigins_) out_.origins.push_back({c, file_, value.line});
    QueueField(*c, *target, member.substr(dot + 1), value);
  }

  void ReadVec3(const json::Value& v, std::string_view key, Vec3& out) {
    if (std::string e = FieldCodec<Vec3>::Read(v, out, *this); !e.empty())
      Error(v.line, "\"" + std::string(key) + "\": " + e);
  }

  // Makes or finds the object that Fill will work on. A known template gives a new instance, even
  // when merging; otherwise the name, or failing that the template's name, finds an existing child
  // to merge into or names a plain new object. Null means that there is neither a usable name nor
  // a template, and the whole entry is skipped.
  GameObject* MakeObject(const json::Value& v, GameObject* parent, bool merge) {
    const json::Value* name = v.Find("name");
    const json::Value* templ = v.Find("template");
    if (name && !name->isString()) {
      Error(name->line, "\"name\" must be a text");
      name = nullptr;
    }
    if (templ) {
      if (!templ->isString()) {
        Error(templ->line, "\"template\" must be a template name");
      } else if (const Template* t = scene_.engine().resources().FindTemplate(templ->text)) {
        GameObject& made = scene_.Instantiate(*t, parent);
        if (name) made.setName(name->text);
        return &made;
      } else {
        // There is no return here: a plain object is made instead, so that its components and
        // children are still checked and built.
        Error(templ->line, "no template named \"" + templ->text + "\"");
      }
    }
    if (!name && !templ) {
      Error(v.line, "an object needs a \"name\"");
      return nullptr;
    }
    std::string n = name ? name->text : templ->text;
    if (merge && parent)
      if (GameObject* existing = parent->FindChild(n)) return existing;
    return parent ? &parent->CreateChild(n) : &scene_.CreateObject(n);
  }

  void BuildObject(const json::Value& v, GameObject* parent, bool merge) {
    if (!v.isObject()) return Error(v.line, "an object is {\"name\": ..., ...}");
    GameObject* made = MakeObject(v, parent, merge);
    if (!made) return;
    // Children listed under a template instance merge into those the template made: {"name":
    // "Label"} changes its Label instead of adding another. The flag is passed down, so the same
    // holds at deeper levels.
    Fill(*made, v, merge || v.Find("template") != nullptr);
  }

 public:
  // Builds a template's object into `root` (named by the template).
  void BuildTemplate(GameObject& root, const json::Value& v) {
    Fill(root, v, false);
    // The template's own fields are written before its build function returns. An enclosing Reader
    // writes its queue only after all its objects are made, so values given for this instance
    // override the template's.
    ApplyFields();
  }

 private:
  // Everything of an object but its name and template; `mergeChildren`
  // merges children into those of the same name that exist already.
  void Fill(GameObject& o, const json::Value& v, bool mergeChildren) {
    if (!v.isObject()) return Error(v.line, "an object is {\"name\": ..., ...}");
    const json::Value* active = nullptr;
    // Keys act in the order in which members yields them. "set" finds only components and children
    // that exist at that moment, so they must come from a template or from an earlier key.
    for (const auto& [key, value] : v.members) {
      if (key == "name" || key == "template") continue;
      if (key == "tag") {
        if (value.isString()) o.setTag(value.text);
        else Error(value.line, "\"tag\" must be a text");
      } else if (key == "active") {
        if (value.isBool()) active = &value;
        else Error(value.line, "\"active\" is true or false");
      } else if (key == "layer") {
        int layer = 0;
        if (std::string e = FieldCodec<int>::Read(value, layer, *this); e.empty()) o.setLayer(layer);
        else Error(value.line, "\"layer\": " + e);
      } else if (key == "position") {
        // Starts from the present value, which a template may have set, so whatever the codec
        // leaves untouched stays as it was. Rotation and scale do the same.
        Vec3 p = o.transform().localPosition();
        ReadVec3(value, key, p);
        o.transform().SetLocalPosition(p);
      } else if (key == "rotation") {
        Vec3 r = o.transform().localEulerAngles();
        ReadVec3(value, key, r);
        o.transform().SetLocalEulerAngles(r);
      } else if (key == "scale") {
        Vec3 s = o.transform().localScale();
        ReadVec3(value, key, s);
        o.transform().SetLocalScale(s);
      } else if (key == "rect") {
        Component* rect = FindComponent(o, kRectClass);
        const ClassRegistry::Entry* entry = registry_ ? registry_->Find(kRectClass) : nullptr;
        if (!rect && entry) rect = &entry->add(o);
        if (!rect) Error(value.line, "\"rect\" needs the RectTransform class registered");
        else QueueField(*rect, o, kRectField, value);
      } else if (key == "components") {
        if (!value.isArray()) Error(value.line, "\"components\" must be a list");
        else
          for (const json::Value& c : value.items) BuildComponent(o, c);
      } else if (key == "set") {
        if (!value.isObject()) Error(value.line, "\"set\" must be an object {\"Class.field\": value}");
        else
          for (const auto& [k, x] : value.members) QueueSet(o, k, x);
      } else if (key == "children") {
        if (!value.isArray()) Error(value.line, "\"children\" must be a list");
        else
          for (const json::Value& c : value.items) BuildObject(c, &o, mergeChildren);
      } else {
        Error(value.line, "unknown key \"" + key + "\" in an object");
      }
    }
    // Applied last whatever its place in the file, when the object's components and children
    // exist. The queued fields are still unwritten at this point.
    if (active) o.SetActive(active->boolean);
  }

  // Writes the queue in the order in which it was filled, so when two entries name one field the
  // later one wins, such as a "set" that follows "components".
  void ApplyFields() {
    for (const Pending& p : pending_) {
      Component* c = p.component.get();
      if (!c) continue;  // destroyed by another field meanwhile
      current_ = p.holder.get();
      // Zero means that no line was reported; without the reset an error could show the line of an
      // earlier field.
      atLine_ = 0;
      std::string e = p.field->read(*c, *p.value, *this);
      if (!e.empty())
        Error(atLine_ ? atLine_ : p.value->line, std::string(c->typeName()) + "." + p.field->name + ": " + e);
    }
    current_ = nullptr;
  }

  Scene& scene_;
  ClassRegistry* registry_;
  const std::string& file_;
  SceneFileBuild& out_;
  bool keepOrigins_;
  std::vector<Pending> pending_;
  GameObject* current_ = nullptr;
  mutable int atLine_ = 0;
};

// The template builds in progress, innermost last, per engine.
struct TemplateNesting {
  std::vector<const json::Value*> building;
};

// Returns an empty text on success and the reason otherwise. The size is checked before the
// content is read, so an oversized file is not loaded into memory.
std::string ReadSmallFile(const std::filesystem::path& file, std::string& text) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return "cannot read the file (missing or not a file)";
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return "cannot read the file: " + ec.message();
  if (size > SceneFile::kMaxBytes) return "the file is larger than " + std::to_string(SceneFile::kMaxBytes) + " bytes";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  if (!in && !in.eof()) return "cannot read the file";
  text = buf.str();
  return {};
}

}  // namespace

SceneFileBuild SceneFile::BuildText(Scene& scene, std::string_view text, std::string_view fileName) {
  SceneFileBuild out;
  json::ParseResult doc = json::Parse(text);
  std::string file(fileName);
  if (!doc.value) {
    std::string msg = file + ":" + std::to_string(doc.line) + ": " + doc.error + " (column " +
                      std::to_string(doc.column) + ")";
    scene.engine().log().Error(msg);
    out.errors.push_back(std::move(msg));
    return out;
  }
  Reader(scene, file, out).Run(*doc.value);
  return out;
}

SceneFileBuild SceneFile::Build(Scene& scene, const std::filesystem::path& file, std::string_view fileName) {
  Services& services = scene.engine().services();
  if (!services.Get<SceneFileCache>()) services.Own(std::make_unique<SceneFileCache>());
  const SceneFileCache::Entry& read = services.Get<SceneFileCache>()->Get(file);
  SceneFileBuild out;
  std::string name(fileName);
  if (!read.doc) {
    std::string msg = name + ":" + std::to_string(read.errorLine) + ": " + read.error;
    scene.engine().log().Error(msg);
    out.errors.push_back(std::move(msg));
    return out;
  }
  // The document stays alive through the build even if the cache is refreshed.
  std::shared_ptr<const json::Value> doc = read.doc;
  Reader(scene, name, out).Run(*doc);
  return out;
}

const SceneFileCache::Entry& SceneFileCache::Get(const std::filesystem::path& file) {
  std::error_code ec;
  // Time and size are taken before the content, so when a change during the read alters either of
  // them, the next call sees the difference and reads the file again.
  auto mtime = std::filesystem::last_write_time(file, ec);
  auto size = ec ? 0 : std::filesystem::file_size(file, ec);
  Slot& slot = slots_[file.string()];
  // Only a parsed document is reused; a failed read is tried again at each call, even when the
  // file has not changed.
  if (!ec && slot.entry.doc && slot.mtime == mtime && slot.size == size) return slot.entry;
  slot = Slot{mtime, size, {}};
  std::string text;
  if (std::string why = ReadSmallFile(file, text); !why.empty()) {
    slot.entry.error = why;
    return slot.entry;
  }
  json::ParseResult parsed = json::Parse(text);
  if (!parsed.value) {
    slot.entry.error = parsed.error + " (column " + std::to_string(parsed.column) + ")";
    slot.entry.errorLine = parsed.line;
    return slot.entry;
  }
  slot.entry.doc = std::make_shared<const json::Value>(std::move(*parsed.value));
  return slot.entry;
}

std::vector<std::string> SceneFile::RegisterTemplates(Engine& engine, const std::filesystem::path& file,
                                                     std::string_view fileName) {
  std::vector<std::string> errors;
  // Logs and stores one message. It returns the list so that an error in the whole file can leave
  // with return fail(...); the loop below ignores the result and goes on with the next template.
  auto fail = [&](const std::string& msg) {
    engine.log().Error(msg);
    errors.push_back(msg);
    return errors;
  };
  std::string name(fileName);
  std::string text;
  if (std::string why = ReadSmallFile(file, text); !why.empty()) return fail(name + ":0: " + why);
  json::ParseResult parsed = json::Parse(text);
  if (!parsed.value)
    return fail(name + ":" + std::to_string(parsed.line) + ": " + parsed.error + " (column " +
                std::to_string(parsed.column) + ")");
  auto doc = std::make_shared<const json::Value>(std::move(*parsed.value));
  const json::Value* list = doc->isObject() ? doc->Find("templates") : nullptr;
  if (!list || !list->isArray() || doc->members.size() != 1)
    return fail(name + ":" + std::to_string(doc->line) + ": a templates file is {\"templates\": [objects]}");
  for (const json::Value& t : list->items) {
    const json::Value* tn = t.isObject() ? t.Find("name") : nullptr;
    if (!tn || !tn->isString()) {
      fail(name + ":" + std::to_string(t.line) + ": a template needs a \"name\"");
      continue;
    }
    // Points into doc. The build function captures the shared_ptr along with it, so the document
    // lives as long as that function does.
    const json::Value* body = &t;
    engine.resources().AddTemplate(tn->text, [doc, body, name](GameObject& root) {
      // A template that (through others) holds itself would build without
      // end: the copy inside itself is refused with its line and left empty.
      Services& services = root.scene().engine().services();
      if (!services.Get<TemplateNesting>()) services.Own(std::make_unique<TemplateNesting>());
      std::vector<const json::Value*>& building = services.Get<TemplateNesting>()->building;
      // If A holds B and B holds A, the list is A, B when the inner A starts; A is found in it,
      // and the inner object stays empty.
      if (std::find(building.begin(), building.end(), body) != building.end()) {
        root.scene().engine().log().Error(name + ":" + std::to_string(body->line) + ": template \"" + root.name() +
                                          "\" holds itself; the inner copy is left empty");
        return;
      }
      // Pushed and popped around the build, so that a template used twice side by side is not
      // mistaken for one that holds itself.
      building.push_back(body);
      // Dropped after the build: its messages have already reached the log through Error, and no
      // origins are kept for templates.
      SceneFileBuild out;
      Reader(root.scene(), name, out, false).BuildTemplate(root, *body);
      building.pop_back();
    });
  }
  return errors;
}

// Reports required fields that are still unset, so it must run after the fields are written. A
// field without an isSet test is passed over. The result holds the same messages as the log and is
// empty when nothing is missing.
std::vector<std::string> SceneFile::CheckRequired(const Scene& scene, const std::vector<SceneFileOrigin>& origins,
                                                  Log& log) {
  std::map<const Component*, const SceneFileOrigin*> where;
  for (const SceneFileOrigin& o : origins)
    if (Component* c = o.component.get()) where.try_emplace(c, &o);
  std::vector<std::string> out;
  scene.ForEach([&](GameObject& obj) {
    for (const auto& c : obj.components()) {
      const FieldTable* table = c->fields();
      if (!table) continue;
      for (const Field& f : table->all()) {
        if (!f.required || !f.isSet || f.isSet(*c)) continue;
        auto it = where.find(c.get());
        // Without an origin, as for a component that only a template mentions, the object's path
        // stands in for file and line.
        std::string at = it != where.end() ? it->second->file + ":" + std::to_string(it->second->line) : PathOf(obj);
        std::string msg = at + ": " + std::string(c->typeName()) + "." + f.name + " on \"" + PathOf(obj) +
                          "\" is required but not set";
        log.Error(msg);
        out.push_back(std::move(msg));
      }
    }
    return true;
  });
  return out;
}

}  // namespace engine
