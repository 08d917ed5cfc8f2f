/*
 * Builds binary streams record by record with Bytes, runs them through Read and inspects the
 * resulting Graph or the error text. Good streams are also passed through Write and read again;
 * malformed ones must give no graph and a message that names the fault. Stream puts a header
 * naming root object 1 and a declaration of library 2 before a body, so other objects in that body
 * need ids from 3 up unless a clash is the point. The strict UTF-8 check is tested on its own at
 * the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "platform/serial/Utf8.h"
#include "tests/support/NrbfBytes.h"

namespace {

using namespace engine::nrbf;
using testing_nrbf::Bytes;

// A class "T.Box" (library 2) with an int, a string and an object member.
Bytes BoxHead(int32_t id) {
  Bytes s;
  // The numbers 0, 1, 2 are the member types primitive, string and object. The 8 then says that
  // the primitive n is an Int32, and the last 2 is the library. The head stops there, so the
  // caller must append the three member values next, in this order.
  s.classHead(false, id, "T.Box", {"n", "s", "o"}, {0, 1, 2}).u8(8).i32(2);
  return s;
}

Bytes Stream(const Bytes& body) {
  Bytes s;
  s.header(1).library(2, "T, Version=1.0.0.0");
  s.b.insert(s.b.end(), body.b.begin(), body.b.end());
  return s;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.b.insert(a.b.end(), b.b.begin(), b.b.end());
  return a;
}

TEST(Nrbf, ReadsClassesStringsArraysReferencesAndNullRuns) {
  // Root box 1: n = 7, s = "hé", o -> array 3 of objects: [box 4 (inline,
  // sharing box 1's metadata), 300 nulls, the string of box 1, a boxed int].
  Bytes body = BoxHead(1);
  body.i32(7).string(5, "h\xC3\xA9").ref(3);
  // Record 16 is an object array, here with id 3 and length 303 = 1 box + 300 nulls + 1 reference
  // + 1 int.
  body.u8(16).i32(3).i32(303);
  // Object 4 borrows the class description of object 1, so only its values follow: n = -2, then
  // two nulls.
  body.classWithId(4, 1).i32(-2).null().null();
  // The first 8 marks a boxed primitive, the second is its type, Int32.
  body.nulls(300).ref(5).u8(8).u8(8).i32(42);
  body.end();
  ReadResult r = Read(Stream(body).b);
  ASSERT_TRUE(r.graph) << r.error;
  const Graph& g = *r.graph;
  const Object* root = g.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->cls->name, "T.Box");
  EXPECT_EQ(root->Member("n")->int32(), 7);
  EXPECT_EQ(g.Deref(*root->Member("s"), Object::Kind::String)->text, "h\xC3\xA9");
  const Object* array = g.Deref(*root->Member("o"), Object::Kind::Array);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->length, 303);
  EXPECT_EQ(array->items.size(), 3u);  // the nulls take no room
  const Object* inner = g.Deref(array->At(0), Object::Kind::Class);
  ASSERT_NE(inner, nullptr);
  // The same pointer, not just an equal class: both boxes share one description.
  EXPECT_EQ(inner->cls, root->cls);
  EXPECT_EQ(inner->Member("n")->int32(), -2);
  // At takes the declared index: 0 is the box, 1 to 300 the nulls, 301 the reference and 302 the
  // int, so 150 falls inside the run.
  EXPECT_TRUE(array->At(150).isNull());
  EXPECT_EQ(array->At(301).ref, 5);
  EXPECT_EQ(array->At(302).int32(), 42);
  EXPECT_EQ(g.libraries.at(2), "T, Version=1.0.0.0");
}

TEST(Nrbf, WriterOutputReadsBackToTheSameBytes) {
  Bytes body = BoxHead(1);
  body.i32(7).string(5, "x").ref(3);
  body.u8(16).i32(3).i32(600);
  // The elements add up to 600 = 1 + 1 + 1 + 300 + 1 + 296. The reference to 6 points forward to
  // an object that comes later at the top level, and the boxed value is the double 1.0.
  body.ref(6).nulls(1).ref(5).nulls(300).u8(8).u8(6).raw({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}).nulls(296);
  body.classWithId(6, 1).i32(1).null().ref(7);
  body.u8(15).i32(7).i32(3).u8(7).raw({1, 0, 2, 0, 3, 0});  // Int16[] {1, 2, 3}
  body.end();
  ReadResult first = Read(Stream(body).b);
  ASSERT_TRUE(first.graph) << first.error;
  std::vector<uint8_t> written = Write(*first.graph);
  ReadResult second = Read(written);
  ASSERT_TRUE(second.graph) << second.error;
  // Two outputs of Write are compared with each other, not with the stream built by hand, whose
  // exact bytes the writer is not held to here.
  EXPECT_EQ(Write(*second.graph), written);
  const Object* shorts = second.graph->Find(7);
  ASSERT_NE(shorts, nullptr);
  EXPECT_EQ(shorts->raw, (std::vector<uint8_t>{1, 0, 2, 0, 3, 0}));
  // Runs of nulls stay runs: 600 elements in far fewer bytes.
  EXPECT_LT(written.size(), 200u);
}

TEST(Nrbf, AHugeDeclaredNullRunAllocatesNothing) {
  Bytes body;
  // Member type 6 is a string array; it needs no extra type information, so the library id follows
  // directly.
  body.classHead(false, 1, "T.Holder", {"a"}, {6}).i32(2).ref(3);
  // 0x7FFFFFFF is 2147483647, the largest signed 32-bit length; storing that many elements would
  // take gigabytes.
  body.stringArray(3, 0x7FFFFFFF).nulls(0x7FFFFFFF).end();
  ReadResult r = Read(Stream(body).b);
  ASSERT_TRUE(r.graph) << r.error;
  EXPECT_EQ(r.graph->Find(3)->length, 0x7FFFFFFF);
  EXPECT_TRUE(r.graph->Find(3)->items.empty());
}

// The name only labels a failed check; error is a fragment that the reader's message must contain.
struct BadStream {
  const char* name;
  Bytes bytes;
  const char* error;
};

TEST(Nrbf, RefusesMalformedStreamsWithTheirFault) {
  // The head ends where the value of a is due, so the first record that Cat appends fills that
  // member.
  const Bytes holder = Bytes().classHead(false, 1, "T.Holder", {"a"}, {1}).i32(2);  // one string member
  // Some rows rest on arithmetic. A string with id 2 clashes with the library that Stream
  // declared, because both share one set of ids. 0x40000000 is the 1073741824 in the member count
  // message. Length prefixes carry seven bits a byte, lowest first, so FF FF FF FF 0F means
  // 4294967295, above the limit of 2147483647.
  std::vector<BadStream> cases = {
      {"no header", Bytes().library(2, "x").end(), "does not start with a serialization header"},
      {"version 2.0", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end(), "unsupported format version 2.0"},
      {"no message end", Stream(Cat(holder, Bytes().string(3, "a"))), "ends without a message end"},
      {"null run in a member", Stream(Cat(holder, Bytes().nulls(2).end())), "run of nulls outside an array"},
      {"null run past the array", Stream(Bytes().classHead(false, 1, "T.H", {"a"}, {6}).i32(2).ref(3)
                                              .stringArray(3, 2).nulls(3).end()), "does not fit the array"},
      {"primitive in a string slot", Stream(Cat(holder, Bytes().u8(8).u8(8).i32(1).end())), "primitive where the declared type is not object"},
      {"method call", Stream(Bytes().u8(21).i32(0).end()), "cannot stand at the top level"},
      {"reference at the top", Stream(Bytes().ref(1).end()), "cannot stand at the top level"},
      {"duplicate id", Stream(Cat(holder, Bytes().string(1, "a").end())), "id 1 appears twice"},
      {"library id reused", Stream(Cat(holder, Bytes().string(2, "a").end())), "id 2 appears twice"},
      {"object id 0", Stream(Cat(holder, Bytes().string(0, "a").end())), "object id 0"},
      {"dangling reference", Stream(Cat(holder, Bytes().ref(9).end())), "object 9 that does not exist"},
      {"reference of the wrong kind", Stream(Cat(holder, Bytes().ref(1).end())), "wrong kind"},
      {"inline object of the wrong kind", Stream(Cat(holder, Bytes().stringArray(3, 0).end())), "not of the declared type"},
      {"string array holding a class", Stream(Bytes().classHead(false, 1, "T.H", {"a"}, {6}).i32(2).ref(3)
                                                 .stringArray(3, 1).ref(1).end()), "wrong kind"},
      {"primitive array longer than the bytes", Stream(Bytes().classHead(false, 1, "T.H", {"a"}, {2}).i32(2)
                                                          .u8(15).i32(3).i32(0x7FFFFFF0).u8(9).end()), "longer than the bytes left"},
      {"member count beyond the bytes", Stream(Bytes().u8(5).i32(1).str("T.H").i32(0x40000000).end()), "declares 1073741824 members"},
      {"negative member count", Stream(Bytes().u8(5).i32(1).str("T.H").i32(-1).end()), "declares -1 members"},
      {"duplicate member", Stream(Bytes().classHead(false, 1, "T.H", {"a", "a"}, {1, 1}).i32(2).end()), "member a appears twice"},
      {"metadata of nothing", Stream(Bytes().classWithId(1, 5).end()), "class metadata 5 is not an earlier class"},
      {"undeclared library", Bytes().header(1).classHead(false, 1, "T.H", {}, {}).i32(7).end(), "library 7 is never declared"},
      {"bytes after the end", Stream(Cat(holder, Bytes().null().end().u8(0))), "bytes after the message end"},
      {"root is a string", Bytes().header(3).string(3, "a").end(), "root object 3 is not a class"},
      {"rectangular array", Stream(Bytes().u8(7).i32(1).u8(2).i32(2).end()), "unsupported array shape 2 of rank 2"},
      {"negative array length", Stream(Bytes().stringArray(3, -1).end()), "negative array length"},
      {"unknown member type", Stream(Bytes().classHead(false, 1, "T.H", {"a"}, {8}).end()), "unknown member type 8"},
      {"unknown primitive type", Stream(Bytes().classHead(false, 1, "T.H", {"a"}, {0}).u8(4).end()), "unknown primitive type 4"},
      {"overlong UTF-8", Stream(Cat(holder, Bytes().u8(6).i32(3).raw({2, 0xC0, 0xAF}).end())), "not UTF-8"},
      {"surrogate in UTF-8", Stream(Cat(holder, Bytes().u8(6).i32(3).raw({3, 0xED, 0xA0, 0x80}).end())), "not UTF-8"},
      {"length prefix of six groups", Stream(Cat(holder, Bytes().u8(6).i32(3).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0}).end())), "not UTF-8"},
      {"length above 2^31 - 1", Stream(Cat(holder, Bytes().u8(6).i32(3).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).end())), "not UTF-8"},
  };
  for (const BadStream& c : cases) {
    ReadResult r = Read(c.bytes.b);
    EXPECT_FALSE(r.graph) << c.name;
    // Checking the text keeps a row from passing when its stream is refused for some other reason.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(Nrbf, DeepNestingIsRefusedWithoutRecursion) {
  // 100000 object arrays, each the single element of the one before: a
  // recursive reader would run out of stack long before the end.
  Bytes body;
  body.classHead(false, 1, "T.H", {"a"}, {2}).i32(2);
  // Ids start at 3 because the class holds 1 and the library 2.
  for (int i = 0; i < 100000; ++i) body.u8(16).i32(3 + i).i32(1);
  ReadResult r = Read(Stream(body).b);
  EXPECT_FALSE(r.graph);
  EXPECT_NE(r.error.find("nested too deep"), std::string::npos) << r.error;

  Bytes shallow;
  shallow.classHead(false, 1, "T.H", {"a"}, {2}).i32(2);
  // This many arrays inside the class object must still be accepted. The null fills the innermost
  // slot, so the stream is complete and depth is the only thing in question.
  for (int i = 0; i < kMaxNesting - 1; ++i) shallow.u8(16).i32(3 + i).i32(1);
  shallow.null().end();
  ReadResult ok = Read(Stream(shallow).b);
  EXPECT_TRUE(ok.graph) << ok.error;
}

TEST(Nrbf, EveryTruncationOfAValidStreamIsRefused) {
  Bytes body = BoxHead(1);
  body.i32(7).string(5, "h\xC3\xA9").ref(3).u8(16).i32(3).i32(4).classWithId(4, 1).i32(1).null().null().nulls(2).ref(5).end();
  std::vector<uint8_t> whole = Stream(body).b;
  ASSERT_TRUE(Read(whole).graph);
  // The cuts run from empty input to the stream without its last byte, so a lost end mark alone
  // must also be refused.
  for (size_t n = 0; n < whole.size(); ++n) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
    EXPECT_FALSE(Read(cut).graph) << "cut at " << n;
  }
}

TEST(Utf8, StrictChecks) {
  struct Case { std::string text; bool ok; };
  // F4 8F BF BF is U+10FFFF, the last code point, and F4 90 80 80 is one past it. C0 AF and E0 80
  // AF are overlong forms of a slash, ED A0 80 is the surrogate U+D800, 80 is a continuation byte
  // without a start, and C3 is a start without its continuation.
  std::vector<Case> cases = {
      {"plain", true}, {"\xC3\xA9", true}, {"\xE2\x82\xAC", true}, {"\xF0\x9F\x9A\x95", true}, {"\xF4\x8F\xBF\xBF", true},
      {"\xC0\xAF", false}, {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
      {"\x80", false}, {"\xC3", false}, {"\xF8\x88\x80\x80\x80", false}, {"a\xC3(", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::IsStrictUtf8(c.text), c.ok) << c.text;
}

}  // namespace
