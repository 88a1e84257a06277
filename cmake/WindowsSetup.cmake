# The Windows edition's setup program (makensis): the program directory as `cmake --install`
# stages it, installed under Program Files in the vendor's and the product's names, with the
# InstallPath value, a Start-menu entry and an uninstaller registered with Windows. The target
# windows_setup writes it to packages/.
if(BELMOTH_LANGUAGE STREQUAL "English")
  set(belmoth_setup_name belmoth-order-en-${BELMOTH_PRODUCT_VERSION}-setup.exe)
  set(belmoth_nsis_product_name ${BELMOTH_PRODUCT_NAME_ENGLISH})
  set(belmoth_nsis_language English)
else()
  set(belmoth_setup_name belmoth-order-${BELMOTH_PRODUCT_VERSION}-setup.exe)
  set(belmoth_nsis_product_name ${BELMOTH_PRODUCT_NAME_GERMAN})
  set(belmoth_nsis_language German)
endif()

# A name in an NSIS string: "$" starts a variable and a double quote ends the string.
function(belmoth_nsis_string out text)
  string(REPLACE "$" "$$" text "${text}")
  string(REPLACE "\"" "$\\\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
belmoth_nsis_string(belmoth_nsis_vendor "${BELMOTH_VENDOR_SHORT_NAME}")
belmoth_nsis_string(belmoth_nsis_product "${belmoth_nsis_product_name}")
belmoth_nsis_string(belmoth_nsis_company "${BELMOTH_COMPANY}")
# Windows' file version has four numbers.
string(REPLACE "." ";" belmoth_version_numbers "${BELMOTH_PRODUCT_VERSION}")
list(APPEND belmoth_version_numbers 0 0 0 0)
list(SUBLIST belmoth_version_numbers 0 4 belmoth_version_numbers)
list(JOIN belmoth_version_numbers "." belmoth_nsis_file_version)

set(belmoth_setup_dir ${CMAKE_BINARY_DIR}/setup)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/setup.nsi.in ${belmoth_setup_dir}/setup.nsi @ONLY)

find_program(BELMOTH_MAKENSIS makensis)
if(BELMOTH_MAKENSIS)
  add_custom_target(windows_setup
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${belmoth_setup_dir}/staging
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${belmoth_setup_dir}/staging
            --component customer
    COMMAND ${CMAKE_COMMAND} -DSTAGING=${belmoth_setup_dir}/staging -DOUTPUT=${belmoth_setup_dir}
            -P ${CMAKE_CURRENT_LIST_DIR}/windows/SetupFileLists.cmake
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packages
    COMMAND ${BELMOTH_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DFILE_LISTS=${belmoth_setup_dir}
            -DOUTFILE=${CMAKE_BINARY_DIR}/packages/${belmoth_setup_name} ${belmoth_setup_dir}/setup.nsi
    DEPENDS belmoth-order belmoth_letter_templates belmoth_program_runtime
    COMMENT "Making the setup program packages/${belmoth_setup_name}"
    VERBATIM)
endif()
