# The build refuses a vendor's IBAN whose check digits are wrong, so that no letter asks
# customers to pay to an account that their bank would reject.
#
# belmoth_require_valid_iban(<value>): blanks are ignored and letters may be lower case; the
# electronic form must be two letters, two check digits and 11 to 30 letters and digits, and
# leave 1 when divided by 97 (ISO 7064 mod 97-10), as the program's own IsValidIban().
#
# Included by the build, it checks BELMOTH_VENDOR_IBAN when that is set. Also a script:
#   cmake -DBELMOTH_VENDOR_IBAN="DE89 3704 0044 0532 0130 00" -P cmake/IbanCheck.cmake

function(belmoth_require_valid_iban value)
  string(REPLACE " " "" iban "${value}")
  string(TOUPPER "${iban}" iban)
  if(NOT iban MATCHES "^[A-Z][A-Z][0-9][0-9][A-Z0-9]+$")
    message(FATAL_ERROR "'${value}' is not an IBAN: two letters, two check digits, then letters and digits")
  endif()
  string(LENGTH "${iban}" length)
  if(length LESS 15 OR length GREATER 34)
    message(FATAL_ERROR "'${value}' is not an IBAN: it has ${length} letters and digits, not 15 to 34")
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
    message(FATAL_ERROR "The IBAN '${value}' has wrong check digits: mistyped?")
  endif()
endfunction()

if(DEFINED BELMOTH_VENDOR_IBAN)
  belmoth_require_valid_iban("${BELMOTH_VENDOR_IBAN}")
endif()
