#include "graphics_warm_up.h"

#include <QImageReader>
#include <QThreadPool>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#if __has_include(<vulkan/vulkan.h>)
#define VK_NO_PROTOTYPES
#include <vulkan/vulkan.h>
#define KAV_HAVE_VULKAN_HEADERS 1
#endif

namespace kav {
namespace {

#ifdef KAV_HAVE_VULKAN_HEADERS
// The loader is opened with the system's own call, not QLibrary: this runs before the application
// object exists, and the first QObject a process makes decides which thread Qt takes as its main
// thread. A QObject made here gave a window that ignored all input.
PFN_vkGetInstanceProcAddr openVulkanLoader() {
#if defined(_WIN32)
  HMODULE loader = LoadLibraryW(L"vulkan-1.dll");
  return loader ? reinterpret_cast<PFN_vkGetInstanceProcAddr>(GetProcAddress(loader, "vkGetInstanceProcAddr")) : nullptr;
#else
#if defined(__APPLE__)
  void* loader = dlopen("libvulkan.1.dylib", RTLD_NOW | RTLD_LOCAL);
#else
  void* loader = dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL);
#endif
  return loader ? reinterpret_cast<PFN_vkGetInstanceProcAddr>(dlsym(loader, "vkGetInstanceProcAddr")) : nullptr;
#endif
}

bool vulkanRequested() {
  const char* backend = std::getenv("QSG_RHI_BACKEND");
  return backend && std::strcmp(backend, "vulkan") == 0;
}

// Creates an instance (which loads every driver) and a device on the first adapter (which starts
// the driver itself), then lets the device go. The instance is kept for the process's life: the
// loader would unload the drivers with it.
void warmUpVulkan() {
  // Never closed: the kept instance lives in it.
  const auto getProc = openVulkanLoader();
  if (!getProc) return;
  auto createInstance = reinterpret_cast<PFN_vkCreateInstance>(getProc(nullptr, "vkCreateInstance"));
  if (!createInstance) return;
  VkApplicationInfo application{};
  application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
  application.apiVersion = VK_API_VERSION_1_0;
  VkInstanceCreateInfo instanceInfo{};
  instanceInfo.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
  instanceInfo.pApplicationInfo = &application;
  VkInstance instance = VK_NULL_HANDLE;
  if (createInstance(&instanceInfo, nullptr, &instance) != VK_SUCCESS) return;

  auto enumerate = reinterpret_cast<PFN_vkEnumeratePhysicalDevices>(getProc(instance, "vkEnumeratePhysicalDevices"));
  auto createDevice = reinterpret_cast<PFN_vkCreateDevice>(getProc(instance, "vkCreateDevice"));
  auto getDeviceProc = reinterpret_cast<PFN_vkGetDeviceProcAddr>(getProc(instance, "vkGetDeviceProcAddr"));
  if (!enumerate || !createDevice || !getDeviceProc) return;
  uint32_t count = 0;
  if (enumerate(instance, &count, nullptr) != VK_SUCCESS || count == 0) return;
  std::vector<VkPhysicalDevice> adapters(count);
  if (enumerate(instance, &count, adapters.data()) < VK_SUCCESS || count == 0) return;

  const float priority = 1.0f;
  VkDeviceQueueCreateInfo queueInfo{};
  queueInfo.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
  queueInfo.queueFamilyIndex = 0;
  queueInfo.queueCount = 1;
  queueInfo.pQueuePriorities = &priority;
  VkDeviceCreateInfo deviceInfo{};
  deviceInfo.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
  deviceInfo.queueCreateInfoCount = 1;
  deviceInfo.pQueueCreateInfos = &queueInfo;
  VkDevice device = VK_NULL_HANDLE;
  if (createDevice(adapters.front(), &deviceInfo, nullptr, &device) != VK_SUCCESS) return;
  if (auto destroyDevice = reinterpret_cast<PFN_vkDestroyDevice>(getDeviceProc(device, "vkDestroyDevice")))
    destroyDevice(device, nullptr);
}
#endif

}  // namespace

void startGraphicsWarmUp() {
#ifdef KAV_HAVE_VULKAN_HEADERS
  if (!vulkanRequested()) return;
  // Joined when the process ends, so a quick exit never unloads a driver under it.
  static struct Joined {
    std::thread thread;
    ~Joined() {
      if (thread.joinable()) thread.join();
    }
  } warmUp;
  if (!warmUp.thread.joinable()) warmUp.thread = std::thread(warmUpVulkan);
#endif
}

void startImageFormatWarmUp() {
  // The global pool waits for it when the application ends.
  QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
}

}  // namespace kav
