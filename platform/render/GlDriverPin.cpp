#include "platform/render/GlDriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
namespace {

bool IsGlDriver(std::string_view path) {
  for (std::string_view part : {"_mesa.so", "/dri/", "libgallium", "libLLVM", "libglapi"})
    if (path.find(part) != std::string_view::npos) return true;
  return false;
}

int PinOne(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && IsGlDriver(info->dlpi_name)) {
    // NOLOAD: only objects already mapped; NODELETE: dlclose leaves them.
    // The handle is deliberately kept: the object must outlive every user.
    void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    (void)handle;
  }
  return 0;
}

}  // namespace

void PinGlDriversForLeakCheck() { dl_iterate_phdr(PinOne, nullptr); }
#else
void PinGlDriversForLeakCheck() {}
#endif

}  // namespace engine
