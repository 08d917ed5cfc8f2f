#pragma once
// The settings file's object graph: a VOK_Data as the .NET binary formatter
// records it. Each record class is named in the SDK's namespace ("VOK.")
// from the SDK's library; lists are the runtime's generic list objects
// (`_items`, `_size`, `_version`) holding their item arrays.
//
// Reading takes a graph from the hardened reader and accepts only the
// classes above, by name, with every member present and of its kind; it
// also accepts what the formatter really writes: shared string instances,
// item arrays longer than the list (the spare capacity null), one empty
// array shared by several lists, and null members (read as empty).

#include <optional>
#include <string>

#include "platform/serial/NrbfGraph.h"
#include "sdk/vok/VOK_Data.h"

namespace vok {

inline constexpr const char* kRecordNamespace = "VOK.";
inline constexpr const char* kRecordLibrary = "VOK_SDK, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The runtime library that a list of strings names as its element's home.
inline constexpr const char* kRuntimeLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

engine::nrbf::Graph SettingsGraph(const VOK_Data& data);

// None, with `why` set, when the graph is not a whole VOK_Data.
std::optional<VOK_Data> SettingsFromGraph(const engine::nrbf::Graph& graph, std::string& why);

}  // namespace vok
