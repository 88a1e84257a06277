# The packages' texts wrapped anew where the vendor's names make their lines too long:
#   cmake -DSCRIPT=<PackagingTextWrap.cmake> -P PackagingTextWrapTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${SCRIPT}")

# Every line of the text has at most the width in bytes, and the text holds the words in order.
function(expect_wrapped text original width description)
  set(rest "${text}")
  while(NOT rest STREQUAL "")
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      set(line "${rest}")
      set(rest "")
    else()
      string(SUBSTRING "${rest}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${rest}" ${end} -1 rest)
    endif()
    string(LENGTH "${line}" length)
    if(length GREATER width)
      message(SEND_ERROR "${description}: a line of ${length} bytes:\n${text}")
    endif()
  endwhile()
  string(REGEX REPLACE "[ \n]+" " " words "${text}")
  string(REGEX REPLACE "[ \n]+" " " original_words "${original}")
  if(NOT words STREQUAL original_words)
    message(SEND_ERROR "${description}: the words changed:\n${text}")
  endif()
endfunction()

# The shipped description's lines fit, and it stays exactly as written.
set(shipped "Order wizard for Belmoth (English edition)
Walks a customer through buying licences for Belmoth by
Quorvane Software GmbH: online by card, online with payment by wire
transfer, by phone through a reseller, or by postal mail with a printed
order letter. Start it from the applications menu or as belmoth-order.")
set(description "${shipped}")
belmoth_wrap_description(description 79)
if(NOT description STREQUAL shipped)
  message(SEND_ERROR "the shipped description changed:\n${description}")
endif()

# A long company name, with the characters that would cut a CMake list, fills the paragraph
# anew; the summary stays its first line.
set(company "Müller & Söhne [Europe]; Vertriebsgesellschaft für Software mit beschränkter Haftung \\ Graz")
set(original "Order wizard for Belmoth (German edition)
Walks a customer through buying licences for Belmoth by
${company}: online by card, online with payment by wire
transfer, by phone through a reseller, or by postal mail with a printed
order letter. Start it from the applications menu or as belmoth-order.")
set(description "${original}")
belmoth_wrap_description(description 79)
expect_wrapped("${description}" "${original}" 79 "a long company name")
string(FIND "${description}" "Order wizard for Belmoth (German edition)\nWalks a customer" start)
if(NOT start EQUAL 0)
  message(SEND_ERROR "the summary is not the first line alone:\n${description}")
endif()

# A licence text's lines: a long one is filled under its blank; a paragraph mark, an indented
# line and a line that fits stay as they are.
set(kept " .\n   indented ${company} ${company}\n")
set(long " ${company} ${company}")
belmoth_wrap_long_lines("${kept}${long}\nshort" 77 " " wrapped)
string(LENGTH "${kept}" kept_length)
string(SUBSTRING "${wrapped}" 0 ${kept_length} start)
string(FIND "${wrapped}" "\nshort" end)
if(NOT start STREQUAL kept OR end EQUAL -1)
  message(SEND_ERROR "lines that fit or are indented changed:\n${wrapped}")
else()
  math(EXPR filled_length "${end} - ${kept_length}")
  string(SUBSTRING "${wrapped}" ${kept_length} ${filled_length} filled)
  expect_wrapped("${filled}" "${long}" 77 "a long licence line")
  if(filled MATCHES "(^|\n)[^ ]")
    message(SEND_ERROR "a filled licence line lost its blank:\n${filled}")
  endif()
endif()
