/*
 * Keeps the music state in the shared world: open checks the MIDI file and records whether a track
 * is open, and play sounds only an opened track. Calls return 0 on success and 1 on failure, with
 * the reason in `error`.
 */
#include "platform/headless/headless_music.h"

#include "platform/mediacheck.h"

namespace velkaron {

int HeadlessMusic::open(const std::string& hostPath, std::string& error) {
  // Opening always stops the sounding track first, even when it fails.
  w_.musicPlaying = false;
  if (!w_.soundDevice) {  // effects and music share one sound device
    error = "no sound device";
    w_.musicOpened = false;
    return 1;
  }
  w_.musicOpened = checkMidiFile(hostPath, error);
  return w_.musicOpened ? 0 : 1;
}

int HeadlessMusic::play(std::string& error) {
  if (!w_.musicOpened) {
    error = "no track open";
    return 1;
  }
  w_.musicPlaying = true;
  return 0;
}

void HeadlessMusic::stop() { w_.musicPlaying = false; }

bool HeadlessMusic::isPlaying() { return w_.musicPlaying; }

void HeadlessMusic::close() {
  w_.musicOpened = false;
  w_.musicPlaying = false;
}

}  // namespace velkaron
