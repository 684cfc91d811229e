#pragma once

namespace kav {

// Loads and starts the graphics driver on a helper thread while the application starts, so the
// window's render thread finds it ready instead of loading it while the first frame waits. Only
// for Vulkan (QSG_RHI_BACKEND=vulkan), the one graphics API known before the window exists;
// otherwise, or without a Vulkan loader, it does nothing. Call once, before the application object.
void startGraphicsWarmUp();

// Loads the image format plugins on a helper thread: Qt Quick loads every one of them when it
// shows its first image, which would otherwise happen while the first screen is built. Call once
// the application object exists.
void startImageFormatWarmUp();

}  // namespace kav
