// The frame of the game: one step of the current screen (none while paused), then the window's
// events. A driver calls it every 20 ms (shell/run.h); it never waits by itself.
#include "frontend/frontend.h"
#include "info/info.h"
#include "play/play.h"
#include "shell/hooks.h"
#include "shell/preload.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace velkaron {

namespace {

// The mode tests after play's.
void stepsAfterPlay(Game& g) {
  if (g.mode == Mode::Continue) continue_(g);
  if (g.mode == Mode::NameEntry) kakikomi(g);
  if (g.mode == Mode::EndingScroll) gameend(g);
  if (g.mode == Mode::Options) opt(g);
}

// The end of every frame of the game: the window's events, then the pictures' threads.
void endFrame(Game& g) {
  doEvents(g);
  if (g.laterSheets) sheetsAfterFrame(g);  // right after the first frame shown, their thread starts
  prepareAhead(g);  // the thread decodes while this frame waits for its end
}

// A pass of the all-clear hold: nothing moves or is drawn; the frame's tick is noted and the
// window's events are delivered.
uint32_t holdPass(Game& g) {
  const uint32_t start = g.platform->timer->ticks();
  g.fstart = start;
  g.held.passesLeft -= 1;
  doEvents(g);
  return start;
}

}  // namespace

void runModeSteps(Game& g) {
  // Each test sees the value `mode` has at that moment, so a switch to a later mode runs that
  // mode's step in the same pass.
  if (g.mode == Mode::Title) title(g);
  if (g.mode == Mode::Play) main(g);
  if (g.held.halted()) return;  // the all-clear hold: the steps go on after it
  stepsAfterPlay(g);
}

void runModeStepsAfterHold(Game& g) {
  mainAfterHold(g);
  if (!g.held.halted()) stepsAfterPlay(g);
}

void dispatchEvent(Game& g, const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::KeyDown:
      if (ev.window == 1) Form_KeyDown(g, ev.key);
      break;
    case InputEvent::Kind::KeyUp:
      if (ev.window == 1) Form_Keyup(g, ev.key);
      break;
    case InputEvent::Kind::Button:
      if (ev.window == 1) {
        if (std::string(ev.button) == "Command1" && g.controls.command1Visible) Command1_Click(g);
      } else {
        infoEvent(g, ev);
      }
      break;
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::CloseInfo:
      infoEvent(g, ev);
      break;
    case InputEvent::Kind::CloseGame:
      Form_Unload(g);
      break;
    case InputEvent::Kind::Pause:
      togglePause(g);
      break;
    case InputEvent::Kind::FocusLost:
      focusLost(g);
      break;
    case InputEvent::Kind::None:
      break;
  }
}

void doEvents(Game& g) {
  if (g.replay) g.replay->beginEvents(g);
  InputEvent ev;
  while (g.replay ? g.replay->nextEvent(g, ev) : g.platform->window->pollEvent(ev)) dispatchEvent(g, ev);
  presentWindows(g);
}

WindowView windowView(const Game& g) {
  WindowView v;
  v.field = &g.Picture1;
  v.lifeBar = &g.Picture21;
  v.caption = g.controls.caption;
  for (int k = 1; k <= 5; ++k) v.label[k] = g.controls.label[k];
  v.command1Visible = g.controls.command1Visible;
  v.command1Text = "お読みください";
  v.paused = g.paused;
  return v;
}

void presentWindows(Game& g) {
  WindowView v = windowView(g);
  v.fieldAsShown = g.fieldAsShown;
  g.fieldAsShown = false;
  g.platform->present(v);
  g.platform->info->present(infoView(g));
}

void waitFrame(Platform& p, uint32_t start) {
  // Unsigned arithmetic: the difference is right across the wrap of the 32-bit counter.
  for (;;) {
    const uint32_t elapsed = p.timer->ticks() - start;
    if (elapsed >= 20) return;
    const uint32_t left = 20 - elapsed;
    p.timer->sleep(left > 1 ? left - 1 : 0);  // sleep most of the rest, then poll
  }
}

uint32_t stepFrame(Game& g) {
  HeldFrame& held = g.held;
  if (held.passesLeft > 0) {  // a pass of the hold after its first: nothing drawn since the last
    g.fieldAsShown = true;
    return holdPass(g);
  }
  if (held.halted()) {
    // The hold is over: the step it halted goes on from where it stopped, with the keys as the
    // hold's events left them, and its frame ends; its 20 ms have long passed.
    runModeStepsAfterHold(g);
    if (held.passesLeft > 0) return holdPass(g);
    endFrame(g);
    return held.start;
  }
  const uint32_t start = g.platform->timer->ticks();
  // Paused: no mode step, and the frame's tick is not noted either, so the record stays as it
  // was; the window's events are still delivered and the window shown.
  g.fieldAsShown = g.paused;
  if (!g.paused) {
    g.fstart = start;
    if (g.laterSheets && mayDrawSheets(g)) awaitSheets(g);
    runModeSteps(g);
    if (held.passesLeft > 0) {  // the all-clear hold begins at once
      held.start = start;
      return holdPass(g);
    }
  }
  endFrame(g);
  return start;
}

bool frameHalted(const Game& g) { return g.held.passesLeft > 0 || g.held.halted(); }

void framePass(Game& g) {
  do {
    waitFrame(*g.platform, stepFrame(g));
  } while (frameHalted(g));
}

void Form_KeyDown(Game& g, int key) {
  switch (key) {
    case kSpace: g.fire = 1; break;
    case kLeft: g.keyx = -1; break;
    case kUp: g.keyy = -1; break;
    case kRight: g.keyx = 1; break;
    case kDown: g.keyy = 1; break;
    default: break;  // every other key is ignored
  }
}

void Form_Keyup(Game& g, int key) {
  switch (key) {
    case kSpace: g.fire = 0; break;
    case kLeft:
    case kRight: g.keyx = 0; break;
    case kUp:
    case kDown: g.keyy = 0; break;
    default: break;
  }
}

void Form_Unload(Game& g) {
  smusic(g);
  if (g.bgmok == 0) {
    g.platform->log("music close");
    g.platform->music->close();
  }
  kiroku(g);
  endProgram(g);
}

void Command1_Click(Game& g) {
  showInfoWindow(g);
  g.controls.command1TabStop = false;
}

}  // namespace velkaron
