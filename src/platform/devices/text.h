// Text on a surface (the info window's pages).
#pragma once
#include <string>

namespace velkaron {

class Surface;

class TextDevice {
 public:
  virtual ~TextDevice() = default;
  // Draws in palette colour `color`.
  virtual void draw(Surface& dst, int x, int y, const std::string& utf8, double points, int color) = 0;
  // The size in pixels of a text, and the height of one printed line, in the given size. Without
  // fonts: an estimate of 96 dots per inch, half an em for every character.
  virtual void size(const std::string& utf8, double points, int& w, int& h) {
    int chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    h = height(points);
    w = chars * h / 2;
  }
  virtual int height(double points) { return static_cast<int>(points * 4 / 3 + 0.5); }
};

}  // namespace velkaron
