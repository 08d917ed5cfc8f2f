// The mouse's left button and the first finger drive the primary pointer
// (held, went down, movement in pixels per frame); other buttons and other
// fingers do not, and losing the focus lets go.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/PrimaryPointer.h"
#include "platform/input/SdlPointerInput.h"
#include "platform/ui/UiScreen.h"

namespace {

// Feeds hand-made SDL events to SdlPointerInput and reads the resulting state from PrimaryPointer,
// with no window involved. The input object is given only the engine; the pointer and the screen
// size are offered to it as engine services. Movement adds up over events until FrameEnd, which
// the tests call themselves, so they decide where a frame ends.
SDL_Event Mouse(Uint32 type, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  return e;
}

SDL_Event Motion(int x, int y, int dx, int dy, bool leftHeld) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  return e;
}

// The position stays at the centre, as these tests look at movement only. dx and dy are fractions
// of the screen, as SDL reports touches.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float dx = 0, float dy = 0) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = e.tfinger.y = 0.5f;
  e.tfinger.dx = dx;
  e.tfinger.dy = dy;
  return e;
}

struct Rig {
  engine::Engine e;
  // Unequal sides show that each axis is scaled by its own size: 0.1 of 1000 and 0.2 of 500 both
  // give 100 pixels.
  engine::UiScreen screen{1000, 500};
  engine::PrimaryPointer primary;
  engine::SdlPointerInput in{e};
  Rig() {
    e.services().Provide<engine::UiScreen>(&screen);
    e.services().Provide<engine::PrimaryPointer>(&primary);
  }
};

TEST(PrimaryPointer, MouseDragIsHeldAndMovesInPixelsPerFrame) {
  Rig r;
  r.in.OnSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
  EXPECT_FALSE(r.primary.held());
  r.in.OnSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN));
  EXPECT_TRUE(r.primary.held());
  EXPECT_TRUE(r.primary.wentDown());
  r.in.OnSdlEvent(Motion(110, 50, 10, -4, true));
  r.in.OnSdlEvent(Motion(115, 50, 5, 0, true));
  // Both moves belong to one frame, so they add up: 10 + 5 across and -4 + 0 down.
  EXPECT_FLOAT_EQ(r.primary.motionX(), 15);
  EXPECT_FLOAT_EQ(r.primary.motionY(), -4);
  // Ending the frame clears the press edge and the movement but keeps the hold.
  r.primary.FrameEnd();
  EXPECT_TRUE(r.primary.held());
  EXPECT_FALSE(r.primary.wentDown());
  EXPECT_FLOAT_EQ(r.primary.motionX(), 0);
  r.in.OnSdlEvent(Mouse(SDL_MOUSEBUTTONUP));
  EXPECT_FALSE(r.primary.held());
  r.in.OnSdlEvent(Motion(120, 50, 5, 0, false));  // hovering: moves, but nothing is held
  EXPECT_FALSE(r.primary.held());
}

TEST(PrimaryPointer, FirstFingerDragsAndFocusLossLetsGo) {
  Rig r;
  r.in.OnSdlEvent(Finger(SDL_FINGERDOWN, 7));
  r.in.OnSdlEvent(Finger(SDL_FINGERDOWN, 8));   // a second thumb
  r.in.OnSdlEvent(Finger(SDL_FINGERMOTION, 8, 0.5f, 0));
  EXPECT_FLOAT_EQ(r.primary.motionX(), 0);
  r.in.OnSdlEvent(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.2f));  // fractions of the screen
  EXPECT_FLOAT_EQ(r.primary.motionX(), 100);
  EXPECT_FLOAT_EQ(r.primary.motionY(), 100);
  // Lifting the second finger must not release the hold, which belongs to finger 7.
  r.in.OnSdlEvent(Finger(SDL_FINGERUP, 8));
  EXPECT_TRUE(r.primary.held());
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  r.in.OnSdlEvent(lost);
  EXPECT_FALSE(r.primary.held());
}

}  // namespace
