#include "platform/viewport.h"

#include <algorithm>
#include <cmath>

namespace velkaron {

Viewport fitClient(int outW, int outH, int clientW, int clientH, bool smooth) {
  Viewport v;
  if (outW <= 0 || outH <= 0 || clientW <= 0 || clientH <= 0) return v;
  const double fit = std::min(static_cast<double>(outW) / clientW, static_cast<double>(outH) / clientH);
  const double whole = std::floor(fit);
  v.scale = fit;
  if (!smooth && fit >= 1) {
    // A whole multiple that leaves more than a tenth of the limiting side empty gives way to the
    // crisp fit (a hair of tolerance: 0.9 of a size is not always 0.9 in binary).
    if (whole >= fit * 0.9 - 1e-9) v.scale = whole;
    else v.enlarge = static_cast<int>(std::ceil(fit));
  }
  v.w = std::min(outW, static_cast<int>(std::lround(clientW * v.scale)));
  v.h = std::min(outH, static_cast<int>(std::lround(clientH * v.scale)));
  v.x = (outW - v.w) / 2;
  v.y = (outH - v.h) / 2;
  return v;
}

void Viewport::map(int cx, int cy, int cw, int ch, int& ox, int& oy, int& ow, int& oh) const {
  const long x0 = std::lround(cx * scale), x1 = std::lround((cx + cw) * scale);
  const long y0 = std::lround(cy * scale), y1 = std::lround((cy + ch) * scale);
  ox = x + static_cast<int>(x0);
  oy = y + static_cast<int>(y0);
  ow = static_cast<int>(x1 - x0);
  oh = static_cast<int>(y1 - y0);
}

bool Viewport::toClient(double px, double py, int& cx, int& cy) const {
  if (scale <= 0 || px < x || py < y || px >= x + w || py >= y + h) return false;
  const int clientW = static_cast<int>(std::lround(w / scale)), clientH = static_cast<int>(std::lround(h / scale));
  cx = std::min(clientW - 1, static_cast<int>(std::floor((px - x) / scale)));
  cy = std::min(clientH - 1, static_cast<int>(std::floor((py - y) / scale)));
  return true;
}

bool pressToClient(const Viewport& v, double pixelsPerPoint, int wx, int wy, int& cx, int& cy) {
  // The middle of the point the press is on.
  return v.toClient((wx + 0.5) * pixelsPerPoint, (wy + 0.5) * pixelsPerPoint, cx, cy);
}

int fittingScale(int wanted, int usableW, int usableH, int clientW, int clientH) {
  int scale = wanted;
  if (usableW > 0 && usableH > 0) scale = std::min(scale, std::min(usableW / clientW, usableH / clientH));
  return std::max(scale, 1);
}

}  // namespace velkaron
