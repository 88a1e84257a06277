# The vendor file: the vendor's and the product's values in one UTF-8 text of "key = value"
# lines. Reading it checks every value; each fault is reported as
#   <file>:<line>: <key>: <reason>
# and stops the build, so that no letter, text, code or package says something the vendor did
# not mean.
#
# belmoth_read_vendor_file(<file>) sets, for each key (upper case, prefixed BELMOTH_):
#   BELMOTH_<KEY>        the value as written, in UTF-8 (the packages' files and fields)
#   BELMOTH_<KEY>_1252   for a value that reaches the wizard's texts: its code page 1252 bytes as
#                        the body of a C++ string literal, every byte above 127 an octal escape
#   BELMOTH_<KEY>_CENTS  for a price: the amount in cents
#   BELMOTH_IBAN_COMPACT the IBAN without blanks, in capitals
#
# Also a script, which checks a file:
#   cmake -DBELMOTH_VENDOR_FILE=vendor.conf -P cmake/VendorFile.cmake

include_guard(GLOBAL)

# Each key with the checks its value gets, separated by commas. "1252": it reaches the wizard's
# texts, which are code page 1252. "text": it reaches only UTF-8 files and fields.
set(BELMOTH_VENDOR_KEYS
  vendor_short_name "folder,1252"
  company "1252"
  contact "1252"
  street "1252"
  postal_code_and_town "1252"
  country_german "1252"
  country_english "1252"
  sales_email "email,1252"
  referrer_script "web,1252"
  order_page "web,1252"
  wire_transfer_form_script "web,1252"
  wire_transfer_page "web,1252"
  account_holder "1252"
  bank_name_german "1252"
  bank_name_english "1252"
  iban "iban,1252"
  bic "bic,1252"
  reseller_name "1252"
  reseller_item_number "1252"
  reseller_phone_german "1252"
  reseller_phone_english "1252"
  product_name_german "product_name,1252"
  product_name_english "product_name,1252"
  product_short_name "short_name,1252"
  product_version "version,1252"
  first_licence_euro "price"
  further_licence_euro "price"
  cd_surcharge_euro "price"
  first_licence_dollar "price"
  further_licence_dollar "price"
  cd_surcharge_dollar "price"
  package_maintainer_name "text"
  package_maintainer_email "email"
  homepage "web"
  order_package_summary "text"
  affiliate_package_summary "text"
  menu_entry_id "reverse_domain")

# One character of UTF-8, as the lower-case hexadecimal digits of its bytes: no overlong forms,
# no surrogates, nothing above U+10FFFF.
set(_belmoth_hex "[0-9a-f]")
set(_belmoth_follow "[89ab][0-9a-f]")
set(_belmoth_utf8_character
  "[0-7]${_belmoth_hex}"
  "c[2-9a-f]${_belmoth_follow}|d${_belmoth_hex}${_belmoth_follow}"
  "e0[ab]${_belmoth_hex}${_belmoth_follow}|e[1-9a-c]${_belmoth_follow}${_belmoth_follow}"
  "ed[89]${_belmoth_hex}${_belmoth_follow}|e[ef]${_belmoth_follow}${_belmoth_follow}"
  "f0[9ab]${_belmoth_hex}${_belmoth_follow}${_belmoth_follow}"
  "f[1-3]${_belmoth_follow}${_belmoth_follow}${_belmoth_follow}"
  "f48${_belmoth_hex}${_belmoth_follow}${_belmoth_follow}")
list(JOIN _belmoth_utf8_character "|" _belmoth_utf8_character)
# The same without control characters (C0, DEL and C1).
set(_belmoth_utf8_printable
  "[2-6]${_belmoth_hex}|7[0-9a-e]"
  "c2[ab]${_belmoth_hex}|c[3-9a-f]${_belmoth_follow}|d${_belmoth_hex}${_belmoth_follow}"
  "e0[ab]${_belmoth_hex}${_belmoth_follow}|e[1-9a-c]${_belmoth_follow}${_belmoth_follow}"
  "ed[89]${_belmoth_hex}${_belmoth_follow}|e[ef]${_belmoth_follow}${_belmoth_follow}"
  "f0[9ab]${_belmoth_hex}${_belmoth_follow}${_belmoth_follow}"
  "f[1-3]${_belmoth_follow}${_belmoth_follow}${_belmoth_follow}"
  "f48${_belmoth_hex}${_belmoth_follow}${_belmoth_follow}")
list(JOIN _belmoth_utf8_printable "|" _belmoth_utf8_printable)

