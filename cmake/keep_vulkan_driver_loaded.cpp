// Sanitizer builds only. The software Vulkan driver keeps a table it builds once for the whole
// process and never frees; the Vulkan loader unloads the driver when the application ends, so
// LeakSanitizer would report that table from an unknown module that no suppression can name.
// Opened here first and never unloaded, the driver stays mapped until the leak check.
#include <dlfcn.h>

namespace {

const bool vulkanDriverKept = dlopen("libvulkan_lvp.so", RTLD_LAZY | RTLD_NODELETE) != nullptr;

}  // namespace
