#pragma once

// Creates the coupon editor frmDodajKupon over the main window frmMain; called
// once at start, right after the main window has been built.
void CreateDodajKupon();
