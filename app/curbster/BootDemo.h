#pragma once
// The headless demo: plays the boot flow the way a first-time player does
// (waits for the consent popup's accept button, presses it) and reports the
// scene it reached, then goes through the main menu to the first level and
// parks it by its autopilot.

#include <iosfwd>

namespace curbster {

class GameApp;

int RunBootDemo(GameApp& app, std::ostream& out);
int RunParkingDemo(GameApp& app, std::ostream& out);

}  // namespace curbster
