# Builds the product from the shipped vendor file with a vendor's edits (umlauts in the company
# and the street, other prices) and checks that they reach the letter, the page texts and the
# packages exactly; a file with a wrong value must stop the build at configuring:
#   cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -DGENERATOR=<generator> -DBUILD_TYPE=<type>
#         -P EditedVendorBuildTest.cmake
# The build directory is kept between runs, so that a second run builds only what changed.
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE}/vendor.conf" vendor_text)
set(edits
  "vendor_short_name|Muellersoft"
  "company|Müller & Söhne Software GmbH"
  "contact|Jürgen Müller"
  "street|Schönbrunner Straße 12"
  "postal_code_and_town|8010 Graz"
  "country_german|Österreich"
  "country_english|Austria"
  "account_holder|Müller & Söhne Software GmbH"
  "bank_name_german|Steiermärkische Sparkasse"
  "bank_name_english|Steiermärkische Sparkasse, Graz, Austria"
  "iban|AT61 1904 3002 3457 3201"
  "bic|BKAUATWW"
  "first_licence_euro|19.90"
  "further_licence_euro|12.50"
  "cd_surcharge_euro|5.00"
  "first_licence_dollar|21.95"
  "further_licence_dollar|14.95"
  "cd_surcharge_dollar|6.50"
  "package_maintainer_name|Jürgen Müller"
  "package_maintainer_email|pakete@mueller-soehne.example"
  "homepage|https://www.mueller-soehne.example/")
foreach(edit IN LISTS edits)
  string(REPLACE "|" ";" parts "${edit}")
  list(GET parts 0 key)
  list(GET parts 1 value)
  string(REGEX REPLACE "\n${key} =[^\n]*\n" "\n${key} = ${value}\n" vendor_text "${vendor_text}")
endforeach()
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/vendor.conf" "${vendor_text}")

function(run description)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${description} failed (${result}):\n${output}")
  endif()
endfunction()

# A wrong value stops the build with its line.
string(REPLACE "iban = AT61 1904 3002 3457 3201" "iban = AT62 1904 3002 3457 3201" refused_text "${vendor_text}")
file(WRITE "${WORK}/refused.conf" "${refused_text}")
file(REMOVE_RECURSE "${WORK}/refused")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${WORK}/refused" -G "${GENERATOR}"
                        "-DBELMOTH_VENDOR_FILE=${WORK}/refused.conf"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE "${WORK}/refused")
string(REGEX MATCH "\n[^\n]*refused.conf:[0-9]+: iban: [^\n]*" refusal "\n${output}")
string(FIND "${refused_text}" "\niban =" iban_position)
string(SUBSTRING "${refused_text}" 0 ${iban_position} before_iban)
string(REGEX MATCHALL "\n" newlines "${before_iban}")
list(LENGTH newlines iban_line)
math(EXPR iban_line "${iban_line} + 2")
if(result EQUAL 0 OR NOT refusal STREQUAL "\n${WORK}/refused.conf:${iban_line}: iban: wrong check digits: mistyped?")
  message(SEND_ERROR "The build took a mistyped IBAN (result ${result}):\n${output}")
endif()

set(build "${WORK}/build")
run("Configuring with the edited file"
    ${CMAKE_COMMAND} -S "${SOURCE}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "-DBELMOTH_VENDOR_FILE=${WORK}/vendor.conf" -DBELMOTH_BENCH=OFF -DBELMOTH_EDITED_VENDOR_TEST=ON)
run("Building the edited product's test"
    ${CMAKE_COMMAND} --build "${build}" --target edited_vendor_tests --parallel 2)
file(MAKE_DIRECTORY "${WORK}/home/runtime")
file(CHMOD "${WORK}/home/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
run("The edited product's test"
    ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "HOME=${WORK}/home" "XDG_RUNTIME_DIR=${WORK}/home/runtime"
    "XDG_CONFIG_HOME=${WORK}/home/config" "XDG_CACHE_HOME=${WORK}/home/cache" LC_ALL=C.UTF-8
    "${build}/tests/edited_vendor_tests")

# The packages' control fields, as CPack writes them.
include("${build}/CPackConfig.cmake")
function(expect_equal name actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${name} is\n${actual}\nnot\n${expected}")
  endif()
endfunction()
expect_equal(Maintainer "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" "Jürgen Müller <pakete@mueller-soehne.example>")
expect_equal(Homepage "${CPACK_DEBIAN_PACKAGE_HOMEPAGE}" "https://www.mueller-soehne.example/")
expect_equal("the order wizard's Description" "${CPACK_DEBIAN_CUSTOMER_DESCRIPTION}" "Order wizard for Belmoth (German edition)
Walks a customer through buying licences for Belmoth by
Müller & Söhne Software GmbH: online by card, online with payment by wire
transfer, by phone through a reseller, or by postal mail with a printed
order letter. Start it from the applications menu or as belmoth-order.")

# The files in the packages that name the vendor.
function(expect_in file expected)
  file(READ "${build}/${file}" text)
  string(FIND "${text}" "${expected}" found)
  if(found EQUAL -1)
    message(SEND_ERROR "${file} lacks\n${expected}\nIt reads:\n${text}")
  endif()
endfunction()
expect_in(packaging/copyright "Upstream-Contact: Jürgen Müller <pakete@mueller-soehne.example>
Source: https://www.mueller-soehne.example/")
expect_in(packaging/copyright "Copyright: 2026 Müller & Söhne Software GmbH")
expect_in(packaging/copyright " This program is distributed together with the trial version of Belmoth. You
 may install it, run it to order licences for Belmoth from Müller & Söhne
 Software GmbH, and pass it on unchanged together with the trial version. Any
 other use, modification or reverse engineering requires the written
 permission of Müller & Söhne Software GmbH.
")
expect_in(packaging/example.quorvane.belmoth_order.metainfo.xml
          "<developer_name>Müller &amp; Söhne Software GmbH</developer_name>")
expect_in(packaging/changelog "\n -- Jürgen Müller <pakete@mueller-soehne.example>  ")
file(READ "${build}/packaging/changelog" packaged_changelog)
if(packaged_changelog MATCHES "Quorvane")
  message(SEND_ERROR "The packaged changelog names another maker:\n${packaged_changelog}")
endif()
expect_in(packaging/man/belmoth-order.1 "by\nMüller & Söhne Software GmbH.")
expect_in(packaging/man/belmoth-order.1 ".I ~/.cache/Muellersoft/Belmoth/")
