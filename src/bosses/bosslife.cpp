#include "bosses/bosses.h"

namespace velkaron {

void bosskakunin(Game& g) { (void)g; }  // PENDING
void bosstojo(Game& g) { (void)g; }  // PENDING
void bossatari(Game& g) { (void)g; }  // PENDING
void bossbakuhatsu(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