# The characters of code page 1252 from 0x80 to 0x9F, as UTF-8 and as their byte.
set(_belmoth_1252_specials
  e282ac 128 e2809a 130 c692 131 e2809e 132 e280a6 133 e280a0 134 e280a1 135 cb86 136 e280b0 137
  c5a0 138 e280b9 139 c592 140 c5bd 142 e28098 145 e28099 146 e2809c 147 e2809d 148 e280a2 149
  e28093 150 e28094 151 cb9c 152 e284a2 153 c5a1 154 e280ba 155 c593 156 c5be 158 c5b8 159)

# The byte of code page 1252 for one UTF-8 character (as hexadecimal digits), or -1.
function(_belmoth_1252_byte character result)
  string(LENGTH "${character}" length)
  if(length EQUAL 2)
    math(EXPR byte "0x${character}")
  elseif(character MATCHES "^c([23])([89ab][0-9a-f])$")
    math(EXPR byte "0x${CMAKE_MATCH_2} + (${CMAKE_MATCH_1} - 2) * 64")
  else()
    list(FIND _belmoth_1252_specials "${character}" index)
    set(byte -1)
    if(index GREATER_EQUAL 0)
      math(EXPR index "${index} + 1")
      list(GET _belmoth_1252_specials ${index} byte)
    endif()
  endif()
  set(${result} ${byte} PARENT_SCOPE)
endfunction()

# The value as the body of a C++ string literal in code page 1252; or the reason why it cannot
# be one. The value is valid UTF-8.
function(_belmoth_literal_1252 value literal_var reason_var)
  string(HEX "${value}" hex)
  set(literal "")
  set(offset 0)
  while(NOT hex STREQUAL "")
    string(REGEX MATCH "^(${_belmoth_utf8_character})" character "${hex}")
    string(LENGTH "${character}" hex_length)
    math(EXPR length "${hex_length} / 2")
    string(SUBSTRING "${hex}" ${hex_length} -1 hex)
    _belmoth_1252_byte("${character}" byte)
    if(byte EQUAL -1)
      string(SUBSTRING "${value}" ${offset} ${length} shown)
      set(${reason_var} "\"${shown}\" is not in code page 1252, which the wizard's texts use" PARENT_SCOPE)
      return()
    elseif(byte GREATER 127)
      math(EXPR high "${byte} / 64")
      math(EXPR middle "${byte} / 8 % 8")
      math(EXPR low "${byte} % 8")
      string(APPEND literal "\\${high}${middle}${low}")
    else()
      string(SUBSTRING "${value}" ${offset} 1 ascii)
      if(ascii STREQUAL "\\" OR ascii STREQUAL "\"")
        string(APPEND literal "\\")
      endif()
      string(APPEND literal "${ascii}")
    endif()
    math(EXPR offset "${offset} + ${length}")
  endwhile()
  set(${literal_var} "${literal}" PARENT_SCOPE)
  set(${reason_var} "" PARENT_SCOPE)
endfunction()

# Why a value is not an IBAN whose check digits hold (ISO 7064 mod 97-10, as the program's own
# IsValidIban()), or nothing. Blanks are ignored and letters may be lower case.
function(_belmoth_iban_fault value reason_var)
  string(REPLACE " " "" iban "${value}")
  string(TOUPPER "${iban}" iban)
  set(${reason_var} "" PARENT_SCOPE)
  if(NOT iban MATCHES "^[A-Z][A-Z][0-9][0-9][A-Z0-9]+$")
    set(${reason_var} "not an IBAN: two letters, two check digits, then letters and digits" PARENT_SCOPE)
    return()
  endif()
  string(LENGTH "${iban}" length)
  if(length LESS 15 OR length GREATER 34)
    set(${reason_var} "not an IBAN: it has ${length} letters and digits, not 15 to 34" PARENT_SCOPE)
    return()
  endif()
  # The number is too long for math(), which counts in 64 bits: the remainder is carried one
  # digit (a letter: two digits, A = 10 ... Z = 35) at a time.
  string(SUBSTRING "${iban}" 4 -1 account)
  string(SUBSTRING "${iban}" 0 4 country_and_check)
  set(letters "ABCDEFGHIJKLMNOPQRSTUVWXYZ")
  set(remainder 0)
  string(LENGTH "${account}${country_and_check}" count)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(SUBSTRING "${account}${country_and_check}" ${index} 1 character)
    string(FIND "${letters}" "${character}" letter)
    if(letter EQUAL -1)
      math(EXPR remainder "(${remainder} * 10 + ${character}) % 97")
    else()
      math(EXPR remainder "(${remainder} * 100 + ${letter} + 10) % 97")
    endif()
  endforeach()
  if(NOT remainder EQUAL 1)
    set(${reason_var} "wrong check digits: mistyped?" PARENT_SCOPE)
  endif()
endfunction()

