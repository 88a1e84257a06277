#pragma once

// The operating system's request to end the program ends it the way closing it does: every
// running event loop, those of modal windows included, ends, the code after them runs and the
// program's normal end removes what it made. On Linux the request is SIGTERM, SIGINT or SIGHUP;
// on Windows the end of the session (a logoff or a shutdown). Needs the application object;
// later calls change nothing.
void EndEventLoopsOnTerminationSignals();
