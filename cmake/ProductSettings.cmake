# The build settings of the product: set when the product is built, never at run time. The
# vendor's and the product's values are in the vendor file (cmake/VendorFile.cmake).
set(BELMOTH_LANGUAGE "German" CACHE STRING "Language of the product: German or English")
set_property(CACHE BELMOTH_LANGUAGE PROPERTY STRINGS German English)
if(NOT BELMOTH_LANGUAGE MATCHES "^(German|English)$")
  message(FATAL_ERROR "BELMOTH_LANGUAGE must be German or English, not '${BELMOTH_LANGUAGE}'")
endif()

# The key that ships with the source, for development and tests only: every copy of the source
# knows it.
set(BELMOTH_SHIPPED_AFFILIATE_KEY "Vk3Qz8LrT2mW9xNpB7cYd4HsJ6gFa1KeU5tRnM0wXoZbCqIvP8l")
set(AFFILIATE_KEY "${BELMOTH_SHIPPED_AFFILIATE_KEY}"
    CACHE STRING "Key under which the affiliates' files are encrypted (51 letters and digits)")
string(LENGTH "${AFFILIATE_KEY}" _belmoth_key_length)
if(NOT _belmoth_key_length EQUAL 51 OR NOT AFFILIATE_KEY MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "AFFILIATE_KEY must be 51 letters and digits")
endif()
