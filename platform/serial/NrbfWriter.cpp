/*
 * Writes the objects reachable from the root, breadth first. Run seeds a queue with the root id
 * and turns each queued object into a top-level record; class objects and arrays found in its
 * slots become references and join the queue, while a string goes inline where it is first met.
 * Nesting in the output therefore stops at a string in its holder, however long a chain of objects
 * is. Each object's id must equal its key in the graph, as the queue finds objects by id.
 */
#include "platform/serial/NrbfWriter.h"

#include <deque>
#include <map>
#include <set>
#include <string>

namespace engine::nrbf {
namespace {

class Writer {
 public:
  explicit Writer(const Graph& g) : g_(g) {}

  std::vector<uint8_t> Run() {
    Byte(RecordType::SerializedStreamHeader);
    I32(g_.rootId);
    I32(-1);  // header id: no remoting headers
    I32(1);   // format version 1.0
    I32(0);
    queued_.insert(g_.rootId);
    queue_.push_back(g_.rootId);
    while (!queue_.empty()) {
      int32_t id = queue_.front();
      queue_.pop_front();
      if (const Object* o = g_.Find(id)) TopLevel(*o);
    }
    Byte(RecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  void Byte(uint8_t b) { out_.push_back(b); }
  void Byte(RecordType t) { Byte(static_cast<uint8_t>(t)); }
  void Bits(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { Bits(static_cast<uint32_t>(v), 4); }
  void Text(const std::string& s) {
    // Length in 7-bit groups, low group first, high bit set on all but the last.
    size_t n = s.size();
    // A length of 300 gives AC 02: the low seven bits 0x2C with the high bit set, then 2. An empty
    // string still needs one byte, 0, which is why the test comes last.
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      Byte(static_cast<uint8_t>(n ? b | 0x80 : b));
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Emits a whole record, so it must be called before the record that uses the library has begun,
  // not in the middle of it. Id 0 means no library.
  void Library(int32_t id) {
    if (id == 0 || !writtenLibraries_.insert(id).second) return;
    auto it = g_.libraries.find(id);
    Byte(RecordType::BinaryLibrary);
    I32(id);
    Text(it == g_.libraries.end() ? std::string() : it->second);
  }

  void TypeInfo(const MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive: case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: Text(t.className); break;
      case BinaryType::Class: Text(t.className); I32(t.libraryId); break;
      default: break;
    }
  }

  void TopLevel(const Object& o) {
    switch (o.kind) {
      case Object::Kind::Class: ClassRecord(o); break;
      case Object::Kind::String:
        Byte(RecordType::BinaryObjectString);
        I32(o.id);
        Text(o.text);
        writtenStrings_.insert(o.id);
        break;
      case Object::Kind::Array: ArrayRecord(o); break;
    }
  }

  // Needs a non-null cls whose names and types are equal in number: the count written comes from
  // the names, while the values follow the types.
  void ClassRecord(const Object& o) {
    const ClassInfo& c = *o.cls;
    // Objects share metadata only where the graph shares it: two classes of
    // one name with different members stay two full records.
    const ClassInfo* key = o.cls.get();
    auto first = classes_.find(key);
    if (first != classes_.end()) {
      Byte(RecordType::ClassWithId);
      I32(o.id);
      I32(first->second);
    } else {
      classes_.emplace(key, o.id);
      Library(c.libraryId);
      for (const MemberType& t : c.memberTypes) Library(t.libraryId);
      Byte(c.libraryId ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
      I32(o.id);
      Text(c.name);
      I32(static_cast<int32_t>(c.memberNames.size()));
      for (const std::string& n : c.memberNames) Text(n);
      for (const MemberType& t : c.memberTypes) Byte(static_cast<uint8_t>(t.binary));
      for (const MemberType& t : c.memberTypes) TypeInfo(t);
      if (c.libraryId) I32(c.libraryId);
    }
    for (size_t i = 0; i < c.memberTypes.size(); ++i) {
      // Members missing at the end of the list are written as null, or as zero bits for a
      // fixed-size primitive, so the slots still match the metadata.
      const Value& v = i < o.members.size() ? o.members[i] : Value();
      if (c.memberTypes[i].binary == BinaryType::Primitive) Primitive(v, c.memberTypes[i].primitive);
      else Slot(v);
    }
  }

  void Primitive(const Value& v, PrimitiveType p) {
    if (p == PrimitiveType::Char) out_.insert(out_.end(), v.text.begin(), v.text.end());
    else if (p == PrimitiveType::Decimal) Text(v.text);
    else Bits(v.bits, PrimitiveSize(p));
  }

  // A member or element that is not a declared primitive.
  void Slot(const Value& v) {
    if (v.kind == Value::Kind::Primitive) {
      Byte(RecordType::MemberPrimitiveTyped);
      Byte(static_cast<uint8_t>(v.primitive));
      Primitive(v, v.primitive);
      return;
    }
    // A reference to an id that the graph lacks is written as null.
    const Object* target = v.isRef() ? g_.Find(v.ref) : nullptr;
    if (!target) {
      Byte(RecordType::ObjectNull);
      return;
    }
    // The first use of a string takes this branch, as insert then reports a new id; later uses
    // fall through to a reference.
    if (target->kind == Object::Kind::String && writtenStrings_.insert(target->id).second) {
      Byte(RecordType::BinaryObjectString);
      I32(target->id);
      Text(target->text);
      return;
    }
    Byte(RecordType::MemberReference);
    I32(target->id);
    // The reference may go out before its target's record; queued_ keeps a shared or cyclic target
    // from being written twice.
    if (target->kind != Object::Kind::String && queued_.insert(target->id).second) queue_.push_back(target->id);
  }

  void Nulls(int32_t n) {
    if (n <= 0) return;
    if (n == 1) {
      Byte(RecordType::ObjectNull);
    } else if (n < 256) {
      Byte(RecordType::ObjectNullMultiple256);
      Byte(static_cast<uint8_t>(n));
    } else {
      Byte(RecordType::ObjectNullMultiple);
      I32(n);
    }
  }

  void ArrayRecord(const Object& o) {
    const MemberType& e = o.element;
    if (e.binary == BinaryType::Primitive) {
      Byte(RecordType::ArraySinglePrimitive);
      I32(o.id);
      I32(o.length);
      Byte(static_cast<uint8_t>(e.primitive));
      if (PrimitiveSize(e.primitive)) out_.insert(out_.end(), o.raw.begin(), o.raw.end());
      else for (int32_t i = 0; i < o.length; ++i) Primitive(o.At(i), e.primitive);
      return;
    }
    if (e.binary == BinaryType::String || e.binary == BinaryType::Object) {
      Byte(e.binary == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
      I32(o.id);
      I32(o.length);
    } else {
      Library(e.libraryId);
      Byte(RecordType::BinaryArray);
      I32(o.id);
      Byte(0);  // single: one dimension, zero-based
      I32(1);   // rank
      I32(o.length);
      Byte(static_cast<uint8_t>(e.binary));
      TypeInfo(e);
    }
    // items must be in ascending index order. For length 10 with items at 2 and 3 this writes 2
    // nulls, the two values, then 10 - 4 = 6 nulls.
    int32_t next = 0;
    for (const auto& [index, value] : o.items) {
      Nulls(index - next);
      Slot(value);
      next = index + 1;
    }
    Nulls(o.length - next);
  }

  // Held by reference, and classes_ is keyed by the address of its metadata: the graph must
  // outlive the Writer and stay unchanged meanwhile.
  const Graph& g_;
  std::vector<uint8_t> out_;
  std::deque<int32_t> queue_;
  std::set<int32_t> queued_;
  std::set<int32_t> writtenStrings_;
  std::set<int32_t> writtenLibraries_;
  std::map<const ClassInfo*, int32_t> classes_;  // class metadata -> its first object
};

}  // namespace

std::vector<uint8_t> Write(const Graph& graph) { return Writer(graph).Run(); }

}  // namespace engine::nrbf
