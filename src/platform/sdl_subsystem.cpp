/*
 * Starts SDL subsystems, first waiting out any audio shutdown still running aside, and refuses
 * video when SDL fell back to its offscreen driver unasked: the subsystem is stopped again and
 * SDL's error names the DISPLAY and WAYLAND_DISPLAY settings for the caller to read.
 */
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl_handles.h"

namespace {

// The offscreen driver, as SDL picks it when every driver that shows a window failed.
bool OffScreenUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") != 0) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A hint naming offscreen anywhere, as in a list of drivers, counts as asked.
  return !asked || !std::strstr(asked, "offscreen");
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(name) + " is \"" + value + "\""
                         : std::string(name) + " is not set";
}

}  // namespace

bool StartSdlSubsystem(uint32_t flags) {
  FinishAudioShutdown();
  if (SDL_InitSubSystem(flags) != 0) return false;
  if (!(flags & SDL_INIT_VIDEO) || !OffScreenUnasked()) return true;
  SDL_QuitSubSystem(flags);
  const std::string why = "no display could be reached to show a window on (" +
                          EnvironmentValue("DISPLAY") + ", " + EnvironmentValue("WAYLAND_DISPLAY") +
                          ")";
  SDL_SetError("%s", why.c_str());
  return false;
}
