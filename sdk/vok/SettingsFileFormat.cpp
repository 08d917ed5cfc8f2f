/*
 * Converts a VOK_Data to the formatter's object graph and back. Builder prepares the class layouts
 * in its constructor; Build then walks the record once, gives each new object the next free id and
 * links objects by reference. Reader starts at the root and follows the references by member name,
 * checking class names and kinds on the way. A failed check passes false up through the callers,
 * and the first message stays in `why`. Both directions take the remote settings' member names
 * from kRemoteSettingsFields, so they stay in step.
 */
#include "sdk/vok/SettingsFileFormat.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vok {
namespace {

using engine::nrbf::BinaryType;
using engine::nrbf::ClassInfo;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::Object;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;  // the formatter numbers libraries among the objects

std::string Record(const char* name) { return std::string(kRecordNamespace) + name; }
std::string ListOf(const std::string& element, const char* library) {
  return "System.Collections.Generic.List`1[[" + element + ", " + library + "]]";
}
// What a list's class name starts with, whatever version its element's library has.
std::string ListPrefix(const std::string& element) { return "System.Collections.Generic.List`1[[" + element + ","; }

// Names and types are pushed in pairs, so both vectors line up by index. The generic lists pass
// library 0, as they belong to the runtime and not to the SDK's library.
std::shared_ptr<const ClassInfo> Info(std::string name, int32_t library,
                                      std::vector<std::pair<std::string, MemberType>> members) {
  auto info = std::make_shared<ClassInfo>();
  info->name = std::move(name);
  info->libraryId = library;
  for (auto& [n, t] : members) {
    info->memberNames.push_back(n);
    info->memberTypes.push_back(t);
  }
  return info;
}

// Builds the graph with ids in creation order and one object per distinct text.
class Builder {
 public:
  Builder() {
    const std::string stringList = ListOf("System.String", kRuntimeLibrary);
    const MemberType count = MemberType::Primitive(PrimitiveType::Int32);
    stringList_ = Info(stringList, 0, {{"_items", MemberType::StringArray()}, {"_size", count}, {"_version", count}});
    appList_ = Info(ListOf(Record("AppData_Struct"), kRecordLibrary), 0,
                    {{"_items", MemberType::Class(Record("AppData_Struct") + "[]", kLibraryId)},
                     {"_size", count},
                     {"_version", count}});
    std::vector<std::pair<std::string, MemberType>> remote;
    // Walks the same table as the loop in Build, so each value there lands under its own name.
    for (const auto& [name, field] : kRemoteSettingsFields) remote.emplace_back(name, MemberType::String());
    remote_ = Info(Record("RemoteSettings_VOK"), kLibraryId, remote);
    // Needs appList_ from above, because the member's type is that list's full class name.
    apps_ = Info(Record("AppsList"), kLibraryId, {{"gameList", MemberType::SystemClass(appList_->name)}});
    group_ = Info(Record("CreativeGroup"), kLibraryId,
                  {{"appNames_GP", MemberType::SystemClass(stringList)}, {"appNames_IOS", MemberType::SystemClass(stringList)}});
    app_ = Info(Record("AppData_Struct"), kLibraryId,
                {{"name", MemberType::String()}, {"playStoreLink", MemberType::String()},
                 {"appStoreLink", MemberType::String()}, {"imageUrls", MemberType::SystemClass(stringList)}});
    // Comes last, since it takes its members' class names from the three layouts made above.
    data_ = Info(Record("VOK_Data"), kLibraryId,
                 {{"remoteSettings_VOK", MemberType::Class(remote_->name, kLibraryId)},
                  {"appsList", MemberType::Class(apps_->name, kLibraryId)},
                  {"creativeGroup", MemberType::Class(group_->name, kLibraryId)}});
  }

  // Good for one call per Builder: the graph is moved out at the end, while texts_ and next_ still
  // hold the ids used in it.
  Graph Build(const VOK_Data& d) {
    g_.rootId = kRootId;
    g_.libraries[kLibraryId] = kRecordLibrary;
    Object& root = Add(Object::Kind::Class, kRootId);
    root.cls = data_;
    // Id 1 is the root and id 2 the library, so the first object below the root gets 3.
    next_ = kLibraryId + 1;
    std::vector<Value> fields;
    for (const auto& [name, field] : kRemoteSettingsFields) fields.push_back(Text(d.remoteSettings_VOK.*field));
    Value remoteRef = Class(remote_, std::move(fields));
    Value appsRef = Class(apps_, {Apps(d.appsList.gameList)});
    Value groupRef = Class(group_, {TextList(d.creativeGroup.appNames_GP), TextList(d.creativeGroup.appNames_IOS)});
    // The root took its id before its children existed, so its members can be set only now that
    // the three references are known.
    g_.objects[kRootId].members = {remoteRef, appsRef, groupRef};
    return std::move(g_);
  }

