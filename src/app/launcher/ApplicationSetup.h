#pragma once

// What the program sets up once its application object exists and before any window shows:
// the error box's caption, the fatal reports, the window fonts and the number texts.
void SetUpApplication();
