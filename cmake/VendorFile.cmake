# The vendor file: the vendor's and the product's values in one UTF-8 text of "key = value"
# lines. Reading it checks every value; each fault is reported as
#   <file>:<line>: <key>: <reason>
# and stops the build, so that no letter, text, code or package says something the vendor did
# not mean.
#
# belmoth_read_vendor_file(<file>) sets, for each key (upper case, prefixed BELMOTH_):
#   BELMOTH_<KEY>        the value as written, in UTF-8 (the packages' files and fields); the
#                        BIC without blanks, in capitals
#   BELMOTH_<KEY>_1252   for a value that reaches the wizard's texts: its code page 1252 bytes as
#                        the body of a C++ string literal, every byte above 127 an octal escape
#   BELMOTH_<KEY>_UTF8   for a value that names a folder: its UTF-8 bytes as the body of a C++
#                        string literal, for the file system, which takes names in UTF-8
#   BELMOTH_<KEY>_CENTS  for a price: the amount in cents
#   BELMOTH_IBAN_COMPACT the IBAN without blanks, in capitals
# The VAT identification number is kept as the BIC is, without blanks, in capitals; a key that a
# vendor may leave out (BELMOTH_VENDOR_OPTIONAL) is empty when it does.
#
# Also a script, which checks a file:
#   cmake -DBELMOTH_VENDOR_FILE=vendor.conf -P cmake/VendorFile.cmake

include_guard(GLOBAL)

# Each key with the checks its value gets, separated by commas, in the order they run. "1252":
# it reaches the wizard's texts, which are code page 1252; a value without it reaches only UTF-8
# files and fields. The tax number's and the VAT ID's shapes depend on the vendor's country, so
# _belmoth_check_taxes checks them once every key is read.
set(BELMOTH_VENDOR_KEYS
  vendor_short_name "folder,file_name,1252"
  company "words,1252"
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
  account_holder "payee,1252"
  bank_name_german "1252"
  bank_name_english "1252"
  iban "iban,1252"
  bic "bic,1252"
  reseller_name "1252"
  reseller_item_number "1252"
  reseller_phone_german "1252"
  reseller_phone_english "1252"
  product_name_german "product_name,file_name,1252"
  product_name_english "product_name,file_name,words,1252"
  product_short_name "short_name,1252"
  product_version "version,1252"
  first_licence_euro "price"
  further_licence_euro "price"
  cd_surcharge_euro "price"
  first_licence_dollar "price"
  further_licence_dollar "price"
  cd_surcharge_dollar "price"
  package_maintainer_name "maintainer"
  package_maintainer_email "email"
  homepage "web"
  order_package_summary "synopsis_62"
  affiliate_package_summary "synopsis_80"
  menu_entry_id "reverse_domain"
  product_noun_german "noun,1252"
  product_noun_german_genitive "noun,1252"
  product_noun_english "noun,1252"
  retention_years "years"
  tax_status "tax_status"
  vendor_country_code "vendor_country"
  tax_number "tax_number"
  vat_id "vat_id"
  register_number "1252"
  one_stop_shop "yes_no"
  invoice_number_prefix "invoice_prefix"
  invoice_counter "invoice_counter"
  missing_country_is_vendor_country "yes_no"
  datev_adviser_number "datev_adviser"
  datev_client_number "datev_client"
  datev_fiscal_year_start "datev_fiscal_year_start"
  datev_account_length "datev_account_length"
  datev_chart "datev_chart"
  datev_account_receivables "datev_account"
  datev_account_bank "datev_account"
  datev_account_cash "datev_account"
  datev_account_domestic "datev_account"
  datev_account_small_business "datev_account"
  datev_account_reverse_charge "datev_account"
  datev_account_not_subject "datev_account"
  datev_account_export "datev_account"
  datev_account_intra_community "datev_account"
  datev_account_one_stop_shop "datev_account")

# Keys a vendor file may leave out, with the value it then has: the wizard's texts as they were
# before the key was there; the choices of the tax law that the law itself makes when the vendor
# makes none.
set(BELMOTH_VENDOR_DEFAULTS
  product_noun_german "Programm"
  product_noun_german_genitive "Spiels"
  product_noun_english "program"
  retention_years "8"
  one_stop_shop "no"
  missing_country_is_vendor_country "no")

