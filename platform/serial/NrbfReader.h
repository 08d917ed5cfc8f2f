#pragma once
// Reads one MS-NRBF stream into an object graph, treating the bytes as
// hostile: the serialisation header comes first; each record type is taken
// only where it may stand (null runs only inside arrays, a primitive only in
// an object-typed slot, a method call nowhere); nesting is followed with an
// explicit stack, never by recursion; no count or length from the input is
// used to allocate before the bytes left could hold it; object and library
// ids are unique; every reference resolves to an object of the kind its slot
// declares; strings are strict UTF-8; class names are compared as text and
// never resolved to code. Memory grows with the bytes read, not with the
// lengths declared (a reference array stores only its non-null elements).
//
// Supported: the records a binary formatter writes for plain classes,
// strings and one-dimensional arrays. Refused with an error: remoting
// messages (method call and return), classes without member types, and
// multi-dimensional or offset arrays.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/serial/NrbfGraph.h"

namespace engine::nrbf {

struct ReadResult {
  std::optional<Graph> graph;
  std::string error;  // set when graph is not: what was wrong, at which byte
  size_t offset = 0;  // byte where the fault was found
};

inline constexpr int kMaxNesting = 256;  // inline objects inside objects

ReadResult Read(std::span<const uint8_t> bytes);

}  // namespace engine::nrbf
