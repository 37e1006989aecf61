/*
 * Drives the game core headless from script lines. command() cuts off any '#' comment, takes the
 * first word, looks it up in kCommands and calls that row's handler on the rest of the line.
 * Handlers for player input build an InputEvent and pass it through deliver(), which notes it to
 * any recorder before dispatching it. frames() steps the frame loop. Each call into the game
 * catches ProgramEnd and keeps its status in exitStatus_. run() reads the lines in order, goes on
 * after a refusal, and stops at the first error.
 */
#include "sim.h"

#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

#include "platform/bmp.h"
#include "platform/valuefile.h"
#include "shell/names.h"
#include "shell/shell.h"

namespace velkaron {

Simulator::Simulator(const std::string& dataDir) {
  game_.platform = &platform_;
  game_.dataDir = dataDir;
}

// Form_Load may end the program by throwing ProgramEnd; the status is kept for exitStatus() and
// false tells the caller that start-up did not finish.
bool Simulator::start() {
  try {
    Form_Load(game_);
  } catch (const ProgramEnd& e) {
    exitStatus_ = e.status;
    return false;
  }
  return true;
}

void Simulator::record(replay::Recorder& recorder) {
  recorder_ = &recorder;
  game_.replay = &recorder;
}

void Simulator::frames(long count) {
  // Checks game_.ended before each pass, so "frames 100" on a game that ends during pass 3 runs
  // only those 3 passes; a ProgramEnd also stops the loop at once.
  for (long k = 0; k < count && !game_.ended; ++k) {
    try {
      framePass(game_);
    } catch (const ProgramEnd& e) {
      exitStatus_ = e.status;
      return;
    }
  }
}

void Simulator::deliver(const InputEvent& ev) {
  // Delivered as the window delivers it between two frames: the next frame's step sees it.
  if (recorder_) recorder_->note(ev);
  try {
    dispatchEvent(game_, ev);
  } catch (const ProgramEnd& e) {
    exitStatus_ = e.status;
  }
}

namespace {

using Result = Simulator::Result;

Result error(std::string message) { return {Result::Kind::Error, std::move(message)}; }

bool keyCode(const std::string& name, int& code) {
  // Known names come first; keyByName gives 0 for a name it does not know.
  code = keyByName(name.c_str());
  if (code != 0) return true;
  // Any other key by its code, to show that it is ignored.
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
    code = std::atoi(name.c_str());
    return true;
  }
  return false;
}

// What print reads of the windows, beside the record's variables and Label1..Label5.
const struct {
  const char* name;
  void (*write)(const Game& g, std::ostream& out);
} kWindowProperties[] = {
    {"caption", [](const Game& g, std::ostream& out) { out << g.controls.caption; }},
    {"Command1", [](const Game& g, std::ostream& out) { out << (g.controls.command1Visible ? 1 : 0); }},
    {"Form2.caption", [](const Game& g, std::ostream& out) { out << g.info.caption; }},
    {"Form2.shown", [](const Game& g, std::ostream& out) { out << (g.info.shown ? 1 : 0); }},
    {"ended", [](const Game& g, std::ostream& out) { out << (g.ended ? 1 : 0); }},
    {"paused", [](const Game& g, std::ostream& out) { out << (g.paused ? 1 : 0); }},
};

// onButton stores pointers to these static strings in ev.button, so the event never points into a
// temporary string.
const char* const kButtons[] = {"Command1", "Command2", "Command3", "Command4", "Command5"};

}  // namespace

// name, answers after the end, a player's input, handler
const Simulator::CommandRow Simulator::kCommands[] = {
    {"print", true, true, &Simulator::onPrint},
    {"events", true, true, &Simulator::onEvents},
    {"seed", false, false, &Simulator::onSeed},
    {"down", false, true, &Simulator::onDown},
    {"up", false, true, &Simulator::onUp},
    {"frames", false, true, &Simulator::onFrames},
    {"set", false, false, &Simulator::onSet},
    {"shot", false, true, &Simulator::onShot},
    {"click", false, true, &Simulator::onClick},
    {"button", false, true, &Simulator::onButton},
    {"close", false, true, &Simulator::onClose},
};

Simulator::Result Simulator::command(const std::string& rawLine, std::ostream& out) {
  std::istringstream in(rawLine.substr(0, rawLine.find('#')));
  std::string cmd;
  if (!(in >> cmd)) return {};  // blank line or comment
  const CommandRow* row = nullptr;
  for (const CommandRow& r : kCommands)
    if (cmd == r.name) row = &r;
  // The end check comes before the unknown-command check, so a misspelt command after the end is
  // only Refused and the script goes on.
  if (game_.ended && !(row && row->afterEnd)) return {Result::Kind::Refused, "the game has ended; refused: " + cmd};
  if (!row) return error("unknown command: " + cmd);
  // set and seed change state no player input can reach, so a recorder could not reproduce them;
  // they fail while recording.
  if (!row->playerInput && recorder_) return error(cmd + " cannot be recorded: it is no player's input");
  return (this->*row->run)(in, out);
}

bool Simulator::command(const std::string& line, std::ostream& out, std::string& error) {
  Result r = command(line, out);
  error = std::move(r.message);
  // On success the message is empty, so `error` is cleared.
  return r.done();
}

