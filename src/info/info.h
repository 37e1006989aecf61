// The info window: read-me, other works and the home-page link.
#pragma once
#include "shell/game.h"

namespace velkaron {

// Shows the info window without making it modal (loads it first when it is not loaded).
void showInfoWindow(Game& g);
// Delivers an event of the info window: a button click ("Command1".."Command5"), a mouse press at
// a position of its client area (on a visible button it clicks the button, on the page it is a
// press on the page), or its closing.
void infoEvent(Game& g, const InputEvent& ev);

// The client area of the info window as the player sees it: the page when it is open, the
// visible buttons with their captions, kInfoWidth x kInfoHeight (platform/view.h).
Surface composeInfoWindow(const Game& g);
// What the info window shows, for the platform: composed from the record when asked.
InfoView infoView(const Game& g);

// The info window's own procedures (Form2), by the names of its controls.
namespace form2 {
void Form_Load(Game& g);
void Command1_Click(Game& g);  // "説明書": the read-me page
void command2_click(Game& g);  // "その他の作品": the other works
void command3_click(Game& g);  // "Ｋｅｌｐａのページ": the link page
void command4_click(Game& g);  // "戻る": back to the button menu
void command5_click(Game& g);  // "EXIT": unload the window
void Picture1_MouseDown(Game& g, int x, int y);
void comkieru(Game& g);  // hides the menu buttons, shows "戻る"
void comderu(Game& g);   // the opposite
}  // namespace form2

}  // namespace velkaron
