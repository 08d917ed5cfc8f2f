/*
 * Routes each failed assertion to one replaceable, process-wide handler, by default one that
 * prints the failure to standard error.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

void DefaultHandler(const AssertFailure& f) {
  std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", f.file, f.line, f.condition, f.message);
  std::fflush(stderr);
#ifndef NDEBUG
  std::abort();
#endif
}

// A function-local static is set up on first use, so an assertion that fails during another file's
// static initialisation still finds a handler.
AssertHandler& CurrentHandler() {
  static AssertHandler handler = &DefaultHandler;
  return handler;
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler previous = CurrentHandler();
  CurrentHandler() = handler ? handler : &DefaultHandler;
  return previous;
}

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  CurrentHandler()({condition, message, file, line});
}

}  // namespace engine
