/*
 * Decodes a stream in three stages that must run in order: the header, the records up to the
 * message end, and the checks that need the whole graph. Records keeps a stack of objects still
 * being filled and reads a top-level record only when that stack is empty. An object enters the
 * graph before its members or reference elements are read, so one nested in it can already share
 * its metadata. References are merely noted on the way and resolved at the end.
 */
#include "platform/serial/NrbfReader.h"

#include <set>
#include <vector>

#include "platform/serial/NrbfCursor.h"

namespace engine::nrbf {
namespace {

// What a slot (member or array element) may hold besides null.
struct Slot {
  enum class Expect : uint8_t { Any, String, ClassOrArray, StringArray, ObjectArray, PrimitiveArray };
  Expect expect = Expect::Any;
  PrimitiveType primitive = PrimitiveType::Int32;
};

Slot SlotFor(const MemberType& t) {
  switch (t.binary) {
    case BinaryType::String: return {Slot::Expect::String};
    case BinaryType::SystemClass: case BinaryType::Class: return {Slot::Expect::ClassOrArray};
    case BinaryType::StringArray: return {Slot::Expect::StringArray};
    case BinaryType::ObjectArray: return {Slot::Expect::ObjectArray};
    case BinaryType::PrimitiveArray: return {Slot::Expect::PrimitiveArray, t.primitive};
    case BinaryType::Object: case BinaryType::Primitive: break;
  }
  return {Slot::Expect::Any};
}

// Judges kind and element type only: a ClassOrArray slot takes any class object, whatever
// className was declared. Those fields are set before an object is added, so the check also works
// on one whose contents are still unread.
bool Fits(const Slot& slot, const Object& o) {
  using E = Slot::Expect;
  bool array = o.kind == Object::Kind::Array;
  switch (slot.expect) {
    case E::Any: return true;
    case E::String: return o.kind == Object::Kind::String;
    case E::ClassOrArray: return o.kind == Object::Kind::Class || array;
    case E::StringArray: return array && o.element.binary == BinaryType::String;
    case E::ObjectArray: return array && o.element.binary == BinaryType::Object;
    case E::PrimitiveArray:
      return array && o.element.binary == BinaryType::Primitive && o.element.primitive == slot.primitive;
  }
  return false;
}

// An object whose members or elements are still to be read.
struct Frame {
  // Points into graph_.objects, a std::map, whose nodes stay put while further objects are
  // inserted.
  Object* object;
  int32_t next = 0;   // member or element index
  int32_t count = 0;  // members or length
};

// A reference may name an object that comes later in the stream, so its check waits for Finish.
struct PendingRef {
  Slot slot;
  int32_t target;
  size_t offset;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : in_(bytes) {}

  // The && chain stops at the first stage that fails. The graph is moved out on success, which
  // makes a Reader good for one run.
  ReadResult Run() {
    ReadResult r;
    if (!Header() || !Records() || !Finish()) {
      r.error = "offset " + std::to_string(errorAt_) + ": " + error_;
      r.offset = errorAt_;
      return r;
    }
    r.graph = std::move(graph_);
    return r;
  }

 private:
  // Returns false so that callers can return its result directly. The first message is kept, with
  // the cursor's position at that moment.
  bool Fail(std::string message) {
    if (error_.empty()) {
      error_ = std::move(message);
      errorAt_ = in_.pos();
    }
    return false;
  }
  bool Truncated() { return Fail("the stream ends inside a record"); }

  bool Header() {
    uint8_t type = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!in_.U8(type) || type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      return Fail("not a binary object stream: it does not start with a serialization header");
    if (!in_.I32(graph_.rootId) || !in_.I32(headerId) || !in_.I32(major) || !in_.I32(minor)) return Truncated();
    if (major != 1 || minor != 0) return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
  }

