// A game controller made by SDL's virtual joystick, plugged in while a test runs.
#pragma once
#include <SDL.h>

// Holds one attached virtual pad and its open handle; copying is deleted, so two copies cannot
// both detach the same device.
struct VirtualPad {
  int index = -1;
  SDL_Joystick* joy = nullptr;
  VirtualPad() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "VELKARON test pad";
    // On a failed attach the index stays negative and joy stays null, so unplug() does nothing.
    index = SDL_JoystickAttachVirtualEx(&d);
    if (index >= 0) joy = SDL_JoystickOpen(index);
  }
  void unplug() {
    if (!joy) return;
    // The instance id is read before closing, and detaching needs a device index, so the loop
    // finds the index whose id matches.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joy);
    SDL_JoystickClose(joy);
    joy = nullptr;
    for (int k = 0; k < SDL_NumJoysticks(); ++k)
      if (SDL_JoystickGetDeviceInstanceID(k) == id) SDL_JoystickDetachVirtual(k);
  }
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
};
