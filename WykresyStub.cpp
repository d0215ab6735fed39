#include "Main.h"
#include "WykresyPage.h"
void TfrmMain::btnWykresyClick() { ShowPage(2); }
