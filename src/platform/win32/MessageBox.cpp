#include "platform/win32/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/TextCodec.h"
#include "platform/win32/WindowInternal.h"

namespace {

// Only the X11 and Wayland drivers reach a desktop; SDL's offscreen and dummy drivers do not,
// and SDL would otherwise open its own X11 box beside them.
bool DesktopCanShowBox() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
  if (driver && driver[0]) return std::strstr(driver, "x11") || std::strstr(driver, "wayland");
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT) {
  std::string text = Win32_AnsiToUtf8(lpText);
  std::string caption = Win32_AnsiToUtf8(lpCaption ? lpCaption : "Error");
  if (DesktopCanShowBox() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), Win32_GetSdlWindow(hWnd)) == 0)
    return IDOK;
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  return IDOK;
}
