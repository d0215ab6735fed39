#pragma once

class QIcon;

// Registers the skin pictures (":/skin/...") of the static resources library.
void InitSkinResources();

// The program's icon at every size it is drawn in (":/icon/...").
QIcon ProgramIcon();
