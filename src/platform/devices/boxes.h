// Message boxes.
#pragma once
#include <string>

namespace velkaron {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal message box; returns when it is dismissed.
  virtual void show(const std::string& caption, const std::string& text) = 0;
};

}  // namespace velkaron
