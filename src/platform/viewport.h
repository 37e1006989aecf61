// Where the game's fixed client area (600 x 510, the info window's 600 x 520) lands in a window
// of any size: scaled to fit with its aspect kept and black borders around it, sharp (whole
// multiples, or crisp in between) or smoothly filling the window. Presses are mapped back to
// client coordinates, so the game never knows the scale.
#pragma once

namespace velkaron {

struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;  // the client's rectangle in the window's pixels
  double scale = 1;                // window pixels per client pixel
  // Sharp scaling between whole multiples: the client is drawn enlarged `enlarge` times (each
  // pixel a square of whole pixels), then stepped down smoothly to `scale`, so every pixel stays
  // crisp and none blurs into its neighbour. 1: drawn at `scale` directly.
  int enlarge = 1;

  // A rectangle of the client, in window pixels: edges are mapped one by one, so neighbours
  // meet without gaps at every scale.
  void map(int cx, int cy, int cw, int ch, int& ox, int& oy, int& ow, int& oh) const;
  // A point of the window (in pixels) in client coordinates; false outside the client.
  bool toClient(double px, double py, int& cx, int& cy) const;
  bool operator==(const Viewport& o) const {
    return x == o.x && y == o.y && w == o.w && h == o.h && scale == o.scale && enlarge == o.enlarge;
  }
};

// The client of clientW x clientH in an output of outW x outH pixels, centred. Sharp: the largest
// whole multiple that fits when it fills at least 90% of the output's limiting side, else the
// largest size that fits, drawn crisp (`enlarge`); an output smaller than the client gets the
// smooth fit below 1. Smooth: the largest size that fits.
Viewport fitClient(int outW, int outH, int clientW, int clientH, bool smooth);

// The scale of a new window for a client of clientW x clientH: `wanted`, made smaller until the
// window fits the usable part of the screen (usableW x usableH; 0 when unknown), never below 1.
int fittingScale(int wanted, int usableW, int usableH, int clientW, int clientH);

// A press at window coordinates (points, as the window system gives them) in client
// coordinates: `pixelsPerPoint` is the window's pixel density (2 on a high-DPI display that
// counts in points, else 1).
bool pressToClient(const Viewport& v, double pixelsPerPoint, int wx, int wy, int& cx, int& cy);

}  // namespace velkaron
