#pragma once

// What the program needs of the desktop before Qt starts.

// True when a display is known: on Linux, Qt's platform is chosen explicitly, or an X11 or
// Wayland session is named in the environment; on Windows always.
bool DisplayAvailable();

// One clear sentence on standard error instead of Qt's abort.
void ReportMissingDisplay(const char* programName);

// Maps the designed window fonts to installed fonts of the same metrics.
void InstallFontSubstitutes();
