#pragma once
// CURB_ASSERT(cond, message) guards the engine's own invariants: states its
// code must never reach, whatever a scene or a script does. A failure goes
// to the assert handler. The default handler writes
//   FILE:LINE: engine invariant broken: COND (MESSAGE)
// to standard error and aborts in debug builds (so tests and the sanitizer
// runs stop at the fault), and only writes the line in release builds (a
// player's game plays on). The condition is evaluated in every build, once.
// Bad input from files or scripts is never asserted: it is reported and
// handled where it is read.

namespace engine {

struct AssertFailure {
  const char* condition;  // the expression as written
  const char* message;
  const char* file;
  int line;
};

using AssertHandler = void (*)(const AssertFailure&);

// Installs a handler (null restores the default) and returns the one it
// replaces. Set at start-up or in a test, not while frames run on threads.
AssertHandler SetAssertHandler(AssertHandler handler);

// Calls the handler; the macro's slow path.
void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#define CURB_ASSERT(cond, message) \
  do { \
    if (!(cond)) [[unlikely]] \
      ::engine::AssertFailed(#cond, message, __FILE__, __LINE__); \
  } while (false)
