#pragma once

#include <string_view>

// The most pixels that the segment headers at the start of JBIG2 data (as a PDF embeds it:
// segment after segment, no file header) make a decoder allocate at once: the page's size
// from its page information segment and every region's size, as far as the headers can be
// walked in the data given; 0 when none is found. A PDF image's own width and height need not
// match what its JBIG2 data declares, and the decoder believes the data.
long long Jbig2MostPixels(std::string_view data);
