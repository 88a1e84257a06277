#pragma once

// SIGTERM, SIGINT and SIGHUP end the program the way closing it does: every running event loop,
// those of modal windows included, ends, the code after them runs and the program's normal end
// removes what it made. Needs the application object; later calls change nothing.
void EndEventLoopsOnTerminationSignals();