 private:
  Object& Add(Object::Kind kind, int32_t id) {
    Object& o = g_.objects[id];
    o.kind = kind;
    o.id = id;
    return o;
  }
  // The members are built before this call, so below the root a nested object has a lower id than
  // the object holding it.
  Value Class(const std::shared_ptr<const ClassInfo>& info, std::vector<Value> members) {
    Object& o = Add(Object::Kind::Class, next_++);
    o.cls = info;
    o.members = std::move(members);
    return Value::Ref(o.id);
  }
  Value Text(const std::string& s) {
    // The text is entered under next_ only if it is new; otherwise `it` points at the earlier
    // entry. If the first text is "a", it gets id 3 and next_ becomes 4; a second "a" also refers
    // to 3 and leaves next_ at 4.
    auto [it, fresh] = texts_.emplace(s, next_);
    if (fresh) Add(Object::Kind::String, next_++).text = s;
    return Value::Ref(it->second);
  }
  // A list holding exactly its items: capacity equal to size. `_version`
  // counts changes inside a running program and means nothing in a file.
  Value List(const std::shared_ptr<const ClassInfo>& info, MemberType element, std::vector<Value> items) {
    Object& array = Add(Object::Kind::Array, next_++);
    array.element = std::move(element);
    array.length = static_cast<int32_t>(items.size());
    for (int32_t i = 0; i < array.length; ++i) array.items.emplace_back(i, std::move(items[i]));
    return Class(info, {Value::Ref(array.id), Value::Int32(array.length), Value::Int32(0)});
  }
  // Texts come first, then the array, then the list object. With next_ at 10, two new texts take
  // 10 and 11, the array 12 and the list 13, whose members are a reference to 12, the size 2 and
  // the version 0.
  Value TextList(const std::vector<std::string>& texts) {
    std::vector<Value> items;
    for (const std::string& t : texts) items.push_back(Text(t));
    return List(stringList_, MemberType::String(), std::move(items));
  }
  Value Apps(const std::vector<AppData_Struct>& apps) {
    std::vector<Value> items;
    for (const AppData_Struct& a : apps) {
      items.push_back(Class(app_, {Text(a.name), Text(a.playStoreLink), Text(a.appStoreLink), TextList(a.imageUrls)}));
    }
    return List(appList_, MemberType::Class(app_->name, kLibraryId), std::move(items));
  }

  Graph g_;
  int32_t next_ = kRootId;
  // Each distinct text with the id of its string object.
  std::map<std::string, int32_t> texts_;
  std::shared_ptr<const ClassInfo> stringList_, appList_, remote_, apps_, group_, app_, data_;
};

// Reads the graph back by member name, remembering the first fault.
class Reader {
 public:
  Reader(const Graph& g, std::string& why) : g_(g), why_(why) {}

  // Returns false so that a check can end in `return Fail(...)`. The innermost check reports
  // first, and its message is kept when a caller fails after it.
  bool Fail(std::string message) {
    if (why_.empty()) why_ = std::move(message);
    return false;
  }

  // A missing member is a fault, but a null one is returned for the caller to judge.
  const Value* Member(const Object& o, const char* name) {
    const Value* v = o.Member(name);
    if (!v) Fail(o.cls->name + " has no member " + name);
    return v;
  }

  // The class object a member refers to; null (a null member) is `absent`.
  bool ClassMember(const Object& o, const char* name, bool prefix, const std::string& cls, const Object*& out) {
    out = nullptr;
    const Value* v = Member(o, name);
    if (!v) return false;
    // True with `out` still null, which callers take as an empty record or list.
    if (v->isNull()) return true;
    return Is(*v, prefix, cls, out) || Fail(o.cls->name + "." + name + " is not a " + cls);
  }
  bool Is(const Value& v, bool prefix, const std::string& cls, const Object*& out) {
    out = g_.Deref(v, Object::Kind::Class);
    // Lists are matched by the start of their name, since the rest carries a library version;
    // records must match in full. On false, `out` may still point at an object of another class,
    // so use it only after true.
    return out && (prefix ? out->cls->name.rfind(cls, 0) == 0 : out->cls->name == cls);
  }

  bool TextValue(const Value& v, std::string& out, const std::string& where) {
    if (v.isNull()) return out.clear(), true;
    const Object* s = g_.Deref(v, Object::Kind::String);
    if (!s) return Fail(where + " is not a string");
    out = s->text;
    return true;
  }
  bool Text(const Object& o, const char* name, std::string& out) {
    const Value* v = Member(o, name);
    return v && TextValue(*v, out, o.cls->name + "." + name);
  }

