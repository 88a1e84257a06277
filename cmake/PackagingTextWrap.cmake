# Text wrapped for the packages' files, whose lines the vendor's names lengthen. The text is
# never cut into a CMake list, whose separators a name's own ';', '[', ']' or '\' would move.

include_guard(GLOBAL)

# The words of a one-line text (separated by blanks), as many to a line as fit in the width
# (bytes, so that a line of any characters fits), each line starting with the prefix; lines
# joined by newlines. A word longer than a line stands on a line of its own.
function(belmoth_fill_words text width prefix result)
  set(lines "")
  set(current "")
  while(text MATCHES "^ *([^ ]+)(.*)$")
    set(word "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    string(LENGTH "${prefix}${current} ${word}" candidate_length)
    if(current STREQUAL "")
      set(current "${word}")
    elseif(candidate_length GREATER width)
      string(APPEND lines "${prefix}${current}\n")
      set(current "${word}")
    else()
      string(APPEND current " ${word}")
    endif()
  endwhile()
  string(APPEND lines "${prefix}${current}")
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

# The text with each of its lines that is longer than the width (bytes) and starts with the
# prefix and then a word filled anew, its words under that prefix; other lines (indented ones
# among them) stay as they are.
function(belmoth_wrap_long_lines text width prefix result)
  string(LENGTH "${prefix}" prefix_length)
  set(wrapped "")
  set(separator "")
  while(1)
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
      set(line "${text}")
    else()
      string(SUBSTRING "${text}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${text}" ${end} -1 text)
    endif()
    string(LENGTH "${line}" length)
    if(length GREATER width)
      string(SUBSTRING "${line}" 0 ${prefix_length} start)
      string(SUBSTRING "${line}" ${prefix_length} 1 first)
    endif()
    if(length GREATER width AND start STREQUAL prefix AND NOT first STREQUAL " ")
      string(SUBSTRING "${line}" ${prefix_length} -1 words)
      belmoth_fill_words("${words}" ${width} "${prefix}" line)
    endif()
    string(APPEND wrapped "${separator}${line}")
    set(separator "\n")
    if(end EQUAL -1)
      break()
    endif()
  endwhile()
  set(${result} "${wrapped}" PARENT_SCOPE)
endfunction()

# A package's description is its summary, then a paragraph. The control file indents the
# paragraph's lines by a blank and a terminal shows 80 columns, so a paragraph with a line longer
# than the width is filled anew. (The vendor file keeps the summaries within 80 columns and every
# word of a name within a line.)
function(belmoth_wrap_description variable width)
  string(FIND "${${variable}}" "\n" end)
  string(SUBSTRING "${${variable}}" 0 ${end} summary)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${${variable}}" ${end} -1 paragraph)
  belmoth_wrap_long_lines("${paragraph}" ${width} "" wrapped)
  if(NOT wrapped STREQUAL paragraph)
    string(REPLACE "\n" " " paragraph "${paragraph}")
    belmoth_fill_words("${paragraph}" ${width} "" paragraph)
  endif()
  set(${variable} "${summary}\n${paragraph}" PARENT_SCOPE)
endfunction()
