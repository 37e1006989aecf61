// What the platform shows of the game, and where. The shell builds a view of the game window and
// one of the info window from the game record every frame and hands them over; the platform
// reads nothing of the record itself. The views point into the record (no copies, nothing
// allocated) and are good until the record next changes.
//
// The game window's client area is laid out in one table, kWindowLayout: the window layer draws
// from it, the headless screenshot composes from it and a press on the info button is told by it.
#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "platform/surface.h"

namespace velkaron {

// The game window's client area (600 x 510) and the info window's (600 x 520), in pixels at
// scale 1.
constexpr int kClientWidth = 600, kClientHeight = 510;
constexpr int kInfoWidth = 600, kInfoHeight = 520;

// The parts of the game window's client area.
enum class Control { Field, LifeBar, Label1, Label2, Label3, Label4, Label5, Command1 };

struct ControlPlace {
  Control control;
  int x, y, w, h;
  bool framed;  // labels: a sunken frame around the box
  bool right;   // labels: the text set against the right edge (else the left)
};

// Everything in the client area, in the order it is drawn over the button-face ground: the play
// field, the life bar, the five labels of the status strip (Label3 "LIFE", Label5 the best
// score's caption, Label4 the best or final score, Label2 "SCORE", Label1 the score) and the
// info button, shown only when the game says so.
constexpr ControlPlace kWindowLayout[] = {
    {Control::Field, 0, 0, 600, 450, false, false},
    {Control::LifeBar, 0, 480, 200, 30, false, false},
    {Control::Label3, 0, 450, 150, 30, false, false},
    {Control::Label5, 200, 450, 150, 30, false, false},
    {Control::Label4, 200, 480, 150, 30, true, true},
    {Control::Label2, 450, 450, 150, 30, false, false},
    {Control::Label1, 450, 480, 150, 30, true, true},
    {Control::Command1, 350, 450, 100, 50, false, false},
};

// The place of one part.
constexpr const ControlPlace& placeOf(Control c) {
  for (const ControlPlace& p : kWindowLayout)
    if (p.control == c) return p;
  return kWindowLayout[0];
}

// Label1..Label5 as 1..5; 0 for the parts that are not labels.
constexpr int labelNumber(Control c) {
  return c >= Control::Label1 && c <= Control::Label5 ? static_cast<int>(c) - static_cast<int>(Control::Label1) + 1
                                                      : 0;
}
// The label of number k (1..5).
constexpr Control labelControl(int k) { return static_cast<Control>(static_cast<int>(Control::Label1) + k - 1); }

// The game window as the game shows it.
struct WindowView {
  const Surface* field = nullptr;    // the play field, 600 x 450 (null or empty: not drawn yet)
  const Surface* lifeBar = nullptr;  // the life bar, 200 x 30
  std::string_view caption;          // the window caption; empty keeps the one shown
  std::array<std::string_view, 6> label{};  // Label1..Label5 (index 1..5)
  bool command1Visible = false;      // the info button
  std::string_view command1Text;     // its caption
  bool paused = false;               // the player's pause (the window marks it)
  // The play field is the picture of the last present (a paused or held frame): a window that
  // keeps what it was given need not take it again.
  bool fieldAsShown = false;
};

// The info window as the game shows it.
struct InfoView {
  bool shown = false;  // on the screen; false closes it
  std::string_view caption;
  int version = 0;     // changes with everything the window shows
  // Composes the client area (kInfoWidth x kInfoHeight); asked for only when `version` changed.
  std::function<Surface()> compose;
};

// The client area of the game window as the player sees it (play field and status strip),
// without the label texts.
Surface composeWindow(const WindowView& v);

}  // namespace velkaron
