# The product's own values: set when the product is built, never at run time.
set(BELMOTH_LANGUAGE "German" CACHE STRING "Language of the product: German or English")
set_property(CACHE BELMOTH_LANGUAGE PROPERTY STRINGS German English)
if(NOT BELMOTH_LANGUAGE MATCHES "^(German|English)$")
  message(FATAL_ERROR "BELMOTH_LANGUAGE must be German or English, not '${BELMOTH_LANGUAGE}'")
endif()

set(AFFILIATE_KEY "Vk3Qz8LrT2mW9xNpB7cYd4HsJ6gFa1KeU5tRnM0wXoZbCqIvP8l"
    CACHE STRING "Key under which the affiliates' files are encrypted (51 letters and digits)")
string(LENGTH "${AFFILIATE_KEY}" _belmoth_key_length)
if(NOT _belmoth_key_length EQUAL 51 OR NOT AFFILIATE_KEY MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "AFFILIATE_KEY must be 51 letters and digits")
endif()

# The vendor's bank account, printed on the order letter and in its credit-transfer code. The
# build refuses an IBAN with wrong check digits (cmake/IbanCheck.cmake, included next).
set(BELMOTH_VENDOR_IBAN "DE32 3701 9900 4711 0815 00"
    CACHE STRING "The vendor's IBAN; blanks are ignored and letters may be lower case")
set(BELMOTH_VENDOR_BIC "RSKODE33XXX" CACHE STRING "The BIC of the vendor's bank: 8 or 11 letters and digits")
if(NOT BELMOTH_VENDOR_BIC MATCHES "^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z][A-Z0-9][A-Z0-9]([A-Z0-9][A-Z0-9][A-Z0-9])?$")
  message(FATAL_ERROR "BELMOTH_VENDOR_BIC must be 8 or 11 capital letters and digits, not '${BELMOTH_VENDOR_BIC}'")
endif()