  // Top level and nested records until the message end, iteratively: the
  // stack holds the objects being filled, innermost last.
  bool Records() {
    for (;;) {
      // Finished frames are dropped here and not where the last value is stored, because a nested
      // object may have pushed its own frame on top by then.
      if (!stack_.empty() && stack_.back().next >= stack_.back().count) {
        stack_.pop_back();
        continue;
      }
      if (!stack_.empty() && !NextValue()) return false;
      // A message end inside an unfinished object never reaches the test below: NextValue meets it
      // first and refuses it.
      if (!stack_.empty()) continue;
      uint8_t type = 0;
      if (!in_.U8(type)) return Fail("the stream ends without a message end record");
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) return true;
      if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
        if (!Library()) return false;
        continue;
      }
      Object* o = nullptr;
      if (!ObjectRecord(type, o)) return false;
      if (!o) return Fail("record type " + std::to_string(type) + " cannot stand at the top level");
    }
  }

  const MemberType& SlotType(const Frame& f) {
    return f.object->kind == Object::Kind::Array ? f.object->element : f.object->cls->memberTypes[f.next];
  }

  // A null array element leaves no item and is known by its gap. Since next only grows, items end
  // up in ascending order, which Object::At needs.
  void Store(Frame& f, Value v) {
    if (f.object->kind == Object::Kind::Array) {
      if (!v.isNull()) f.object->items.emplace_back(f.next, std::move(v));
    } else {
      f.object->members[f.next] = std::move(v);
    }
    ++f.next;
  }

  // Reads the next member or element of the innermost object.
  bool NextValue() {
    Frame& f = stack_.back();
    const MemberType& type = SlotType(f);
    // A declared primitive has no record type byte in front: the value starts at once. This
    // concerns class members alone, as Array reads primitive arrays without a frame.
    if (type.binary == BinaryType::Primitive) {
      Value v;
      if (!PrimitiveValue(type.primitive, v)) return false;
      Store(f, std::move(v));
      return true;
    }
    Slot slot = SlotFor(type);
    bool inArray = f.object->kind == Object::Kind::Array;
    uint8_t type8 = 0;
    if (!in_.U8(type8)) return Truncated();
    switch (static_cast<RecordType>(type8)) {
      case RecordType::ObjectNull: Store(f, Value::Null()); return true;
      case RecordType::ObjectNullMultiple256: case RecordType::ObjectNullMultiple: {
        if (!inArray) return Fail("a run of nulls outside an array");
        int32_t n = 0;
        uint8_t small = 0;
        if (type8 == static_cast<uint8_t>(RecordType::ObjectNullMultiple256) ? !in_.U8(small) : !in_.I32(n)) return Truncated();
        if (type8 == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) n = small;
        // With 10 elements and next at 4, up to 6 nulls fit. Comparing n with the remainder avoids
        // the overflow that f.next + n could have, and n below 1 would stall next or move it
        // backwards.
        if (n < 1 || n > f.count - f.next) return Fail("a run of " + std::to_string(n) + " nulls does not fit the array");
        f.next += n;
        return true;
      }
      case RecordType::MemberReference: {
        int32_t id = 0;
        if (!in_.I32(id)) return Truncated();
        refs_.push_back({slot, id, in_.pos()});
        Store(f, Value::Ref(id));
        return true;
      }
      case RecordType::MemberPrimitiveTyped: {
        if (slot.expect != Slot::Expect::Any) return Fail("a primitive where the declared type is not object");
        uint8_t p = 0;
        if (!in_.U8(p)) return Truncated();
        if (!IsPrimitiveType(p)) return Fail("unknown primitive type " + std::to_string(p));
        Value v;
        if (!PrimitiveValue(static_cast<PrimitiveType>(p), v)) return false;
        Store(f, std::move(v));
        return true;
      }
      // next is not advanced, so the loop returns to the same slot and reads the record that
      // follows the library.
      case RecordType::BinaryLibrary: return Library();  // precedes the slot's record
      default: break;
    }
    // The new object may push its own frame, which moves the stack: the
    // parent is reached again by its index.
    size_t parent = stack_.size() - 1;
    Object* o = nullptr;
    if (!ObjectRecord(type8, o, 1)) return false;
    if (!o) return Fail("record type " + std::to_string(type8) + " cannot stand in a member or element");
    if (!Fits(slot, *o)) return Fail("object " + std::to_string(o->id) + " is not of the declared type");
    // Stored as soon as the object exists, before its members or reference elements are read. The
    // parent's next moves on now, so once the child's frame is popped the parent carries on with
    // the following slot.
    Store(stack_[parent], Value::Ref(o->id));
    return true;
  }

