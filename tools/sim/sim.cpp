#include "sim.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/bmp.h"
#include "platform/valuefile.h"
#include "shell/names.h"
#include "shell/shell.h"

namespace velkaron {

Simulator::Simulator(const std::string& dataDir) {
  game_.platform = &platform_;
  game_.dataDir = dataDir;
}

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

static bool keyCode(const std::string& name, int& code) {
  static const struct { const char* name; int code; } keys[] = {
      {"space", kSpace}, {"left", kLeft}, {"up", kUp}, {"right", kRight}, {"down", kDown}};
  for (const auto& k : keys) {
    if (name == k.name) {
      code = k.code;
      return true;
    }
  }
  // Any other key by its code, to show that it is ignored.
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
    code = std::atoi(name.c_str());
    return true;
  }
  return false;
}

bool Simulator::refuseAfterEnd(const std::string& cmd, std::string& error) const {
  if (!game_.ended) return false;
  error = "the game has ended; refused: " + cmd;
  return true;
}

static const char* const kButtons[] = {"Command1", "Command2", "Command3", "Command4", "Command5"};

bool Simulator::command(const std::string& rawLine, std::ostream& out, std::string& error) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  std::istringstream in(line);
  std::string cmd;
  if (!(in >> cmd)) return true;  // blank line or comment

  if (cmd == "print") {
    std::string name;
    bool any = false;
    while (in >> name) {
      any = true;
      const Controls& c = game_.controls;
      if (name == "caption") { out << "caption=" << c.caption << "\n"; continue; }
      if (name.size() == 6 && name.compare(0, 5, "Label") == 0 && name[5] >= '1' && name[5] <= '5') {
        out << name << "=" << c.label[name[5] - '0'] << "\n";
        continue;
      }
      if (name == "Command1") { out << "Command1=" << (c.command1Visible ? 1 : 0) << "\n"; continue; }
      if (name == "Form2.caption") { out << "Form2.caption=" << game_.info.caption << "\n"; continue; }
      if (name == "Form2.shown") { out << "Form2.shown=" << (game_.info.shown ? 1 : 0) << "\n"; continue; }
      if (name == "ended") { out << "ended=" << (game_.ended ? 1 : 0) << "\n"; continue; }
      if (name == "paused") { out << "paused=" << (game_.paused ? 1 : 0) << "\n"; continue; }
      VarRef r;
      if (!findVariable(game_, name, r, error)) return false;
      out << name << "=";
      if (r.number) out << formatNumber(*r.number);
      else if (r.integer) out << static_cast<int32_t>(*r.integer);
      else out << *r.text;
      out << "\n";
    }
    if (!any) { error = "print needs a name"; return false; }
    return true;
  }
  if (cmd == "events") {
    for (const auto& e : platform_.events) out << e << "\n";
    platform_.events.clear();
    return true;
  }
  if (refuseAfterEnd(cmd, error)) return false;

  if ((cmd == "seed" || cmd == "set") && recorder_) {
    error = cmd + " cannot be recorded: it is no player's input";
    return false;
  }
  if (cmd == "seed") {
    unsigned long long v;
    if (!(in >> v)) { error = "seed needs a number"; return false; }
    game_.random.seed(v);
    return true;
  }
  if (cmd == "down" || cmd == "up") {
    std::string key;
    int code = 0;
    if (!(in >> key)) { error = "unknown key: "; return false; }
    if (key == "p") {  // the pause key: a press toggles the pause, the release does nothing
      if (cmd == "down") {
        InputEvent ev;
        ev.kind = InputEvent::Kind::Pause;
        deliver(ev);
      }
      return true;
    }
    if (!keyCode(key, code)) { error = "unknown key: " + key; return false; }
    InputEvent ev;
    ev.kind = cmd == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    ev.key = code;
    ev.window = 1;
    deliver(ev);
    return true;
  }
  if (cmd == "frames") {
    long count = 0;
    if (!(in >> count) || count < 0) { error = "frames needs a count"; return false; }
    frames(count);
    return true;
  }
  if (cmd == "set") {
    std::string name, value;
    if (!(in >> name >> value)) { error = "set needs a name and a value"; return false; }
    VarRef r;
    if (!findVariable(game_, name, r, error)) return false;
    if (r.text) { *r.text = value; return true; }
    double v = 0;
    if (!parseNumber(value, v)) { error = "not a number: " + value; return false; }
    if (r.number) *r.number = v;
    else *r.integer = v;
    return true;
  }
  if (cmd == "shot") {
    std::string file;
    if (!(in >> file)) { error = "shot needs a file"; return false; }
    if (!saveBmp(composeWindow(windowView(game_)), file)) { error = "cannot write " + file; return false; }
    return true;
  }
  if (cmd == "click") {
    InputEvent ev;
    ev.kind = InputEvent::Kind::MouseDown;
    ev.window = 2;
    if (!(in >> ev.x >> ev.y)) { error = "click needs x and y"; return false; }
    deliver(ev);
    return true;
  }
  if (cmd == "button") {
    std::string name;
    if (!(in >> name)) { error = "button needs a name"; return false; }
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
    for (const char* b : kButtons) if (control == b) ev.button = b;
    if (!ev.button || (ev.window == 1 && control != "Command1")) { error = "unknown button: " + name; return false; }
    deliver(ev);
    return true;
  }
  if (cmd == "close") {
    std::string which;
    in >> which;
    InputEvent ev;
    ev.kind = which == "Form2" ? InputEvent::Kind::CloseInfo : InputEvent::Kind::CloseGame;
    ev.window = which == "Form2" ? 2 : 1;
    deliver(ev);
    return true;
  }
  error = "unknown command: " + cmd;
  return false;
}

int Simulator::run(std::istream& script, std::ostream& out, std::ostream& err, bool startUp) {
  stoppedAtError_ = false;
  if (startUp) start();
  std::string line;
  int lineNo = 0;
  int status = 0;
  while (std::getline(script, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string error;
    if (!command(line, out, error)) {
      err << "velkaron-sim: line " << lineNo << ": " << error << "\n";
      if (game_.ended && error.rfind("the game has ended", 0) == 0) {
        status = 2;
        continue;  // refused, the script goes on
      }
      stoppedAtError_ = true;
      return 2;
    }
  }
  out.flush();
  return status;
}

}  // namespace velkaron