# Keys a vendor may not have at all: then the value is empty. Which of them a vendor needs
# depends on the others (_belmoth_tax_faults).
# The booking batch's keys are the tax adviser's to give: without them the intake writes none.
set(BELMOTH_DATEV_ACCOUNT_KEYS datev_account_receivables datev_account_bank datev_account_cash datev_account_domestic datev_account_small_business datev_account_reverse_charge datev_account_not_subject datev_account_export datev_account_intra_community datev_account_one_stop_shop)
set(BELMOTH_VENDOR_OPTIONAL tax_number vat_id register_number datev_adviser_number datev_client_number
  datev_fiscal_year_start datev_account_length datev_chart ${BELMOTH_DATEV_ACCOUNT_KEYS})

# The limits that later stages set. The credit-transfer code's payee has at most 70 characters.
set(BELMOTH_LONGEST_PAYEE 70)
# The wizard's totals and both codes' amounts stay far from any overflow below this price.
set(BELMOTH_HIGHEST_PRICE 100000.00)
# A file or folder name; the menu entry's id names "<id>.metainfo.xml".
set(BELMOTH_LONGEST_FILE_NAME 255)
set(BELMOTH_LONGEST_MENU_ENTRY_ID 242)
# The packages' descriptions are wrapped at 80 columns, a blank and 79 characters; a word keeps
# room for the punctuation that follows it there. The first line of the customer's package adds
# " (English edition)", 18 characters, to the summary (see cmake/Packaging.cmake).
set(BELMOTH_LONGEST_DESCRIPTION_WORD 78)
# The invoice number (BT-1) is the prefix, the year and a count of up to 9 digits.
set(BELMOTH_LONGEST_INVOICE_PREFIX 16)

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

# A byte as a C++ octal escape, which always has three digits, so that no digit after it joins it.
function(_belmoth_octal_escape byte result)
  math(EXPR high "${byte} / 64")
  math(EXPR middle "${byte} / 8 % 8")
  math(EXPR low "${byte} % 8")
  set(${result} "\\${high}${middle}${low}" PARENT_SCOPE)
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
      _belmoth_octal_escape(${byte} escape)
      string(APPEND literal "${escape}")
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

# The value's UTF-8 bytes as the body of a C++ string literal, every byte above 127 an octal
# escape.
function(_belmoth_literal_utf8 value literal_var)
  string(HEX "${value}" hex)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(literal "")
  set(offset 0)
  foreach(byte IN LISTS bytes)
    if(byte MATCHES "^[89a-f]")
      math(EXPR code "0x${byte}")
      _belmoth_octal_escape(${code} escape)
      string(APPEND literal "${escape}")
    else()
      string(SUBSTRING "${value}" ${offset} 1 ascii)
      if(ascii STREQUAL "\\" OR ascii STREQUAL "\"")
        string(APPEND literal "\\")
      endif()
      string(APPEND literal "${ascii}")
    endif()
    math(EXPR offset "${offset} + 1")
  endforeach()
  set(${literal_var} "${literal}" PARENT_SCOPE)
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

# The number of characters of a UTF-8 text.
function(_belmoth_character_count text result)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\1 " pairs "${hex}")
  # Continuation bytes are no characters of their own.
  string(REGEX REPLACE "[89ab][0-9a-f] " "" pairs "${pairs}")
  string(LENGTH "${pairs}" length)
  math(EXPR count "${length} / 3")
  set(${result} ${count} PARENT_SCOPE)
endfunction()

# The first character of a UTF-8 text.
function(_belmoth_first_character text result)
  string(HEX "${text}" hex)
  string(REGEX MATCH "^(${_belmoth_utf8_character})" character "${hex}")
  string(LENGTH "${character}" hex_length)
  math(EXPR length "${hex_length} / 2")
  string(SUBSTRING "${text}" 0 ${length} character)
  set(${result} "${character}" PARENT_SCOPE)
endfunction()

