// Start-up, the frame loop, the key handlers and the end of the program.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "shell/game.h"

namespace velkaron {

// Start-up up to the title screen (everything before the frame loop). Ends the program through
// ProgramEnd when a common picture or the score file cannot be used.
void Form_Load(Game& g);
// One frame as a driver runs it (shell/run.h), never waiting: a frame of the game (note the
// tick, run the mode steps, deliver events), or a pass of the all-clear hold (note the tick,
// deliver events), or, after its last pass, the rest of the frame the hold halted. Returns the
// tick the next frame is due 20 ms after.
uint32_t stepFrame(Game& g);
// Whether a frame of the game is halted by the all-clear hold (passes still to come, or the
// rest of its step).
bool frameHalted(const Game& g);
// One whole frame of the loop as the desktop runs it, each part followed by its wait: the
// frame's step, and when it begins the all-clear hold, its 100 passes and the rest of the step
// (tests and the simulator).
void framePass(Game& g);
// The six mode tests in the order 0..5, each on the value `mode` has at that moment; they stop
// where the all-clear hold halts the step, and runModeStepsAfterHold goes on from there.
void runModeSteps(Game& g);
void runModeStepsAfterHold(Game& g);
// Delivers pending window events to their handlers and shows the window.
void doEvents(Game& g);
// Hands one window event to its handler (key, button, page press, closing of a window).
void dispatchEvent(Game& g, const InputEvent& ev);
// What the windows show of the record (views into it, good until it next changes), and showing
// both windows from them.
WindowView windowView(const Game& g);
void presentWindows(Game& g);
// Waits until 20 ms have passed since `start`, sleeping, correct across the wrap of the counter.
void waitFrame(Platform& p, uint32_t start);
// Start-up and the frame loop on the desktop's driver until the program ends; returns the exit
// status.
int runGame(Game& g);

// The pause, in one place: while paused the frame loop delivers events and shows the window but
// runs no mode step, so nothing of the record changes; music holds and effects stop. Every start
// and end of a pause goes through setPaused.
void setPaused(Game& g, bool paused);
void togglePause(Game& g);
// The game window lost the focus: pauses a game in play or on the continue screen.
void focusLost(Game& g);

void Form_KeyDown(Game& g, int key);  // a key goes down: sets fire, keyx or keyy
void Form_Keyup(Game& g, int key);  // a key goes up: clears fire, keyx or keyy
void Form_Unload(Game& g);  // the window closes: music stops, the ranking is saved, the end
void Command1_Click(Game& g);  // the info button: opens the info window

// Loads a picture of the game ("cara\jibun.bmp") into a surface; a missing or unreadable picture
// shows an error message and ends the program.
void loadPicture(Game& g, Surface& dst, const std::string& path);
// A picture just loaded into one of the game's surfaces, held as that surface is used: a mask,
// which only the blits read, stays one byte a pixel where it is gray (all the game's masks are);
// any other is held as 32-bit pixels from now on, so that no frame makes them when it draws into
// it or from it.
void holdLoadedPicture(const Game& g, Surface& dst);
// Checks the header of a picture of the game without decoding its pixels: a missing or
// unreadable file, or an unusable header, shows the message of loadPicture and ends the program.
void checkPicture(Game& g, const std::string& path);
// The message of a picture of the game that cannot be loaded, `why` the loader's reason.
std::string pictureMessage(const Game& g, const std::string& path, const std::string& why);

// The common sheets left to decode after the first frame (shell/sheets.cpp). Start-up hands over
// the sheets whose headers it has checked; after every frame shown the frame loop calls
// sheetsAfterFrame (the first starts their thread, a later one takes them in once it is done);
// before the steps of a frame that may draw from them it calls awaitSheets. A sheet whose pixels
// fail to decode shows the message of loadPicture and ends the program.
void decodeSheetsLater(Game& g, const std::vector<std::pair<Surface*, std::string>>& sheets);
void sheetsAfterFrame(Game& g);
void awaitSheets(Game& g);
// Whether the steps of this frame may draw from a common sheet.
bool mayDrawSheets(const Game& g);
// Shows an error message box and ends the program.
[[noreturn]] void fatalError(Game& g, const std::string& text);
// Ends the program at once.
[[noreturn]] void endProgram(Game& g, int status = 0);

// Window caption and labels.
void setCaption(Game& g, const std::string& text);
void setLabel(Game& g, int k, const std::string& text);
void setLabelNumber(Game& g, int k, double value);

}  // namespace velkaron
