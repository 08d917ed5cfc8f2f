#pragma once
// How UI values are written in scene files, and the fields the UI controls
// publish.
//
// A layout ("rect" of a scene object) is one of:
//   "stretch"                                   fill the parent
//   {"stretch": [left, top, right, bottom]}     fill it, keeping margins
//   {"pin": [ax, ay], "size": [w, h], "offset": [x, y]}
//                    a fixed size pinned to one point of the parent by the
//                    same point of itself ({1, 0}: top-right); y is down
//   {"centered": [w, h], "offset": [x, y]}      a fixed size about the centre
//   {"anchorMin": [..], "anchorMax": [..], "pivot": [..], "position": [..], "size": [..]}
// in canvas units.

#include "platform/core/FieldTable.h"
#include "platform/ui/RectLayout.h"

namespace engine {

template <>
struct FieldCodec<Vec2> {
  static constexpr const char* kind = "[x, y]";
  static std::string Read(const json::Value& v, Vec2& out, const FieldContext&);
  static json::Value Write(Vec2 v);
};

template <>
struct FieldCodec<RectLayout> {
  static constexpr const char* kind = "layout";
  static std::string Read(const json::Value& v, RectLayout& out, const FieldContext&);
  static json::Value Write(const RectLayout& v);
};

}  // namespace engine