# Why the value fails the check, or nothing.
function(_belmoth_value_fault check value reason_var)
  set(reason "")
  if(check STREQUAL "folder")
    if(NOT value MATCHES "^[A-Za-z0-9_-][A-Za-z0-9._-]*$")
      set(reason "not a folder name: letters, digits, '.', '_' and '-', not starting with '.'")
    endif()
  elseif(check STREQUAL "product_name")
    if(value MATCHES "/" OR value STREQUAL "." OR value STREQUAL "..")
      set(reason "names the wizard's cache folder, so it cannot hold a '/' or be '.' or '..'")
    endif()
  elseif(check STREQUAL "short_name")
    if(NOT value MATCHES "^[a-z0-9]+$")
      set(reason "not lower-case letters and digits")
    endif()
  elseif(check STREQUAL "email")
    if(NOT value MATCHES "^[^@ ]+@[^@. ]+(\\.[^@. ]+)+$")
      set(reason "not an e-mail address: a name, '@' and a domain with a dot")
    endif()
  elseif(check STREQUAL "web")
    string(TOLOWER "${value}" lower)
    if(NOT lower MATCHES "^https?://[a-z0-9]([a-z0-9.-]*[a-z0-9])?(:[0-9]+)?(/[^ ]*)?$")
      set(reason "not an http:// or https:// address")
    endif()
  elseif(check STREQUAL "iban")
    _belmoth_iban_fault("${value}" reason)
  elseif(check STREQUAL "bic")
    if(NOT value MATCHES "^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z][A-Z0-9][A-Z0-9]([A-Z0-9][A-Z0-9][A-Z0-9])?$")
      set(reason "not a BIC: 8 or 11 capital letters and digits")
    endif()
  elseif(check STREQUAL "price")
    if(NOT value MATCHES "^[0-9]+(\\.[0-9][0-9]?)?$" OR value MATCHES "^[0.]+$")
      set(reason "not a positive amount with at most two decimals, like 14.95")
    endif()
  elseif(check STREQUAL "version")
    if(NOT value MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
      set(reason "not a version: up to four numbers separated by points, like 1.0.0")
    endif()
  elseif(check STREQUAL "reverse_domain")
    if(NOT value MATCHES "^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*)+$" OR NOT value MATCHES "\\..*\\.")
      set(reason "not a reverse domain name with three or more parts, like example.vendor.product_order")
    endif()
  endif()
  set(${reason_var} "${reason}" PARENT_SCOPE)
endfunction()

# The amount in cents of a checked price.
function(_belmoth_cents price cents_var)
  string(REGEX MATCH "^([0-9]+)(\\.([0-9][0-9]?))?$" ignored "${price}")
  set(cents "${CMAKE_MATCH_3}00")
  string(SUBSTRING "${cents}" 0 2 cents)
  string(REGEX REPLACE "^0+([0-9])" "\\1" units "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "^0([0-9])" "\\1" cents "${cents}")
  math(EXPR total "${units} * 100 + ${cents}")
  set(${cents_var} ${total} PARENT_SCOPE)
endfunction()

# Adds one fault to the list "faults"; its semicolons are set aside, or the list would cut it.
macro(_belmoth_fault text)
  string(REPLACE ";" "<belmoth-semicolon>" _belmoth_fault_text "${text}")
  list(APPEND faults "${_belmoth_fault_text}")
endmacro()

function(belmoth_read_vendor_file file)
  if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
    message(FATAL_ERROR "${file}: the vendor file does not exist")
  endif()
  file(READ "${file}" content)
  # The file's own semicolons and brackets would cut or join CMake's list items: they are set
  # aside while the text is cut into lines.
  string(REPLACE ";" "<belmoth-semicolon>" content "${content}")
  string(REPLACE "[" "<belmoth-open>" content "${content}")
  string(REPLACE "]" "<belmoth-close>" content "${content}")
  # A byte-order mark, which some editors write, is no part of the first line.
  string(ASCII 239 187 191 byte_order_mark)
  string(FIND "${content}" "${byte_order_mark}" mark)
  if(mark EQUAL 0)
    string(SUBSTRING "${content}" 3 -1 content)
  endif()
  # A key that is missing belongs at the end of the file.
  set(last_line 1)
  string(REPLACE "\n" ";" lines "${content}")

  set(faults "")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line STREQUAL "")
      set(last_line ${line_number})
    endif()
    string(REGEX REPLACE "\r$" "" line "${line}")
    string(REPLACE "<belmoth-semicolon>" ";" line "${line}")
    string(REPLACE "<belmoth-open>" "[" line "${line}")
    string(REPLACE "<belmoth-close>" "]" line "${line}")
    string(STRIP "${line}" stripped)
    if(stripped STREQUAL "" OR stripped MATCHES "^#")
      continue()
    endif()
    string(FIND "${line}" "=" equals)
    if(equals EQUAL -1)
      string(SUBSTRING "${stripped}" 0 40 key)
    else()
      string(SUBSTRING "${line}" 0 ${equals} key)
      math(EXPR after "${equals} + 1")
      string(SUBSTRING "${line}" ${after} -1 value)
      string(STRIP "${key}" key)
      string(STRIP "${value}" value)
    endif()
    string(HEX "${line}" hex)
    if(NOT hex MATCHES "^(${_belmoth_utf8_character})*$")
      _belmoth_fault("${file}:${line_number}: ${key}: not UTF-8 text: save the file as UTF-8")
      set(line_of_${key} ${line_number})
      continue()
    endif()
    if(equals EQUAL -1)
      _belmoth_fault("${file}:${line_number}: ${key}: not a \"key = value\" line")
      continue()
    endif()
    list(FIND BELMOTH_VENDOR_KEYS "${key}" key_index)
    math(EXPR key_parity "${key_index} % 2")
    if(key_index EQUAL -1 OR NOT key_parity EQUAL 0)
      _belmoth_fault("${file}:${line_number}: ${key}: unknown key")
      continue()
    endif()
    if(DEFINED line_of_${key})
      _belmoth_fault("${file}:${line_number}: ${key}: given before, on line ${line_of_${key}}")
      continue()
    endif()
    set(line_of_${key} ${line_number})
    set(value_of_${key} "${value}")
  endforeach()

  set(keys_and_checks ${BELMOTH_VENDOR_KEYS})
  while(keys_and_checks)
    list(POP_FRONT keys_and_checks key checks)
    string(REPLACE "," ";" checks "${checks}")
    string(TOUPPER "BELMOTH_${key}" variable)
    if(NOT DEFINED line_of_${key})
      _belmoth_fault("${file}:${last_line}: ${key}: missing")
      continue()
    endif()
    if(NOT DEFINED value_of_${key})
      continue()
    endif()
    set(where "${file}:${line_of_${key}}: ${key}")
    set(value "${value_of_${key}}")
    if(value STREQUAL "")
      _belmoth_fault("${where}: empty")
      continue()
    endif()
    string(HEX "${value}" hex)
    if(NOT hex MATCHES "^(${_belmoth_utf8_printable})*$")
      _belmoth_fault("${where}: holds a control character")
      continue()
    endif()
    set(${variable} "${value}")
    foreach(check IN LISTS checks)
      if(check STREQUAL "1252")
        _belmoth_literal_1252("${value}" ${variable}_1252 reason)
      elseif(check STREQUAL "text")
        set(reason "")
      else()
        _belmoth_value_fault(${check} "${value}" reason)
      endif()
      if(NOT reason STREQUAL "")
        _belmoth_fault("${where}: ${reason}")
        break()
      endif()
      if(check STREQUAL "price")
        _belmoth_cents("${value}" ${variable}_CENTS)
      endif()
    endforeach()
  endwhile()

  foreach(currency EURO DOLLAR)
    set(first BELMOTH_FIRST_LICENCE_${currency}_CENTS)
    set(further BELMOTH_FURTHER_LICENCE_${currency}_CENTS)
    if(NOT DEFINED ${first} OR NOT DEFINED ${further})
      continue()
    endif()
    if(${further} GREATER ${first})
      string(TOLOWER "${currency}" currency)
      _belmoth_fault("${file}:${line_of_further_licence_${currency}}: further_licence_${currency}: dearer than the first licence (${value_of_first_licence_${currency}})")
    endif()
  endforeach()

  if(faults)
    list(SORT faults COMPARE NATURAL)
    foreach(fault IN LISTS faults)
      string(REPLACE "<belmoth-semicolon>" ";" fault "${fault}")
      message(NOTICE "${fault}")
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "${file}: ${count} wrong value(s), see the lines above")
  endif()

  string(REPLACE " " "" iban "${BELMOTH_IBAN}")
  string(TOUPPER "${iban}" BELMOTH_IBAN_COMPACT)
  set(BELMOTH_IBAN_COMPACT "${BELMOTH_IBAN_COMPACT}" PARENT_SCOPE)
  set(keys_and_checks ${BELMOTH_VENDOR_KEYS})
  while(keys_and_checks)
    list(POP_FRONT keys_and_checks key checks)
    string(TOUPPER "BELMOTH_${key}" variable)
    foreach(form "" _1252 _CENTS)
      if(DEFINED ${variable}${form})
        set(${variable}${form} "${${variable}${form}}" PARENT_SCOPE)
      endif()
    endforeach()
  endwhile()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED BELMOTH_VENDOR_FILE)
  belmoth_read_vendor_file("${BELMOTH_VENDOR_FILE}")
endif()
