#pragma once

#include "TPrintPreviewForm.h"

#include <string>

// The preview tests' fixture letter.
inline std::string Fixture(const std::string& name)
{
    return std::string(BELMOTH_TEST_DATA_DIR) + "/rtf/" + name;
}

// The preview of the fixture letter, shown in one language.
inline void ShowFixtureLetter(TPrintPreviewForm& form, bool german)
{
    if (german)
        form.SetGermanCaptions();
    form.LoadLetter(Fixture("wordpad-style.rtf"));
    form.show();
}