Simulator::Result Simulator::onPrint(std::istream& args, std::ostream& out) {
  std::string name;
  bool any = false;
  while (args >> name) {
    any = true;
    // "Label3" has size 6 and ends in '3', so it prints label[3]; "Label0" and "Label6" fall
    // through to the variable lookup.
    if (name.size() == 6 && name.compare(0, 5, "Label") == 0 && name[5] >= '1' && name[5] <= '5') {
      out << name << "=" << game_.controls.label[name[5] - '0'] << "\n";
      continue;
    }
    bool window = false;
    for (const auto& p : kWindowProperties) {
      if (name != p.name) continue;
      out << name << "=";
      p.write(game_, out);
      out << "\n";
      window = true;
    }
    if (window) continue;
    VarRef r;
    std::string why;
    // Names earlier on the line have already been printed when a later one fails.
    if (!findVariable(game_, name, r, why)) return error(why);
    out << name << "=";
    // Whichever of the three pointers findVariable set decides the format; integers print as
    // int32_t.
    if (r.number) out << formatNumber(*r.number);
    else if (r.integer) out << static_cast<int32_t>(*r.integer);
    else out << *r.text;
    out << "\n";
  }
  return any ? Result{} : error("print needs a name");
}

Simulator::Result Simulator::onEvents(std::istream&, std::ostream& out) {
  // Clearing the list means each "events" prints only what arrived since the previous one.
  for (const auto& e : platform_.events) out << e << "\n";
  platform_.events.clear();
  return {};
}

Simulator::Result Simulator::onSeed(std::istream& args, std::ostream&) {
  unsigned long long v;
  if (!(args >> v)) return error("seed needs a number");
  game_.random.seed(v);
  return {};
}

Simulator::Result Simulator::onDown(std::istream& args, std::ostream&) { return onKey(args, true); }
Simulator::Result Simulator::onUp(std::istream& args, std::ostream&) { return onKey(args, false); }

Simulator::Result Simulator::onKey(std::istream& args, bool down) {
  std::string key;
  int code = 0;
  // With no key word the message ends with an empty name.
  if (!(args >> key)) return error("unknown key: ");
  InputEvent ev;
  if (key == "p") {  // the pause key: a press toggles the pause, the release does nothing
    ev.kind = InputEvent::Kind::Pause;
    if (down) deliver(ev);
    return {};
  }
  if (!keyCode(key, code)) return error("unknown key: " + key);
  ev.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  ev.key = code;
  // Key events go to window 1, the game window.
  ev.window = 1;
  deliver(ev);
  return {};
}

Simulator::Result Simulator::onFrames(std::istream& args, std::ostream&) {
  long count = 0;
  // A negative count fails, and 0 does nothing.
  if (!(args >> count) || count < 0) return error("frames needs a count");
  frames(count);
  return {};
}

Simulator::Result Simulator::onSet(std::istream& args, std::ostream&) {
  std::string name, value, why;
  if (!(args >> name >> value)) return error("set needs a name and a value");
  VarRef r;
  if (!findVariable(game_, name, r, why)) return error(why);
  if (r.text) {
    *r.text = value;
    return {};
  }
  double v = 0;
  if (!parseNumber(value, v)) return error("not a number: " + value);
  if (r.number) *r.number = v;
  else *r.integer = v;
  return {};
}

Simulator::Result Simulator::onShot(std::istream& args, std::ostream&) {
  std::string file;
  if (!(args >> file)) return error("shot needs a file");
  // Renders what the game window would show now into a bitmap file.
  if (!saveBmp(composeWindow(windowView(game_)), file)) return error("cannot write " + file);
  return {};
}

Simulator::Result Simulator::onClick(std::istream& args, std::ostream&) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::MouseDown;
  // Clicks go to window 2, the info window.
  ev.window = 2;
  if (!(args >> ev.x >> ev.y)) return error("click needs x and y");
  deliver(ev);
  return {};
}

Simulator::Result Simulator::onButton(std::istream& args, std::ostream&) {
  // "Command1" (the game window's info button), "Form1.Command1", "Form2.Command1".."Form2.Command5".
  std::string name;
  if (!(args >> name)) return error("button needs a name");
  InputEvent ev;
  ev.kind = InputEvent::Kind::Button;
  ev.window = 1;
  std::string control = name;
  if (name.compare(0, 6, "Form2.") == 0) {
    ev.window = 2;
    control = name.substr(6);
  } else if (name.compare(0, 6, "Form1.") == 0) {
    control = name.substr(6);
  }
  ev.button = nullptr;
  for (const char* b : kButtons)
    if (control == b) ev.button = b;
  // Window 1 only has Command1, so "Form1.Command2" fails, while "Form2.Command5" is accepted.
  if (!ev.button || (ev.window == 1 && control != "Command1")) return error("unknown button: " + name);
  deliver(ev);
  return {};
}

Simulator::Result Simulator::onClose(std::istream& args, std::ostream&) {
  // "close" or "close Form1": the game window; "close Form2": the info window.
  std::string which;
  // With no word, `which` stays empty and the game window is closed.
  args >> which;
  InputEvent ev;
  ev.kind = which == "Form2" ? InputEvent::Kind::CloseInfo : InputEvent::Kind::CloseGame;
  ev.window = which == "Form2" ? 2 : 1;
  deliver(ev);
  return {};
}

int Simulator::run(std::istream& script, std::ostream& out, std::ostream& err, bool startUp) {
  stoppedAtError_ = false;
  // A playback has already run start-up on this game, so it is skipped there.
  if (startUp) start();
  std::string line;
  int lineNo = 0;
  int status = 0;
  while (std::getline(script, line)) {
    ++lineNo;
    // Drops the '\r' of CRLF line endings so that the last word still matches.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const Result r = command(line, out);
    if (r.done()) continue;
    err << "velkaron-sim: line " << lineNo << ": " << r.message << "\n";
    // A refusal makes the exit status 2 but the remaining lines still run.
    if (r.kind == Result::Kind::Refused) {
      status = 2;
      continue;  // the script goes on
    }
    // main checks this flag and does not write a recording for a run that stopped at an error.
    stoppedAtError_ = true;
    return 2;
  }
  out.flush();
  return status;
}

}  // namespace velkaron
