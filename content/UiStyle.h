#pragma once
// The game's UI colours, shared by every scene builder.

#include "platform/ui/Color.h"

namespace content::style {

inline constexpr engine::Color kBackdrop{0.08f, 0.10f, 0.14f, 1};
inline constexpr engine::Color kDim{0, 0, 0, 0.7f};
inline constexpr engine::Color kPanel{0.95f, 0.95f, 0.97f, 1};
inline constexpr engine::Color kAccent{1.0f, 0.75f, 0.10f, 1};  // curb yellow
inline constexpr engine::Color kInk{0.10f, 0.10f, 0.12f, 1};
inline constexpr engine::Color kBarTrack{0.25f, 0.27f, 0.32f, 1};
inline constexpr engine::Color kControl{0.62f, 0.66f, 0.74f, 0.85f};  // sliders the thumb holds

}  // namespace content::style
