#pragma once
// Writes an object graph as an MS-NRBF stream laid out the way the .NET
// binary formatter lays it out, so that any decoder of that format reads it:
// the serialization header, each library just before the first record that
// names it, the root object, then every object it refers to in the order
// first referred to (breadth first); a class's first object carries its
// member names and types, later ones point at it (class-with-id records);
// a string is written where it is first used and referred to afterwards;
// a run of null elements is one record; the message end closes the stream.
//
// The graph must be whole: every reference names one of its objects and
// every class library is in `libraries` (the reader's output always is).

#include <cstdint>
#include <vector>

#include "platform/serial/NrbfGraph.h"

namespace engine::nrbf {

std::vector<uint8_t> Write(const Graph& graph);

}  // namespace engine::nrbf
