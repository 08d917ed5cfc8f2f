#pragma once

namespace engine {

// Under AddressSanitizer's leak checker, keeps the GL vendor libraries that
// the context pulled in (glvnd's Mesa vendor, the DRI driver, LLVM) mapped
// until the process ends. Mesa keeps one-time allocations for the life of
// the process and unloads its driver at exit; a leak report from an
// unloaded module cannot be told apart from our own, while a pinned one is
// named and matched by the suppressions the tests run with. Does nothing in
// builds without the sanitizer.
void PinGlDriversForLeakCheck();

}  // namespace engine
