#pragma once
#include <memory>
#include <string>

namespace engine {

/// A desktop OpenGL 3.3 core context with no window and no display, through
/// EGL (Mesa's surfaceless platform, else the first EGL device, else the
/// default display). Draw into framebuffer objects while it is current.
/// The EGL display is shared by the process and stays initialised: several
/// contexts may live at once, and terminating a display leaks inside Mesa.
class OffscreenContext {
 public:
  /// Null, with `error` saying why, when no such context can be made here.
  static std::unique_ptr<OffscreenContext> Create(std::string& error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  /// Makes it current on the calling thread (a context is current on one thread at a time).
  void MakeCurrent();
  /// Leaves the calling thread without a context, and frees what EGL keeps for the thread.
  void Release();
  /// The GL renderer's name ("llvmpipe (LLVM 15...)").
  const std::string& RendererName() const { return rendererName_; }

 private:
  OffscreenContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
  std::string rendererName_;
};

}  // namespace engine
