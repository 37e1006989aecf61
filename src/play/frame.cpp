#include "play/play.h"

namespace velkaron {

void main(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
