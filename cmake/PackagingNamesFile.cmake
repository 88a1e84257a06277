# The names of this build's packages, commands and folders for the scripts and tests that check
# the packages, so that none of them spells a name the vendor file may change: shell assignments
# in <build>/packaging/product-names.sh, to be sourced.

include(${CMAKE_CURRENT_LIST_DIR}/PackagingFileWrite.cmake)

set(belmoth_names_text "# The names of this build's packages, commands and folders.\n")
# Single quotes keep every character but the single quote itself, which ends them.
function(_belmoth_name_line name value)
  string(REPLACE "'" "'\\''" value "${value}")
  set(belmoth_names_text "${belmoth_names_text}${name}='${value}'\n" PARENT_SCOPE)
endfunction()
_belmoth_name_line(language "${BELMOTH_LANGUAGE}")
_belmoth_name_line(short_name "${BELMOTH_PRODUCT_SHORT_NAME}")
_belmoth_name_line(order_command "${BELMOTH_ORDER_COMMAND}")
_belmoth_name_line(affiliate_command "${BELMOTH_AFFILIATE_COMMAND}")
_belmoth_name_line(intake_command "${BELMOTH_INTAKE_COMMAND}")
_belmoth_name_line(customer_package "${BELMOTH_CUSTOMER_PACKAGE}")
_belmoth_name_line(vendor_package "${BELMOTH_VENDOR_PACKAGE}")
_belmoth_name_line(install_program_dir "${BELMOTH_INSTALL_PROGRAM_DIR}")
_belmoth_name_line(packaged_program_dir "${BELMOTH_PACKAGED_PROGRAM_DIR}")
_belmoth_name_line(app_id "${BELMOTH_APP_ID}")
_belmoth_name_line(vendor_short_name "${BELMOTH_VENDOR_SHORT_NAME}")
_belmoth_name_line(product_name_english "${BELMOTH_PRODUCT_NAME_ENGLISH}")
_belmoth_name_line(product_name_german "${BELMOTH_PRODUCT_NAME_GERMAN}")
_belmoth_name_line(edition_product_name "${BELMOTH_EDITION_PRODUCT_NAME}")
belmoth_write_when_changed(${belmoth_staging_dir}/product-names.sh "${belmoth_names_text}")
