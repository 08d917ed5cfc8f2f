#pragma once
// An object graph in the .NET binary serialisation format (MS-NRBF): the
// classes, strings and arrays of one stream, keyed by their object ids. The
// reader builds one from bytes and the writer turns one into bytes; neither
// knows any class. Type names are plain text here: nothing is ever looked up
// or instantiated by name.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::nrbf {

// The values of the format's enumerations, as they stand in the bytes.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0, ClassWithId = 1, SystemClassWithMembers = 2, ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4, ClassWithMembersAndTypes = 5, BinaryObjectString = 6,
  BinaryArray = 7, MemberPrimitiveTyped = 8, MemberReference = 9, ObjectNull = 10, MessageEnd = 11,
  BinaryLibrary = 12, ObjectNullMultiple256 = 13, ObjectNullMultiple = 14, ArraySinglePrimitive = 15,
  ArraySingleObject = 16, ArraySingleString = 17, MethodCall = 21, MethodReturn = 22,
};
enum class PrimitiveType : uint8_t {
  Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
  SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};
enum class BinaryType : uint8_t {
  Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4,
  ObjectArray = 5, StringArray = 6, PrimitiveArray = 7,
};

// Size in bytes of a fixed-size primitive; 0 for Char and Decimal, whose
// encodings vary in length, and for values outside the enumeration.
int PrimitiveSize(PrimitiveType t);
bool IsPrimitiveType(uint8_t value);

// The declared type of a member or of an array's elements.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                            // SystemClass and Class
  int32_t libraryId = 0;                            // Class

  static MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}, 0}; }
  static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, 0}; }
  static MemberType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), 0}; }
  static MemberType Class(std::string name, int32_t library) { return {BinaryType::Class, PrimitiveType::Int32, std::move(name), library}; }
  bool operator==(const MemberType&) const = default;
};

// A member or an array element: null, a primitive held by value, or a
// reference to another object of the graph (strings are objects too).
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::Int32;
  uint64_t bits = 0;  // fixed-size primitives, little-endian value widened
  std::string text;   // Char (its UTF-8 bytes) and Decimal (its text)
  int32_t ref = 0;    // Reference: the object id

  static Value Null() { return {}; }
  static Value Int32(int32_t v) { return {Kind::Primitive, PrimitiveType::Int32, static_cast<uint32_t>(v), {}, 0}; }
  static Value Ref(int32_t id) { return {Kind::Reference, PrimitiveType::Int32, 0, {}, id}; }
  bool isNull() const { return kind == Kind::Null; }
  bool isRef() const { return kind == Kind::Reference; }
  bool isInt32() const { return kind == Kind::Primitive && primitive == PrimitiveType::Int32; }
  int32_t int32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  bool operator==(const Value&) const = default;
};

// A class's metadata: shared by every object of that class in a stream.
struct ClassInfo {
  std::string name;  // namespace-qualified, generic arguments in [[...]]
  int32_t libraryId = 0;  // 0 for a system class (the runtime's own library)
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  bool operator==(const ClassInfo&) const = default;
};

struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  int32_t id = 0;

  // Class
  std::shared_ptr<const ClassInfo> cls;
  std::vector<Value> members;  // in the order of cls->memberNames

  // String
  std::string text;

  // Array (one dimension, zero-based). Reference arrays keep only their
  // non-null elements, by index in ascending order, so a long run of nulls
  // costs nothing; arrays of fixed-size primitives keep their raw bytes.
  MemberType element;
  int32_t length = 0;
  std::vector<std::pair<int32_t, Value>> items;
  std::vector<uint8_t> raw;

  // Element i of a reference array, null where none was stored.
  Value At(int32_t i) const;
  // Member by name of a class object, or null when there is none.
  const Value* Member(const std::string& name) const;
};

struct Graph {
  int32_t rootId = 0;
  std::map<int32_t, std::string> libraries;  // library id -> assembly name
  std::map<int32_t, Object> objects;

  const Object* Find(int32_t id) const;
  const Object* Root() const { return Find(rootId); }
  // The object a value refers to, when it is a reference of that kind.
  const Object* Deref(const Value& v, Object::Kind kind) const;
};

}  // namespace engine::nrbf
