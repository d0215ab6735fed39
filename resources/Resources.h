#pragma once

// Registers the skin pictures (":/skin/...") of the static resources library.
void InitSkinResources();
