#include "play/play.h"

namespace velkaron {

void gamestart(Game& g) { (void)g; }  // PENDING
void stagesakusei(Game& g) { (void)g; }  // PENDING
void nextstage(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
