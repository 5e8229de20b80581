// The program's start: creates the main window (Mainform), the data module
// (DM) and the column manager (DisplayOptions), in that order, and runs the
// event loop until the main window closes. Needs a QApplication.
#pragma once

#include "Datamodule.h"

// Returns the event loop's result, or 1 without running it when the data
// module could not connect. A later failed reconnection closes the main
// window, which ends the loop.
int RunVIRevovir(const TDMSetup &setup = TDMSetup());
