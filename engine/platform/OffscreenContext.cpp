/*
 * Gets an OpenGL context that needs no window by trying EGL displays in order until one passes
 * each step. Create skips a display that fails and moves on to the next candidate, so the error
 * text ends up with the last reason recorded. The returned object owns its context but not the
 * display, which stays initialised. The context is already current on the calling thread; to use
 * it on another, call Release here first, then MakeCurrent there.
 */
#include "engine/platform/OffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/platform/LeakCheckAtExit.h"

namespace engine {

namespace {

// Matches whole names in a space-separated list. A hit inside a longer name fails the neighbour
// test, and the search resumes one character later. A null list, as from a failed query, holds no
// extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
    if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
  }
  return false;
}

/// Displays worth trying, best first.
std::vector<EGLDisplay> CandidateDisplays() {
  std::vector<EGLDisplay> displays;
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (HasExtension(client, "EGL_EXT_platform_base")) {
    if (HasExtension(client, "EGL_MESA_platform_surfaceless")) {
      displays.push_back(eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
    }
    if (HasExtension(client, "EGL_EXT_platform_device") && HasExtension(client, "EGL_EXT_device_enumeration")) {
      EGLDeviceEXT devices[4];
      EGLint count = 0;
      if (eglQueryDevicesEXT(4, devices, &count) && count > 0) {
        displays.push_back(eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr));
      }
    }
  }
  displays.push_back(eglGetDisplay(EGL_DEFAULT_DISPLAY));
  return displays;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
  error = "no EGL display could be initialised";
  for (EGLDisplay display : CandidateDisplays()) {
    if (display == EGL_NO_DISPLAY) continue;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) continue;
    CheckLeaksBeforeLibrariesUnload();
    // EGL creates OpenGL ES contexts unless told otherwise, so this must come before
    // eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) {
      error = "EGL has no desktop OpenGL";
      continue;
    }
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // With EGL_KHR_no_config_context the context needs no config; otherwise one that can render
    // desktop OpenGL is chosen.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
      const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
      EGLint found = 0;
      if (!eglChooseConfig(display, wanted, &config, 1, &found) || found == 0) {
        error = "EGL offers no OpenGL configuration";
        continue;
      }
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
      error = "EGL cannot create an OpenGL 3.3 core context";
      continue;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
      error = "EGL cannot make a context current without a surface";
      // No OffscreenContext owns the context yet, so it is destroyed by hand.
      eglDestroyContext(display, context);
      continue;
    }
    std::unique_ptr<OffscreenContext> result(new OffscreenContext());
    result->display_ = display;
    result->context_ = context;
    // glGetString needs a current context, so this follows eglMakeCurrent.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    result->rendererName_ = name ? name : "unknown";
    error.clear();
    return result;
  }
  return nullptr;
}

OffscreenContext::~OffscreenContext() {
  // Unbound first, because EGL puts off destroying a context while it is current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglReleaseThread();
}

void OffscreenContext::MakeCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

void OffscreenContext::Release() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglReleaseThread();
}

}  // namespace engine
