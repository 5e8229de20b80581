// Ending the program by SIGINT or SIGTERM.
#pragma once

// The embedded engine catches SIGINT and SIGTERM to shut itself down and then
// lets the process run on without it, so a terminal's Ctrl+C or the session
// ending would leave a window with a dead connection. After this call those
// signals quit the event loop instead, and the program ends the ordinary way
// (windows close, the connection detaches). Call it once the engine is
// loaded, with an application object in place; later calls do nothing.
void QuitOnTerminationSignals();
