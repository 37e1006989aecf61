// A picture drawn crisp at a size between whole multiples of its own: enlarged a whole number of
// times pixel for pixel into a picture kept for it, then stepped down smoothly to the size, so
// every pixel stays a sharp square and none blurs into its neighbour.
#pragma once
#include <SDL.h>

namespace velkaron {

class CrispCopy {
 public:
  CrispCopy() = default;
  ~CrispCopy();
  CrispCopy(const CrispCopy&) = delete;
  CrispCopy& operator=(const CrispCopy&) = delete;
  // Copies all of `tex` (w x h, scaled nearest) into `dst`, enlarged `enlarge` times first; a
  // renderer that cannot draw into a texture gets the plain copy.
  void copy(SDL_Renderer* r, SDL_Texture* tex, int w, int h, int enlarge, const SDL_Rect& dst);
  // Lets the enlarged picture go (before its renderer goes).
  void drop();

 private:
  SDL_Texture* big_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int w_ = 0, h_ = 0;
  bool failed_ = false;
};

}  // namespace velkaron