  // The used part of a list: `_size` items of `_items`, none of them null.
  template <class Item>
  bool List(const Object& o, const char* name, const std::string& element, std::vector<Item>& out, auto readItem) {
    out.clear();
    const Object* list = nullptr;
    if (!ClassMember(o, name, true, ListPrefix(element), list)) return false;
    if (!list) return true;
    const Value* items = Member(*list, "_items");
    const Value* size = Member(*list, "_size");
    // `_version` has to be there, but its value is not looked at.
    if (!items || !size || !Member(*list, "_version")) return false;
    const std::string where = o.cls->name + "." + name;
    if (!size->isInt32()) return Fail(where + "._size is not a 32-bit integer");
    const Object* array = g_.Deref(*items, Object::Kind::Array);
    // A null `_items` counts as length 0, so it passes the size check only with `_size` 0. That
    // also keeps the loop below from using a null `array`.
    int32_t length = array ? array->length : 0;
    if (!array && !items->isNull()) return Fail(where + "._items is not an array");
    // With an array of 4, a `_size` of 3 reads items 0 to 2 and ignores the spare slot, while 5 or
    // -1 is refused.
    if (size->int32() < 0 || size->int32() > length)
      return Fail(where + " holds " + std::to_string(size->int32()) + " items in an array of " + std::to_string(length));
    for (int32_t i = 0; i < size->int32(); ++i) {
      Value v = array->At(i);
      // Refused here because TextValue would turn a null text into an empty one.
      if (v.isNull()) return Fail(where + " item " + std::to_string(i) + " is null");
      Item item{};
      if (!readItem(v, item, where)) return false;
      out.push_back(std::move(item));
    }
    return true;
  }
  bool TextList(const Object& o, const char* name, std::vector<std::string>& out) {
    return List(o, name, "System.String", out,
                [this](const Value& v, std::string& item, const std::string& where) { return TextValue(v, item, where); });
  }

  // Reads one gameList item for List. `where` names that list, while a fault in a member is
  // reported under the item's own class.
  bool App(const Value& v, AppData_Struct& app, const std::string& where) {
    const Object* o = nullptr;
    if (!Is(v, false, Record("AppData_Struct"), o)) return Fail(where + " holds an item that is not an AppData_Struct");
    return Text(*o, "name", app.name) && Text(*o, "playStoreLink", app.playStoreLink) &&
           Text(*o, "appStoreLink", app.appStoreLink) && TextList(*o, "imageUrls", app.imageUrls);
  }

  std::optional<VOK_Data> Data() {
    const Object* root = g_.Root();
    // Fail is called for its message only; the comma then makes the result none.
    if (!root || root->kind != Object::Kind::Class) return Fail("no root object"), std::nullopt;
    if (root->cls->name != Record("VOK_Data")) return Fail("it holds a " + root->cls->name + ", not a " + Record("VOK_Data")), std::nullopt;
    VOK_Data d;
    const Object *remote = nullptr, *apps = nullptr, *group = nullptr;
    // All three references are resolved before any contents are read. A null one leaves its part
    // of `d` at the defaults.
    bool ok = ClassMember(*root, "remoteSettings_VOK", false, Record("RemoteSettings_VOK"), remote) &&
              ClassMember(*root, "appsList", false, Record("AppsList"), apps) &&
              ClassMember(*root, "creativeGroup", false, Record("CreativeGroup"), group);
    if (ok && remote) {
      for (const auto& [name, field] : kRemoteSettingsFields) ok = ok && Text(*remote, name, d.remoteSettings_VOK.*field);
    }
    if (ok && apps) {
      ok = List(*apps, "gameList", Record("AppData_Struct"), d.appsList.gameList,
                [this](const Value& v, AppData_Struct& app, const std::string& where) { return App(v, app, where); });
    }
    if (ok && group) ok = TextList(*group, "appNames_GP", d.creativeGroup.appNames_GP) &&
                          TextList(*group, "appNames_IOS", d.creativeGroup.appNames_IOS);
    // A partly filled `d` is dropped here, so the caller gets a whole record or none.
    if (!ok) return std::nullopt;
    return d;
  }

 private:
  const Graph& g_;
  std::string& why_;
};

}  // namespace

Graph SettingsGraph(const VOK_Data& data) { return Builder().Build(data); }

std::optional<VOK_Data> SettingsFromGraph(const Graph& graph, std::string& why) {
  // Fail keeps a message that is already there, so an old one has to go first.
  why.clear();
  return Reader(graph, why).Data();
}

}  // namespace vok
