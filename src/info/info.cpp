#include "info/info.h"

namespace velkaron {

void showInfoWindow(Game& g) { (void)g; }  // PENDING
void infoEvent(Game& g, const InputEvent& ev) { (void)g; (void)ev; }  // PENDING

}  // namespace velkaron