  // Char and Decimal fill text, the other types fill bits. A decimal is checked as UTF-8 text, not
  // as a number. p must have passed IsPrimitiveType, as Cursor::Bits refuses a size of 0.
  bool PrimitiveValue(PrimitiveType p, Value& v) {
    v.kind = Value::Kind::Primitive;
    v.primitive = p;
    if (p == PrimitiveType::Char) return in_.Char(v.text) || Fail("a char that is not one UTF-8 character");
    if (p == PrimitiveType::Decimal) return in_.String(v.text) || Fail("a decimal that is not a well-formed string");
    return in_.Bits(PrimitiveSize(p), v.bits) || Truncated();
  }

  bool Library() {
    int32_t id = 0;
    std::string name;
    if (!in_.I32(id)) return Truncated();
    if (!in_.String(name)) return Fail("a library name that is truncated or not UTF-8");
    if (!ClaimId(id)) return false;
    graph_.libraries.emplace(id, std::move(name));
    return true;
  }

  // Objects and libraries draw on one set, so a library 5 and an object 5 cannot both exist.
  // Negative ids pass.
  bool ClaimId(int32_t id) {
    if (id == 0) return Fail("object id 0");
    if (!ids_.insert(id).second) return Fail("id " + std::to_string(id) + " appears twice");
    return true;
  }

