# The vendor's texts as each packaged file's format needs them. The vendor file holds printable
# UTF-8 only, so these are the characters that still mean something to a format.

# XML (the AppStream metadata): markup and entities.
function(belmoth_xml_text variable)
  string(REPLACE "&" "&amp;" text "${${variable}}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${variable}_XML "${text}" PARENT_SCOPE)
endfunction()

# roff (the manual pages): a backslash starts an escape, a double quote ends a quoted argument,
# and a point or an apostrophe at the start of a line makes it a request.
function(belmoth_roff_text variable)
  string(REPLACE "\\" "\\e" text "${${variable}}")
  string(REPLACE "\"" "\\(dq" text "${text}")
  if(text MATCHES "^[.']")
    string(PREPEND text "\\&")
  endif()
  set(${variable}_ROFF "${text}" PARENT_SCOPE)
endfunction()

# A desktop entry's string values: a backslash starts an escape.
function(belmoth_desktop_text variable)
  string(REPLACE "\\" "\\\\" text "${${variable}}")
  set(${variable}_DESKTOP "${text}" PARENT_SCOPE)
endfunction()
