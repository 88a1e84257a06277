# Writes a packaged file only when its text changes, so that an unchanged file keeps its time
# and is not compressed or packed anew.
include_guard(GLOBAL)

function(belmoth_write_when_changed path text)
  set(written "")
  if(EXISTS ${path})
    file(READ ${path} written)
  endif()
  if(NOT written STREQUAL text)
    file(WRITE ${path} "${text}")
  endif()
endfunction()
