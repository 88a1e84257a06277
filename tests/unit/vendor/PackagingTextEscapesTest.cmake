# The vendor's texts escaped for the packaged files' formats:
#   cmake -DSCRIPT=<PackagingTextEscapes.cmake> -P PackagingTextEscapesTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${SCRIPT}")

# Each case: the format, the text as the vendor file holds it, the text the file must hold.
set(cases
  "ROFF|Müller & Söhne GmbH|Müller & Söhne GmbH"
  "ROFF|Firma \"Sonnenschein\"|Firma \\(dqSonnenschein\\(dq"
  "ROFF|Back\\slash|Back\\eslash"
  "ROFF|.NET Tools|\\&.NET Tools"
  "ROFF|'Quoted' Ltd|\\&'Quoted' Ltd"
  "ROFF|Version 2.0|Version 2.0"
  "DESKTOP|Back\\slash|Back\\\\slash"
  "DESKTOP|Belmoth Pro|Belmoth Pro")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 format)
  list(GET parts 1 VENDOR_TEXT)
  list(GET parts 2 expected)
  string(TOLOWER "${format}" function)
  cmake_language(CALL belmoth_${function}_text VENDOR_TEXT)
  if(NOT VENDOR_TEXT_${format} STREQUAL expected)
    message(SEND_ERROR "${format} of \"${VENDOR_TEXT}\" is \"${VENDOR_TEXT_${format}}\", not \"${expected}\"")
  endif()
endforeach()

# XML's escapes hold semicolons, which a CMake list of cases cannot.
set(VENDOR_TEXT "A&B <C>")
belmoth_xml_text(VENDOR_TEXT)
if(NOT VENDOR_TEXT_XML STREQUAL "A&amp;B &lt;C&gt;")
  message(SEND_ERROR "XML of \"${VENDOR_TEXT}\" is \"${VENDOR_TEXT_XML}\"")
endif()
