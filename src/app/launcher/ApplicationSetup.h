#pragma once

// What the program sets up once its application object exists and before any window shows:
// the error box's caption, the fatal reports, the end on a termination signal, the window fonts,
// the number texts and, in the German edition, Qt's own texts in German.
void SetUpApplication();
