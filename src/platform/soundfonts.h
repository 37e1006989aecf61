// The places of a General MIDI soundfont on a Linux system, in the order they are tried: the
// game's live synthesiser takes the first that exists, and the media generator renders the
// tracks with that same soundfont, so a rendering sounds as the live track does.
#pragma once

namespace velkaron {

inline constexpr const char* kLinuxSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",       "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/default-GM.sf2",     "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3", "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

}  // namespace velkaron
