# Builds the product from the shipped vendor file with a vendor's edits (another vendor and
# product under names of its own, umlauts in them, other prices) and checks that they reach the
# letter, the page texts and the packages exactly, and that neither package names the shipped
# vendor or product anywhere: not in a field, a path or a text file. The vendor is Austrian and
# uses the one-stop shop: its intake's invoices are checked as the vendor issues them (see
# EditedVendorInvoiceTest.cpp). A file with a wrong value must stop the build at configuring,
# and so must the shipped product's changelog:
#   cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -DGENERATOR=<generator> -DBUILD_TYPE=<type>
#         -P EditedVendorBuildTest.cmake
# The build directory is kept between runs, so that a second run builds only what changed.
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE}/vendor.conf" vendor_text)
# What names the shipped vendor and product, which the edited packages must not say.
set(shipped_names)
foreach(key vendor_short_name company contact product_name_german product_name_english product_short_name
    package_maintainer_name package_maintainer_email)
  string(REGEX MATCH "\n${key} = ([^\n]*)\n" ignored "${vendor_text}")
  list(APPEND shipped_names "${CMAKE_MATCH_1}")
endforeach()

set(edits
  "vendor_short_name|Muellersoft"
  "company|Müller & Söhne Software GmbH"
  "contact|Jürgen Müller"
  "street|Schönbrunner Straße 12"
  "postal_code_and_town|8010 Graz"
  "country_german|Österreich"
  "country_english|Austria"
  "sales_email|verkauf@mueller-soehne.example"
  "referrer_script|https://www.mueller-soehne.example/cgi-bin/referrer.pl"
  "order_page|https://www.mueller-soehne.example/bestellen/zaehlwerk/karte.html"
  "wire_transfer_form_script|https://www.mueller-soehne.example/cgi-bin/wtform.pl"
  "wire_transfer_page|https://www.mueller-soehne.example/ueberweisung/zaehlwerk"
  "account_holder|Müller & Söhne Software GmbH"
  "bank_name_german|Steiermärkische Sparkasse"
  "bank_name_english|Steiermärkische Sparkasse, Graz, Austria"
  "iban|AT61 1904 3002 3457 3201"
  "bic|BKAUATWW"
  "product_name_german|Zählwerk"
  "product_name_english|Zählwerk"
  "product_short_name|zaehlwerk"
  "first_licence_euro|19.90"
  "further_licence_euro|12.50"
  "cd_surcharge_euro|5.00"
  "first_licence_dollar|21.95"
  "further_licence_dollar|14.95"
  "cd_surcharge_dollar|6.50"
  "package_maintainer_name|Jürgen Müller"
  "package_maintainer_email|pakete@mueller-soehne.example"
  "homepage|https://www.mueller-soehne.example/"
  "order_package_summary|Order wizard for Zählwerk"
  "affiliate_package_summary|Vendor tools for the Zählwerk order wizard: affiliate files, order intake"
  "menu_entry_id|example.mueller-soehne.zaehlwerk_order"
  "vendor_country_code|AT"
  "tax_number|68 123/4567"
  "vat_id|ATU12345675"
  "register_number|FN 123456a, Landesgericht für ZRS Graz"
  "one_stop_shop|yes")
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
set(configure ${CMAKE_COMMAND} -S "${SOURCE}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "-DBELMOTH_VENDOR_FILE=${WORK}/vendor.conf" -DBELMOTH_BENCH=OFF -DBELMOTH_EDITED_VENDOR_TEST=ON
    # The packages need only the programs and their files, not every test of this build.
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)

# The shipped changelog is another product's history: configuring stops with the first entry of
# the product's own, which pasted as its changelog is taken.
execute_process(COMMAND ${configure} "-DBELMOTH_CHANGELOG=${SOURCE}/packaging/changelog"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCH "\nzaehlwerk-order \\(1\\.0\\.0-1\\) bookworm; urgency=medium\n\n  \\* First release\\.\n\n -- Jürgen Müller <pakete@mueller-soehne\\.example>  [^\n]+\n"
       entry "${output}")
if(result EQUAL 0 OR entry STREQUAL "")
  message(FATAL_ERROR "The shipped product's changelog did not stop the build with a first entry (result ${result}):\n${output}")
endif()
string(SUBSTRING "${entry}" 1 -1 entry)
file(WRITE "${WORK}/changelog" "${entry}")
run("Configuring with the edited file and its changelog" ${configure} "-DBELMOTH_CHANGELOG=${WORK}/changelog")
run("Building the edited product and its test"
    ${CMAKE_COMMAND} --build "${build}" --parallel 2 --target edited_vendor_tests edited_vendor_invoice_tests
    belmoth-order belmoth-affiliate belmoth-intake belmoth_letter_templates belmoth_mail_templates
    belmoth_package_documents)