  // Creates the object of a class, string or array record, pushing a frame
  // when it has members or elements to read. Leaves `out` null for any
  // other record type. `nested` says a parent slot is waiting for it.
  bool ObjectRecord(uint8_t type, Object*& out, int nested = 0) {
    out = nullptr;
    // With 256 frames open, a nested record makes 257 and is refused, even a string or an empty
    // array that would push no frame.
    if (stack_.size() + nested > static_cast<size_t>(kMaxNesting)) return Fail("objects nested too deep");
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId: return ClassWithId(out);
      case RecordType::SystemClassWithMembersAndTypes: return ClassRecord(out, false);
      case RecordType::ClassWithMembersAndTypes: return ClassRecord(out, true);
      case RecordType::BinaryObjectString: {
        int32_t id = 0;
        if (!in_.I32(id)) return Truncated();
        Object s{Object::Kind::String, id};
        if (!in_.String(s.text)) return Fail("a string that is truncated or not UTF-8");
        return Add(std::move(s), out);
      }
      case RecordType::ArraySingleObject: return SingleArray(out, MemberType{});
      case RecordType::ArraySingleString: return SingleArray(out, MemberType::String());
      case RecordType::ArraySinglePrimitive: return SingleArray(out, std::nullopt);
      case RecordType::BinaryArray: return BinaryArray(out);
      default: return true;
    }
  }

  bool Add(Object o, Object*& out) {
    int32_t id = o.id;
    if (!ClaimId(id)) return false;
    out = &graph_.objects.emplace(id, std::move(o)).first->second;
    return true;
  }

  // Call it after Add, since the frame keeps the pointer to the stored object. Members start as
  // null so that Store can assign by index. A class without members is complete here and gets no
  // frame.
  bool BeginMembers(Object*& out) {
    size_t n = out->cls->memberNames.size();
    // Every member value takes at least one byte.
    if (n > in_.left()) return Fail("class " + out->cls->name + " has more members than the bytes left");
    out->members.assign(n, Value::Null());
    if (n > 0) stack_.push_back({out, 0, static_cast<int32_t>(n)});
    return true;
  }

  // Shares the ClassInfo pointer of an earlier object. The lookup runs before Add, so a record
  // that names its own new id finds nothing. The earlier object may still be open, as when a list
  // node holds the next node inline.
  bool ClassWithId(Object*& out) {
    int32_t id = 0, metadataId = 0;
    if (!in_.I32(id) || !in_.I32(metadataId)) return Truncated();
    const Object* meta = graph_.Find(metadataId);
    if (!meta || meta->kind != Object::Kind::Class)
      return Fail("class metadata " + std::to_string(metadataId) + " is not an earlier class object");
    Object o{Object::Kind::Class, id};
    o.cls = meta->cls;
    return Add(std::move(o), out) && BeginMembers(out);
  }

  // The bytes come in columns, not member by member: the names, then the type bytes, then the
  // extra type information for members that have some, then the library id if there is one.
  bool ClassRecord(Object*& out, bool withLibrary) {
    int32_t id = 0, count = 0;
    auto info = std::make_shared<ClassInfo>();
    if (!in_.I32(id)) return Truncated();
    if (!in_.String(info->name)) return Fail("a class name that is truncated or not UTF-8");
    if (!in_.I32(count)) return Truncated();
    // A member takes a name (1 byte or more) and a type (1 byte) at least.
    if (count < 0 || static_cast<size_t>(count) > in_.left() / 2)
      return Fail("class " + info->name + " declares " + std::to_string(count) + " members");
    // count is at most half the bytes left here: 40 bytes allow 20 members. That bounds both
    // allocations by the input.
    info->memberNames.resize(count);
    info->memberTypes.resize(count);
    std::set<std::string> seen;
    for (auto& name : info->memberNames) {
      if (!in_.String(name)) return Fail("a member name that is truncated or not UTF-8");
      if (!seen.insert(name).second) return Fail("member " + name + " appears twice in class " + info->name);
    }
    for (auto& t : info->memberTypes) {
      uint8_t b = 0;
      if (!in_.U8(b)) return Truncated();
      if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown member type " + std::to_string(b));
      t.binary = static_cast<BinaryType>(b);
    }
    for (auto& t : info->memberTypes) {
      if (!TypeInfo(t)) return false;
    }
    if (withLibrary) {
      if (!in_.I32(info->libraryId)) return Truncated();
      usedLibraries_.push_back({info->libraryId, in_.pos()});
    }
    Object o{Object::Kind::Class, id};
    o.cls = std::move(info);
    return Add(std::move(o), out) && BeginMembers(out);
  }

  // The additional information that follows a binary type.
  bool TypeInfo(MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive: case BinaryType::PrimitiveArray: {
        uint8_t p = 0;
        if (!in_.U8(p)) return Truncated();
        if (!IsPrimitiveType(p)) return Fail("unknown primitive type " + std::to_string(p));
        t.primitive = static_cast<PrimitiveType>(p);
        return true;
      }
      case BinaryType::SystemClass:
        return in_.String(t.className) || Fail("a type name that is truncated or not UTF-8");
      case BinaryType::Class:
        if (!in_.String(t.className)) return Fail("a type name that is truncated or not UTF-8");
        if (!in_.I32(t.libraryId)) return Truncated();
        usedLibraries_.push_back({t.libraryId, in_.pos()});
        return true;
      default: return true;
    }
  }

  bool BinaryArray(Object*& out) {
    int32_t id = 0, rank = 0, length = 0;
    uint8_t shape = 0, type = 0;
    if (!in_.I32(id) || !in_.U8(shape) || !in_.I32(rank)) return Truncated();
    // Single (0) and jagged (1) arrays of rank 1 only: no offsets, no rectangles.
    if (shape > 1 || rank != 1) return Fail("unsupported array shape " + std::to_string(shape) + " of rank " + std::to_string(rank));
    if (!in_.I32(length) || !in_.U8(type)) return Truncated();
    if (type > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown element type " + std::to_string(type));
    MemberType element;
    element.binary = static_cast<BinaryType>(type);
    if (!TypeInfo(element)) return false;
    return Array(out, id, length, element);
  }

  // The three single-dimension array records; a primitive one (no element
  // type given) reads its primitive type first.
  bool SingleArray(Object*& out, std::optional<MemberType> element) {
    int32_t id = 0, length = 0;
    if (!in_.I32(id) || !in_.I32(length)) return Truncated();
    if (!element) {
      uint8_t p = 0;
      if (!in_.U8(p)) return Truncated();
      if (!IsPrimitiveType(p)) return Fail("unknown primitive type " + std::to_string(p));
      element = MemberType::Primitive(static_cast<PrimitiveType>(p));
    }
    return Array(out, id, length, *element);
  }

  // Primitive arrays are read whole and are finished on return. Others are added empty first,
  // because the frame that Records fills needs their address in the map; one of length 0 needs no
  // frame.
  bool Array(Object*& out, int32_t id, int32_t length, const MemberType& element) {
    if (length < 0) return Fail("negative array length");
    Object o{Object::Kind::Array, id};
    o.element = element;
    o.length = length;
    if (element.binary == BinaryType::Primitive) {
      int size = PrimitiveSize(element.primitive);
      // Checked before anything is allocated: the values must all be there.
      uint64_t need = static_cast<uint64_t>(length) * static_cast<uint64_t>(size ? size : 1);
      // Three Int32 values need 12 bytes; a Char or Decimal has no fixed size and counts as 1, its
      // minimum. The 64-bit product cannot overflow, as length is below 2^31 and size at most 8.
      if (need > in_.left()) return Fail("an array of " + std::to_string(length) + " values longer than the bytes left");
      if (size) {
        std::string bytes;
        if (!in_.Raw(need, bytes)) return Truncated();
        o.raw.assign(bytes.begin(), bytes.end());
      } else {
        for (int32_t i = 0; i < length; ++i) {
          Value v;
          if (!PrimitiveValue(element.primitive, v)) return false;
          o.items.emplace_back(i, std::move(v));
        }
      }
      return Add(std::move(o), out);
    }
    // Reference elements are stored as they arrive, so a long declared
    // length that the stream fills with null runs allocates nothing.
    if (!Add(std::move(o), out)) return false;
    if (length > 0) stack_.push_back({out, 0, length});
    return true;
  }

  // Runs once all records are in, since forward references and libraries declared after their
  // first use can be judged only then. A stream whose root is a string or an array is refused.
  bool Finish() {
    if (!in_.atEnd()) return Fail("bytes after the message end record");
    const Object* root = graph_.Root();
    if (!root || root->kind != Object::Kind::Class) return Fail("the root object " + std::to_string(graph_.rootId) + " is not a class object");
    for (const auto& [library, offset] : usedLibraries_) {
      if (!graph_.libraries.count(library)) {
        errorAt_ = offset;
        return Fail("library " + std::to_string(library) + " is never declared");
      }
    }
    // Applies the same rule as for inline objects, so a slot accepts the same targets however they
    // arrive.
    for (const PendingRef& r : refs_) {
      const Object* target = graph_.Find(r.target);
      if (!target || !Fits(r.slot, *target)) {
        errorAt_ = r.offset;
        error_ = target ? "reference to object " + std::to_string(r.target) + " of the wrong kind"
                        : "reference to object " + std::to_string(r.target) + " that does not exist";
        return false;
      }
    }
    return true;
  }

  Cursor in_;
  Graph graph_;
  std::vector<Frame> stack_;
  std::vector<PendingRef> refs_;
  std::vector<std::pair<int32_t, size_t>> usedLibraries_;
  std::set<int32_t> ids_;
  std::string error_;
  size_t errorAt_ = 0;
};

}  // namespace

// The graph owns copies of its strings and raw bytes, so the input may be released after the call.
ReadResult Read(std::span<const uint8_t> bytes) { return Reader(bytes).Run(); }

}  // namespace engine::nrbf