# Why a domain (of a web or an e-mail address) is not one, or nothing. A domain outside ASCII
# reaches the wizard's texts, the packages and the mail programs in its ASCII form only.
function(_belmoth_domain_fault domain reason_var)
  set(reason "")
  string(HEX "${domain}" hex)
  if(hex MATCHES "^(..)*[89a-f]")
    set(reason "the domain \"${domain}\" is not ASCII: write it in its ASCII form (xn--...)")
  elseif(NOT domain MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$" OR domain MATCHES "\\.\\.")
    set(reason "the domain \"${domain}\" is not letters, digits, '-' and '.'")
  endif()
  set(${reason_var} "${reason}" PARENT_SCOPE)
endfunction()

# The characters a SEPA credit transfer carries (the blank and the German banks' additions
# included); a bank or the banking app may refuse or replace any other in the payee's name.
set(_belmoth_sepa_character "[A-Za-z0-9/?:().,'+ &*$%-]|Ä|Ö|Ü|ä|ö|ü|ß")
set(_belmoth_sepa_characters_shown "a-z A-Z 0-9 / - ? : ( ) . , ' + & * $ %, the blank and Ä Ö Ü ä ö ü ß")

# Why the value fails the check, or nothing.
function(_belmoth_value_fault check value reason_var)
  set(reason "")
  _belmoth_character_count("${value}" characters)
  string(LENGTH "${value}" bytes)
  if(check STREQUAL "folder")
    if(NOT value MATCHES "^[A-Za-z0-9_-][A-Za-z0-9._-]*$")
      set(reason "not a folder name: only A-Z, a-z, 0-9, '.', '_' and '-', not starting with '.'")
    endif()
  elseif(check STREQUAL "file_name")
    if(bytes GREATER ${BELMOTH_LONGEST_FILE_NAME})
      set(reason "names a folder, so it can have at most ${BELMOTH_LONGEST_FILE_NAME} bytes in UTF-8, not ${bytes}")
    endif()
  elseif(check STREQUAL "product_name")
    if(value MATCHES "/" OR value STREQUAL "." OR value STREQUAL "..")
      set(reason "names the wizard's cache folder, so it cannot hold a '/' or be '.' or '..'")
    endif()
  elseif(check STREQUAL "words")
    # Only the words' lengths count: the characters that would cut or join a list go.
    string(REGEX REPLACE "[][;\\\\]" "x" words "${value}")
    string(REGEX MATCHALL "[^ ]+" words "${words}")
    foreach(word IN LISTS words)
      _belmoth_character_count("${word}" length)
      if(length GREATER ${BELMOTH_LONGEST_DESCRIPTION_WORD})
        set(reason "the packages' descriptions are wrapped at 80 columns, so no word can have more than ${BELMOTH_LONGEST_DESCRIPTION_WORD} characters")
        break()
      endif()
    endforeach()
  elseif(check STREQUAL "noun")
    if(value MATCHES "[ \t]")
      set(reason "a noun is one word, without blanks")
    endif()
  elseif(check STREQUAL "short_name")
    if(NOT value MATCHES "^[a-z0-9]+$")
      set(reason "not a short name: only the lower-case letters a-z and the digits 0-9")
    endif()
  elseif(check STREQUAL "email")
    if(NOT value MATCHES "^[^][@ <>(),;:\\\"]+@([^@ <>]+)$")
      set(reason "not an e-mail address: a name, '@' and a domain with a dot")
    else()
      set(domain "${CMAKE_MATCH_1}")
      _belmoth_domain_fault("${domain}" reason)
      if(reason STREQUAL "" AND NOT domain MATCHES "\\.")
        set(reason "not an e-mail address: a name, '@' and a domain with a dot")
      endif()
    endif()
  elseif(check STREQUAL "web")
    if(NOT value MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://([^/?#: ]+)(:[0-9]+)?([/?#][^ ]*)?$")
      set(reason "not an http:// or https:// address")
    else()
      _belmoth_domain_fault("${CMAKE_MATCH_1}" reason)
    endif()
  elseif(check STREQUAL "iban")
    _belmoth_iban_fault("${value}" reason)
  elseif(check STREQUAL "bic")
    if(NOT value MATCHES "^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z][A-Z0-9][A-Z0-9]([A-Z0-9][A-Z0-9][A-Z0-9])?$")
      set(reason "not a BIC: 8 or 11 letters and digits")
    endif()
  elseif(check STREQUAL "payee")
    string(REGEX MATCH "^(${_belmoth_sepa_character})+" allowed "${value}")
    string(LENGTH "${allowed}" allowed_length)
    if(NOT allowed_length EQUAL bytes)
      string(SUBSTRING "${value}" ${allowed_length} -1 rest)
      _belmoth_first_character("${rest}" character)
      set(reason "\"${character}\" is not in the alphabet of a SEPA credit transfer: ${_belmoth_sepa_characters_shown}")
    elseif(characters GREATER ${BELMOTH_LONGEST_PAYEE})
      set(reason "the payee of a credit transfer has at most ${BELMOTH_LONGEST_PAYEE} characters, not ${characters}")
    endif()
  elseif(check STREQUAL "price")
    if(NOT value MATCHES "^[0-9]+(\\.[0-9][0-9]?)?$" OR value MATCHES "^[0.]+$")
      set(reason "not a positive amount with at most two decimals, like 14.95")
    else()
      # Compared as digits, which no amount can overflow.
      string(REGEX MATCH "^0*([0-9]+)" units "${value}")
      set(units "${CMAKE_MATCH_1}")
      string(LENGTH "${units}" digits)
      if(digits GREATER 6 OR (digits EQUAL 6 AND (NOT units STREQUAL "100000" OR value MATCHES "\\.0*[1-9]")))
        set(reason "more than ${BELMOTH_HIGHEST_PRICE}, the highest price")
      endif()
    endif()
  elseif(check STREQUAL "version")
    if(NOT value MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
      set(reason "not a version: up to four numbers separated by points, like 1.0.0")
    endif()
  elseif(check STREQUAL "years")
    if(NOT value MATCHES "^[1-9][0-9]?$" OR value GREATER 30)
      set(reason "not a number of years from 1 to 30, like 8")
    endif()
  elseif(check STREQUAL "reverse_domain")
    if(NOT value MATCHES "^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*)+$" OR NOT value MATCHES "\\..*\\.")
      set(reason "not a reverse domain name with three or more parts, like example.vendor.product_order")
    elseif(bytes GREATER ${BELMOTH_LONGEST_MENU_ENTRY_ID})
      set(reason "names the menu entry's files (<id>.metainfo.xml), so it can have at most ${BELMOTH_LONGEST_MENU_ENTRY_ID} characters, not ${bytes}")
    endif()
  elseif(check STREQUAL "maintainer")
    # The packages' "name <e-mail>" fields take a name unquoted: these characters would end,
    # split or change it there (and lintian refuses the packages).
    if(value MATCHES "[][<>()@,;:\\\"]")
      set(reason "holds one of < > ( ) [ ] @ , ; : \\ \", which the packages' \"name <e-mail>\" fields cannot hold")
    endif()
  elseif(check STREQUAL "tax_status")
    if(NOT value MATCHES "^(regular|small_business)$")
      set(reason "not a tax status: regular or small_business")
    endif()
  elseif(check STREQUAL "vendor_country")
    if(NOT value MATCHES "^(DE|AT)$")
      set(reason "the invoices know the tax law of DE (Germany) and AT (Austria) only")
    endif()
  elseif(check STREQUAL "yes_no")
    if(NOT value MATCHES "^(yes|no)$")
      set(reason "yes or no")
    endif()
  elseif(check STREQUAL "invoice_prefix")
    if(NOT value MATCHES "^[A-Za-z0-9][A-Za-z0-9._-]*$")
      set(reason "not an invoice number prefix: A-Z, a-z, 0-9, '.', '_' and '-', starting with a letter or digit")
    elseif(characters GREATER ${BELMOTH_LONGEST_INVOICE_PREFIX})
      set(reason "an invoice number prefix has at most ${BELMOTH_LONGEST_INVOICE_PREFIX} characters, not ${characters}")
    endif()
  elseif(check STREQUAL "invoice_counter")
    if(NOT value MATCHES "^(yearly|running)$")
      set(reason "yearly (the count starts anew each year) or running")
    endif()
  elseif(check STREQUAL "datev_adviser")
    if(NOT value MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?$" OR value LESS 1001)
      set(reason "not a tax adviser's number (Beraternummer): 1001 to 9999999")
    endif()
  elseif(check STREQUAL "datev_client")
    if(NOT value MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?$")
      set(reason "not a client's number (Mandantennummer): 1 to 99999")
    endif()
  elseif(check STREQUAL "datev_fiscal_year_start")
    if(NOT value MATCHES "^(0[1-9]|1[0-2])-01$")
      set(reason "not the first day of a month written MM-DD, like 01-01: a month's bookings lie in one financial year")
    endif()
  elseif(check STREQUAL "datev_account_length")
    if(NOT value MATCHES "^[4-8]$")
      set(reason "not the digits of a general ledger account (Sachkontenlänge): 4 to 8")
    endif()
  elseif(check STREQUAL "datev_chart")
    if(NOT value MATCHES "^SKR0[34]$")
      set(reason "not a chart of accounts the booking batch names: SKR03 or SKR04")
    endif()
  elseif(check STREQUAL "datev_account")
    if(NOT value MATCHES "^[0-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?$" OR value MATCHES "^0+$")
      set(reason "not an account number: 1 to 9 digits, not all of them 0")
    endif()
  elseif(check MATCHES "^synopsis_([0-9]+)$")
    if(characters GREATER ${CMAKE_MATCH_1})
      set(reason "the first line of a package's description has at most 80 characters, so this has at most ${CMAKE_MATCH_1}, not ${characters}")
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

# Adds a fault at a line of the file. The faults are kept a line at a time rather than in a
# list, whose separators a value's own ';', '[', ']' or trailing '\' would shift.
function(_belmoth_add_fault line text)
  set(belmoth_faults_at_${line} "${belmoth_faults_at_${line}}${text}\n" PARENT_SCOPE)
  math(EXPR count "${belmoth_fault_count} + 1")
  set(belmoth_fault_count ${count} PARENT_SCOPE)
endfunction()

# Blanks around a key or a value do not count, a no-break space among them.
string(ASCII 194 160 _belmoth_no_break_space)
function(_belmoth_trim text result)
  string(REGEX REPLACE "^([ \t]|${_belmoth_no_break_space})+" "" text "${text}")
  string(REGEX REPLACE "([ \t]|${_belmoth_no_break_space})+$" "" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The text of bytes given as hexadecimal pairs, each followed by a blank.
function(_belmoth_text_of_bytes pairs result)
  set(text "")
  string(REGEX MATCHALL "[0-9a-f][0-9a-f]" pairs "${pairs}")
  foreach(pair IN LISTS pairs)
    math(EXPR byte "0x${pair}")
    string(ASCII ${byte} character)
    string(APPEND text "${character}")
  endforeach()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# Whether the check digit of a VAT identification number's digits holds: Germany's is ISO 7064
# MOD 11,10 over the first eight digits, Austria's the Luhn-like sum of the seven after the "U"
# (the Federal Ministries of Finance's published procedures, as the EU's VIES checks them).
function(_belmoth_vat_id_check_digit_holds country digits result)
  string(REGEX MATCHALL "[0-9]" digits "${digits}")
  list(POP_BACK digits check)
  if(country STREQUAL "DE")
    set(product 10)
    foreach(digit IN LISTS digits)
      math(EXPR sum "(${digit} + ${product}) % 10")
      if(sum EQUAL 0)
        set(sum 10)
      endif()
      math(EXPR product "(2 * ${sum}) % 11")
    endforeach()
    math(EXPR expected "(11 - ${product}) % 10")
  else()
    set(sum 0)
    set(position 0)
    foreach(digit IN LISTS digits)
      if(position EQUAL 1 OR position EQUAL 3 OR position EQUAL 5)
        math(EXPR digit "(2 * ${digit}) / 10 + (2 * ${digit}) % 10")
      endif()
      math(EXPR sum "${sum} + ${digit}")
      math(EXPR position "${position} + 1")
    endforeach()
    math(EXPR expected "(10 - (${sum} + 4) % 10) % 10")
  endif()
  if(expected EQUAL check)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The tax settings' faults that only the keys together show, each at the line of a key it names.
# A macro: the faults join those of belmoth_read_vendor_file.
macro(_belmoth_check_taxes)
  set(_belmoth_country "${BELMOTH_VENDOR_COUNTRY_CODE}")
  if(NOT BELMOTH_VAT_ID STREQUAL "" AND _belmoth_country MATCHES "^(DE|AT)$")
    set(_belmoth_where "${file}:${line_of_vat_id}: vat_id")
    if(_belmoth_country STREQUAL "DE" AND NOT BELMOTH_VAT_ID MATCHES "^DE[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
      _belmoth_add_fault(${line_of_vat_id} "${_belmoth_where}: not a German VAT identification number: DE and 9 digits")
    elseif(_belmoth_country STREQUAL "AT" AND NOT BELMOTH_VAT_ID MATCHES "^ATU[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
      _belmoth_add_fault(${line_of_vat_id} "${_belmoth_where}: not an Austrian VAT identification number: ATU and 8 digits")
    else()
      _belmoth_vat_id_check_digit_holds(${_belmoth_country} "${BELMOTH_VAT_ID}" _belmoth_holds)
      if(NOT _belmoth_holds)
        _belmoth_add_fault(${line_of_vat_id} "${_belmoth_where}: wrong check digit: mistyped?")
      endif()
    endif()
  endif()
  if(NOT BELMOTH_TAX_NUMBER STREQUAL "" AND _belmoth_country MATCHES "^(DE|AT)$")
    string(REGEX REPLACE "[^0-9]" "" _belmoth_digits "${BELMOTH_TAX_NUMBER}")
    string(LENGTH "${_belmoth_digits}" _belmoth_digit_count)
    set(_belmoth_where "${file}:${line_of_tax_number}: tax_number")
    if(_belmoth_country STREQUAL "DE" AND (NOT BELMOTH_TAX_NUMBER MATCHES "^[0-9][0-9 /]*[0-9]$"
                                           OR NOT _belmoth_digit_count MATCHES "^(10|11|13)$"))
      _belmoth_add_fault(${line_of_tax_number} "${_belmoth_where}: not a German tax number: 10 or 11 digits as the tax office writes them (like 217/5802/1234), or the 13 of the federal form")
    elseif(_belmoth_country STREQUAL "AT" AND (NOT BELMOTH_TAX_NUMBER MATCHES "^[0-9][0-9 /-]*[0-9]$"
                                               OR NOT _belmoth_digit_count EQUAL 9))
      _belmoth_add_fault(${line_of_tax_number} "${_belmoth_where}: not an Austrian tax number: 9 digits, like 12 345/6789")
    endif()
  endif()
  if(DEFINED BELMOTH_TAX_NUMBER AND DEFINED BELMOTH_VAT_ID AND DEFINED BELMOTH_REGISTER_NUMBER)
    if(BELMOTH_TAX_NUMBER STREQUAL "" AND BELMOTH_VAT_ID STREQUAL "")
      _belmoth_add_fault(${line_of_tax_status} "${file}:${line_of_tax_status}: tax_status: an invoice must carry the vendor's tax number or VAT identification number: add tax_number or vat_id")
    elseif(BELMOTH_VAT_ID STREQUAL "" AND BELMOTH_REGISTER_NUMBER STREQUAL "")
      _belmoth_add_fault(${line_of_tax_number} "${file}:${line_of_tax_number}: tax_number: an e-invoice must name the seller by its VAT identification number or its register number (rule BR-CO-26 of EN 16931), not by a tax number alone: add vat_id or register_number")
    endif()
  endif()
  if(BELMOTH_ONE_STOP_SHOP STREQUAL "yes")
    set(_belmoth_where "${file}:${line_of_one_stop_shop}: one_stop_shop")
    if(BELMOTH_TAX_STATUS STREQUAL "small_business")
      _belmoth_add_fault(${line_of_one_stop_shop} "${_belmoth_where}: a small business invoices without VAT, so it declares nothing in the one-stop shop: no")
    elseif(DEFINED BELMOTH_VAT_ID AND BELMOTH_VAT_ID STREQUAL "")
      _belmoth_add_fault(${line_of_one_stop_shop} "${_belmoth_where}: the one-stop shop is used under the vendor's VAT identification number: add vat_id")
    endif()
  endif()
endmacro()

# The accounts have the length the adviser's books give them: a general ledger account's digits
# exactly, the receivables that or one more, as a debtor (a personal account) has. A macro: the
# faults join those of belmoth_read_vendor_file.
macro(_belmoth_check_datev_accounts)
  if(BELMOTH_DATEV_ACCOUNT_LENGTH MATCHES "^[4-8]$")
    math(EXPR _belmoth_debtor_length "${BELMOTH_DATEV_ACCOUNT_LENGTH} + 1")
    foreach(_belmoth_key IN LISTS BELMOTH_DATEV_ACCOUNT_KEYS)
      string(TOUPPER "BELMOTH_${_belmoth_key}" _belmoth_variable)
      string(LENGTH "${${_belmoth_variable}}" _belmoth_digit_count)
      if(_belmoth_digit_count EQUAL 0 OR _belmoth_digit_count EQUAL BELMOTH_DATEV_ACCOUNT_LENGTH
         OR NOT ${_belmoth_variable} MATCHES "^[0-9]+$")
        continue()
      endif()
      set(_belmoth_line ${line_of_${_belmoth_key}})
      if(_belmoth_key STREQUAL "datev_account_receivables")
        if(NOT _belmoth_digit_count EQUAL _belmoth_debtor_length)
          _belmoth_add_fault(${_belmoth_line} "${file}:${_belmoth_line}: ${_belmoth_key}: has ${_belmoth_digit_count} digits: an account has ${BELMOTH_DATEV_ACCOUNT_LENGTH} (datev_account_length), a debtor ${_belmoth_debtor_length}")
        endif()
      else()
        _belmoth_add_fault(${_belmoth_line} "${file}:${_belmoth_line}: ${_belmoth_key}: has ${_belmoth_digit_count} digits, not the ${BELMOTH_DATEV_ACCOUNT_LENGTH} of datev_account_length")
      endif()
    endforeach()
  endif()
endmacro()

function(belmoth_read_vendor_file file)
  if(IS_DIRECTORY "${file}")
    message(FATAL_ERROR "${file}: a directory, not the vendor file")
  elseif(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file}: the vendor file does not exist")
  endif()
  # The file is cut into lines as bytes, so that no character of a value (';', '\', '[', ']',
  # '$', '"', a NUL) can join, split or shift a line.
  file(READ "${file}" hex HEX)
  # A byte-order mark, which some editors write, is no part of the first line.
  if(hex MATCHES "^efbbbf")
    string(SUBSTRING "${hex}" 6 -1 hex)
  endif()
  string(REGEX REPLACE "(..)" "\\1 " hex "${hex}")
  string(REPLACE "0a " "0a;" lines "${hex}")

  set(belmoth_fault_count 0)
  # A key that is missing belongs at the end of the file.
  set(last_line 1)
  set(line_number 0)
  foreach(line_hex IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line_hex MATCHES "^(0d )?(0a)?$")
      set(last_line ${line_number})
    endif()
    string(REGEX REPLACE "(0d )?0a$" "" line_hex "${line_hex}")
    if(line_hex MATCHES "^((20|09) )*(23 .*)?$")
      continue()
    endif()
    # What comes before a NUL byte is the most that can be read as text.
    string(FIND " ${line_hex}" " 00 " nul)
    if(nul EQUAL -1)
      string(LENGTH "${line_hex}" hex_length)
    else()
      set(hex_length ${nul})
    endif()
    string(SUBSTRING "${line_hex}" 0 ${hex_length} line)
    _belmoth_text_of_bytes("${line}" line)
    string(FIND "${line}" "=" equals)
    if(equals EQUAL -1)
      _belmoth_trim("${line}" key)
      string(SUBSTRING "${key}" 0 40 key)
    else()
      string(SUBSTRING "${line}" 0 ${equals} key)
      math(EXPR after "${equals} + 1")
      string(SUBSTRING "${line}" ${after} -1 value)
      _belmoth_trim("${key}" key)
      _belmoth_trim("${value}" value)
    endif()
    if(NOT nul EQUAL -1)
      _belmoth_add_fault(${line_number} "${file}:${line_number}: ${key}: holds a NUL byte")
      set(line_of_${key} ${line_number})
      continue()
    endif()
    string(REPLACE " " "" line_hex "${line_hex}")
    if(NOT line_hex MATCHES "^(${_belmoth_utf8_character})*$")
      _belmoth_add_fault(${line_number} "${file}:${line_number}: ${key}: not UTF-8 text: save the file as UTF-8")
      set(line_of_${key} ${line_number})
      continue()
    endif()
    if(equals EQUAL -1)
      _belmoth_add_fault(${line_number} "${file}:${line_number}: ${key}: not a \"key = value\" line")
      continue()
    endif()
    list(FIND BELMOTH_VENDOR_KEYS "${key}" key_index)
    math(EXPR key_parity "${key_index} % 2")
    if(key_index EQUAL -1 OR NOT key_parity EQUAL 0)
      _belmoth_add_fault(${line_number} "${file}:${line_number}: ${key}: unknown key")
      continue()
    endif()
    if(DEFINED line_of_${key})
      _belmoth_add_fault(${line_number} "${file}:${line_number}: ${key}: given before, on line ${line_of_${key}}")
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
    list(FIND BELMOTH_VENDOR_DEFAULTS "${key}" default_index)
    if(NOT DEFINED line_of_${key} AND NOT default_index EQUAL -1)
      math(EXPR default_index "${default_index} + 1")
      list(GET BELMOTH_VENDOR_DEFAULTS ${default_index} value_of_${key})
      set(line_of_${key} ${last_line})
    endif()
    list(FIND BELMOTH_VENDOR_OPTIONAL "${key}" optional_index)
    if(NOT DEFINED line_of_${key} AND NOT optional_index EQUAL -1)
      set(${variable} "")
      continue()
    elseif(NOT DEFINED line_of_${key})
      _belmoth_add_fault(${last_line} "${file}:${last_line}: ${key}: missing")
      continue()
    endif()
    if(NOT DEFINED value_of_${key})
      continue()
    endif()
    set(line ${line_of_${key}})
    set(where "${file}:${line}: ${key}")
    set(value "${value_of_${key}}")
    if(value STREQUAL "")
      _belmoth_add_fault(${line} "${where}: empty")
      continue()
    endif()
    string(HEX "${value}" hex)
    if(NOT hex MATCHES "^(${_belmoth_utf8_printable})*$")
      _belmoth_add_fault(${line} "${where}: holds a control character")
      continue()
    endif()
    if(value MATCHES "[ \t]#")
      _belmoth_add_fault(${line} "${where}: holds \" #\": a comment is a line of its own that starts with \"#\"")
      continue()
    endif()
    # A BIC is written by hand as an IBAN is, in groups and any case.
    if(key STREQUAL "bic" OR key STREQUAL "vat_id")
      string(REPLACE " " "" value "${value}")
      string(TOUPPER "${value}" value)
    endif()
    set(${variable} "${value}")
    foreach(check IN LISTS checks)
      if(check STREQUAL "1252")
        _belmoth_literal_1252("${value}" ${variable}_1252 reason)
      else()
        _belmoth_value_fault(${check} "${value}" reason)
      endif()
      if(NOT reason STREQUAL "")
        _belmoth_add_fault(${line} "${where}: ${reason}")
        break()
      endif()
      if(check STREQUAL "price")
        _belmoth_cents("${value}" ${variable}_CENTS)
      elseif(check STREQUAL "file_name")
        _belmoth_literal_utf8("${value}" ${variable}_UTF8)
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
      set(line ${line_of_further_licence_${currency}})
      _belmoth_add_fault(${line} "${file}:${line}: further_licence_${currency}: dearer than the first licence (${value_of_first_licence_${currency}})")
    endif()
  endforeach()

  _belmoth_check_taxes()
  _belmoth_check_datev_accounts()

  if(belmoth_fault_count GREATER 0)
    foreach(line RANGE 1 ${line_number})
      if(DEFINED belmoth_faults_at_${line})
        string(REGEX REPLACE "\n$" "" faults "${belmoth_faults_at_${line}}")
        message(NOTICE "${faults}")
      endif()
    endforeach()
    message(FATAL_ERROR "${file}: ${belmoth_fault_count} wrong value(s), see the lines above")
  endif()

  string(REPLACE " " "" iban "${BELMOTH_IBAN}")
  string(TOUPPER "${iban}" BELMOTH_IBAN_COMPACT)
  set(BELMOTH_IBAN_COMPACT "${BELMOTH_IBAN_COMPACT}" PARENT_SCOPE)
  set(keys_and_checks ${BELMOTH_VENDOR_KEYS})
  while(keys_and_checks)
    list(POP_FRONT keys_and_checks key checks)
    string(TOUPPER "BELMOTH_${key}" variable)
    foreach(form "" _1252 _UTF8 _CENTS)
      if(DEFINED ${variable}${form})
        set(${variable}${form} "${${variable}${form}}" PARENT_SCOPE)
      endif()
    endforeach()
  endwhile()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED BELMOTH_VENDOR_FILE)
  belmoth_read_vendor_file("${BELMOTH_VENDOR_FILE}")
endif()