file(MAKE_DIRECTORY "${WORK}/home/runtime")
file(CHMOD "${WORK}/home/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
foreach(test edited_vendor_tests edited_vendor_invoice_tests)
  run("The edited product's ${test}"
      ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "HOME=${WORK}/home" "XDG_RUNTIME_DIR=${WORK}/home/runtime"
      "XDG_CONFIG_HOME=${WORK}/home/config" "XDG_CACHE_HOME=${WORK}/home/cache" LC_ALL=C.UTF-8
      "${build}/tests/${test}")
endforeach()
# The installed product under its own names, and a postal order with it.
foreach(check layout postal-order)
  run("The installed edited product's ${check}" ${CMAKE_COMMAND} -E env "XDG_RUNTIME_DIR=${WORK}/home/runtime"
      "${SOURCE}/tests/e2e/package/installed-product-test.sh" "${build}" ${check})
endforeach()

# The packages' control fields, as CPack writes them.
include("${build}/CPackConfig.cmake")
function(expect_equal name actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${name} is\n${actual}\nnot\n${expected}")
  endif()
endfunction()
expect_equal(Maintainer "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" "Jürgen Müller <pakete@mueller-soehne.example>")
expect_equal(Homepage "${CPACK_DEBIAN_PACKAGE_HOMEPAGE}" "https://www.mueller-soehne.example/")
expect_equal("the order wizard's Description" "${CPACK_DEBIAN_CUSTOMER_DESCRIPTION}" "Order wizard for Zählwerk (German edition)
Walks a customer through buying licences for Zählwerk by
Müller & Söhne Software GmbH: online by card, online with payment by wire
transfer, by phone through a reseller, or by postal mail with a printed
order letter. Start it from the applications menu or as zaehlwerk-order.")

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
expect_in(packaging/copyright " This program is distributed together with the trial version of Zählwerk.
 You may install it, run it to order licences for Zählwerk from Müller &
 Söhne Software GmbH, and pass it on unchanged together with the trial
 version. Any other use, modification or reverse engineering requires the
 written permission of Müller & Söhne Software GmbH.
")
expect_in(packaging/example.mueller-soehne.zaehlwerk_order.metainfo.xml
          "<developer_name>Müller &amp; Söhne Software GmbH</developer_name>")
expect_in(packaging/example.mueller-soehne.zaehlwerk_order.metainfo.xml "<binary>zaehlwerk-order</binary>")
expect_in(packaging/example.mueller-soehne.zaehlwerk_order.desktop
          "Icon=zaehlwerk-order\nExec=zaehlwerk-order\nTerminal=false\nCategories=Office;\nStartupWMClass=zaehlwerk-order\n")
expect_in(packaging/changelog "\n -- Jürgen Müller <pakete@mueller-soehne.example>  ")
expect_in(packaging/man/zaehlwerk-order.1 ".TH ZAEHLWERK-ORDER 1 ")
expect_in(packaging/man/zaehlwerk-order.1 "by\nMüller & Söhne Software GmbH.")
expect_in(packaging/man/zaehlwerk-order.1 ".I ~/.cache/Muellersoft/Zählwerk/")
expect_in(packaging/man/zaehlwerk-order.1 ".IR $TMPDIR/zaehlwerk\\-letter\\- XXXXXX")
expect_in(packaging/man/zaehlwerk-intake.1 ".BR ZAEHLWERK_REFERENCE ,")
expect_in(packaging/man/zaehlwerk-intake.1 "zaehlwerk\\-intake scan post/")

# The packages themselves: no field, no path and no text file of either names the shipped vendor
# or product, in any case.
file(REMOVE_RECURSE "${build}/packages")
run("Packing the edited product" ${CMAKE_COMMAND} -E chdir "${build}" cpack -G DEB)
file(GLOB packages "${build}/packages/*.deb")
list(TRANSFORM packages REPLACE "^.*/" "" OUTPUT_VARIABLE package_files)
list(SORT package_files)
expect_equal("the packages" "${package_files}" "zaehlwerk-affiliate_1.0.0-1_amd64.deb;zaehlwerk-order_1.0.0-1_amd64.deb")
set(grep_names)
foreach(name IN LISTS shipped_names)
  list(APPEND grep_names -e "${name}")
endforeach()
foreach(package IN LISTS packages)
  get_filename_component(package_name "${package}" NAME)
  set(tree "${WORK}/unpacked/${package_name}")
  file(REMOVE_RECURSE "${tree}")
  file(MAKE_DIRECTORY "${WORK}/unpacked")
  run("Unpacking ${package_name}" dpkg-deb --raw-extract "${package}" "${tree}")
  execute_process(COMMAND dpkg-deb --info "${package}" OUTPUT_VARIABLE fields)
  execute_process(COMMAND dpkg-deb --contents "${package}" OUTPUT_VARIABLE paths)
  string(TOLOWER "${fields}\n${paths}" fields_and_paths)
  foreach(name IN LISTS shipped_names)
    string(TOLOWER "${name}" lower)
    string(FIND "${fields_and_paths}" "${lower}" found)
    if(NOT found EQUAL -1)
      message(SEND_ERROR "${package_name} names \"${name}\" in a field or a path:\n${fields}\n${paths}")
    endif()
  endforeach()
  # Text files as they are and compressed ones unpacked; the programs are no text.
  execute_process(COMMAND env LC_ALL=C grep -rIilF ${grep_names} "${tree}" OUTPUT_VARIABLE named)
  execute_process(COMMAND env LC_ALL=C find "${tree}" -name "*.gz" -exec zgrep -ilF ${grep_names} {} +
                  OUTPUT_VARIABLE compressed_named)
  if(NOT "${named}${compressed_named}" STREQUAL "")
    message(SEND_ERROR "${package_name} names the shipped vendor or product (${shipped_names}) in:\n${named}${compressed_named}")
  endif()
endforeach()
