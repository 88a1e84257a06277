# The packages' copyright file, packaging/copyright.in with the vendor's names. The names change
# the length of the licence's lines, so every line of a licence text is wrapped anew at the
# width the file is written in.
#
# Writes ${belmoth_staging_dir}/copyright, and only when its text changes.

include(${CMAKE_CURRENT_LIST_DIR}/PackagingFileWrite.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PackagingTextWrap.cmake)
set(belmoth_copyright_width 77)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${belmoth_packaging_dir}/copyright.in)
file(READ ${belmoth_packaging_dir}/copyright.in belmoth_copyright_template)
string(CONFIGURE "${belmoth_copyright_template}" belmoth_copyright_text @ONLY)

# A licence text's lines start with a blank; each that is too long is filled with as many words
# as fit.
belmoth_wrap_long_lines("${belmoth_copyright_text}" ${belmoth_copyright_width} " " belmoth_copyright_text)
belmoth_write_when_changed(${belmoth_staging_dir}/copyright "${belmoth_copyright_text}")
