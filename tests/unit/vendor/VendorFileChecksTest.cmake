# The vendor file's checks, run as the build runs them on the shipped file with one line
# changed; a refused file must name the line, the key and the reason exactly:
#   cmake -DSCRIPT=<VendorFile.cmake> -DSHIPPED=<vendor.conf> -DWORK=<scratch dir>
#         -DDATA=<tests/data/vendor> -P VendorFileChecksTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${SHIPPED}" shipped)
string(REGEX MATCHALL "\n" newlines "${shipped}")
list(LENGTH newlines last_line)

# The line number of a key in the shipped file.
function(line_of key result)
  string(FIND "${shipped}" "\n${key} =" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "${key} is not in ${SHIPPED}")
  endif()
  string(SUBSTRING "${shipped}" 0 ${position} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines count)
  math(EXPR line "${count} + 2")
  set(${result} ${line} PARENT_SCOPE)
endfunction()

# The shipped file with the line of the key replaced (or removed when the replacement is empty),
# the replacement taken literally.
function(with_line key replacement result)
  string(FIND "${shipped}" "\n${key} =" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${key} is not in ${SHIPPED}")
  endif()
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${shipped}" ${start} -1 rest)
  string(FIND "${rest}" "\n" length)
  math(EXPR after "${start} + ${length} + 1")
  string(SUBSTRING "${shipped}" 0 ${start} before)
  string(SUBSTRING "${shipped}" ${after} -1 rest)
  set(${result} "${before}${replacement}${rest}" PARENT_SCOPE)
endfunction()

# The lines of the output that name the file, joined by newlines; the characters that would cut
# or join CMake's list items are set aside meanwhile.
function(faults_of output file result)
  string(REPLACE "\\" "<backslash>" output "${output}")
  string(REPLACE ";" "<semicolon>" output "${output}")
  string(REPLACE "[" "<open>" output "${output}")
  string(REPLACE "]" "<close>" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(faults "")
  foreach(line IN LISTS lines)
    string(FIND "${line}" "${file}:" position)
    if(position EQUAL 0)
      string(APPEND faults "${line}\n")
    endif()
  endforeach()
  string(REPLACE "<backslash>" "\\" faults "${faults}")
  string(REPLACE "<semicolon>" ";" faults "${faults}")
  string(REPLACE "<open>" "[" faults "${faults}")
  string(REPLACE "<close>" "]" faults "${faults}")
  set(${result} "${faults}" PARENT_SCOPE)
endfunction()

set(case_number 0)
# Runs the check on the file; an empty expectation means the file must be taken. Each expected
# fault is "<line>: <key>: <reason>", several separated by newlines, in the order of their lines.
function(expect_file file expected description)
  execute_process(COMMAND ${CMAKE_COMMAND} "-DBELMOTH_VENDOR_FILE=${file}" -P "${SCRIPT}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  faults_of("${output}" "${file}" faults)
  set(wanted "")
  if(NOT expected STREQUAL "")
    string(REPLACE "\n" "\n${file}:" wanted "${file}:${expected}")
    string(APPEND wanted "\n")
  endif()
  if(output MATCHES "CMake Warning")
    message(SEND_ERROR "${description}: a CMake warning:\n${output}")
  elseif(expected STREQUAL "" AND NOT result EQUAL 0)
    message(SEND_ERROR "${description}: refused ${file}:\n${output}")
  elseif(NOT expected STREQUAL "" AND (result EQUAL 0 OR NOT faults STREQUAL wanted))
    message(SEND_ERROR "${description}: expected only\n${wanted}but got (result ${result}):\n${output}")
  endif()
endfunction()

function(expect text expected description)
  math(EXPR number "${case_number} + 1")
  set(case_number ${number} PARENT_SCOPE)
  set(file "${WORK}/case-${number}.conf")
  file(WRITE "${file}" "${text}")
  expect_file("${file}" "${expected}" "${description}")
endfunction()

# Checks that the file is taken and that the key's value is read exactly as expected.
function(expect_value text key expected description)
  math(EXPR number "${case_number} + 1")
  set(case_number ${number} PARENT_SCOPE)
  set(file "${WORK}/case-${number}.conf")
  file(WRITE "${file}" "${text}")
  file(WRITE "${WORK}/read-value.cmake" "include(\"${SCRIPT}\")\nbelmoth_read_vendor_file(\"${file}\")\n"
             "file(WRITE \"${WORK}/value-${number}\" \"\${BELMOTH_${key}}\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P "${WORK}/read-value.cmake"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "${description}: refused ${file}:\n${output}")
    return()
  endif()
  file(READ "${WORK}/value-${number}" value)
  if(NOT value STREQUAL expected)
    message(SEND_ERROR "${description}: read \"${value}\", not \"${expected}\"")
  endif()
endfunction()

expect("${shipped}" "" "the shipped file")

# A Windows editor's file: byte-order mark and CR LF line ends.
string(ASCII 239 187 191 byte_order_mark)
string(REPLACE "\n" "\r\n" windows_text "${shipped}")
expect("${byte_order_mark}${windows_text}" "" "byte-order mark and CR LF")

# key | value | the reason it is refused, or nothing where the value is taken
set(cases
  "street|Schönbrunner Straße 12|"
  "company|Ærø Øl & Søn – „Qualität“ €|"
  "package_maintainer_name|Łukasz Żółw|"
  "street|Kőrösi Csoma út 3|\"ő\" is not in code page 1252, which the wizard's texts use"
  "company|Łódź Software|\"Ł\" is not in code page 1252, which the wizard's texts use"
  "contact|Zoë 😀|\"😀\" is not in code page 1252, which the wizard's texts use"
  "street|Linden\tallee 17|holds a control character"
  "contact||empty"
  "order_page|http://shop.example/order?id=1|"
  "order_page|HTTPS://shop.example:8443/order|"
  "order_page|https://shop.example?p=1|"
  "homepage|https://www.quorvane.example/#downloads|"
  "order_page|ftp://shop.example/order|not an http:// or https:// address"
  "homepage|https://www.bücher.example/|the domain \"www.bücher.example\" is not ASCII: write it in its ASCII form (xn--...)"
  "sales_email|sales@bücher.example|the domain \"bücher.example\" is not ASCII: write it in its ASCII form (xn--...)"
  "homepage|https://www.xn--bcher-kva.example/|"
  "sales_email|sales@xn--bcher-kva.example|"
  "homepage|https://shop_1.example/|the domain \"shop_1.example\" is not letters, digits, '-' and '.'"
  "sales_email|sales@shop..example|the domain \"shop..example\" is not letters, digits, '-' and '.'"
  "referrer_script|javascript:alert(1)|not an http:// or https:// address"
  "homepage|www.quorvane.example|not an http:// or https:// address"
  "wire_transfer_page|https://|not an http:// or https:// address"
  "sales_email|sales.quorvane.example|not an e-mail address: a name, '@' and a domain with a dot"
  "sales_email|@quorvane.example|not an e-mail address: a name, '@' and a domain with a dot"
  "package_maintainer_email|packages@localhost|not an e-mail address: a name, '@' and a domain with a dot"
  "package_maintainer_email|packages.team@localhost|not an e-mail address: a name, '@' and a domain with a dot"
  "iban|DE89 3704 0044 0532 0130 00|"
  "iban|gb82west12345698765432|"
  "iban|NO9386011117947|"
  "iban|DE88370400440532013000|wrong check digits: mistyped?"
  "iban|DE89370400440532010300|wrong check digits: mistyped?"
  "iban|DE8937040044053201300|wrong check digits: mistyped?"
  "iban|DE89|not an IBAN: two letters, two check digits, then letters and digits"
  "iban|1289370400440532013000|not an IBAN: two letters, two check digits, then letters and digits"
  "iban|DE89-3704-0044-0532-0130-00|not an IBAN: two letters, two check digits, then letters and digits"
  "iban|DE8937040044|not an IBAN: it has 12 letters and digits, not 15 to 34"
  "bic|RSKODE33|"
  "bic|RSKODE3|not a BIC: 8 or 11 letters and digits"
  "bic|rskode33xxx|"
  "bic|RSKO DE33 XXX|"
  "bic|RSKODE33XXX |"
  "bic|RSKO-DE33|not a BIC: 8 or 11 letters and digits"
  "first_licence_euro|19|"
  "first_licence_euro|19.5|"
  "first_licence_euro|15.001|not a positive amount with at most two decimals, like 14.95"
  "first_licence_euro|15,00|not a positive amount with at most two decimals, like 14.95"
  "cd_surcharge_dollar|0.00|not a positive amount with at most two decimals, like 14.95"
  "cd_surcharge_euro|-8.95|not a positive amount with at most two decimals, like 14.95"
  "first_licence_euro|100000.00|"
  "first_licence_euro|0100000.0|"
  "first_licence_euro|100000.01|more than 100000.00, the highest price"
  "cd_surcharge_euro|100000.10|more than 100000.00, the highest price"
  "first_licence_euro|1000000|more than 100000.00, the highest price"
  "first_licence_dollar|99999999999999999999|more than 100000.00, the highest price"
  "further_licence_dollar|99999999999999999999|more than 100000.00, the highest price"
  "cd_surcharge_dollar|92233720368547758.08|more than 100000.00, the highest price"
  "further_licence_euro|15.00|"
  "further_licence_euro|15.01|dearer than the first licence (15.00)"
  "further_licence_dollar|19.95|dearer than the first licence (14.95)"
  "product_version|2.1|"
  "retention_years|7|"
  "retention_years|30|"
  "retention_years|0|not a number of years from 1 to 30, like 8"
  "retention_years|31|not a number of years from 1 to 30, like 8"
  "retention_years|08|not a number of years from 1 to 30, like 8"
  "retention_years|7.5|not a number of years from 1 to 30, like 8"
  "product_version|1.0.0-beta|not a version: up to four numbers separated by points, like 1.0.0"
  "vendor_short_name|Quorvane Software|not a folder name: only A-Z, a-z, 0-9, '.', '_' and '-', not starting with '.'"
  "vendor_short_name|..|not a folder name: only A-Z, a-z, 0-9, '.', '_' and '-', not starting with '.'"
  "product_name_german|Belmoth/Pro|names the wizard's cache folder, so it cannot hold a '/' or be '.' or '..'"
  "product_short_name|Belmoth|not a short name: only the lower-case letters a-z and the digits 0-9"
  "product_short_name|belmöth|not a short name: only the lower-case letters a-z and the digits 0-9"
  "menu_entry_id|belmoth_order|not a reverse domain name with three or more parts, like example.vendor.product_order"
  "company|Quorvane GmbH   # legal name|holds \" #\": a comment is a line of its own that starts with \"#\""
  "street|Lindenallee 17 #2|holds \" #\": a comment is a line of its own that starts with \"#\""
  "street|Lindenallee 17#2|"
  "account_holder|Müller & Söhne Software GmbH|"
  "account_holder|A/B-C?D:(E).F,G'H+I *$% ÄÖÜäöüß|"
  "account_holder|Ærø Software|\"Æ\" is not in the alphabet of a SEPA credit transfer: a-z A-Z 0-9 / - ? : ( ) . , ' + & * $ %, the blank and Ä Ö Ü ä ö ü ß"
  "account_holder|Quorvane_Software|\"_\" is not in the alphabet of a SEPA credit transfer: a-z A-Z 0-9 / - ? : ( ) . , ' + & * $ %, the blank and Ä Ö Ü ä ö ü ß"
  "account_holder|Quorvane \"Software\"|\"\"\" is not in the alphabet of a SEPA credit transfer: a-z A-Z 0-9 / - ? : ( ) . , ' + & * $ %, the blank and Ä Ö Ü ä ö ü ß"
  "account_holder|Quorvane€|\"€\" is not in the alphabet of a SEPA credit transfer: a-z A-Z 0-9 / - ? : ( ) . , ' + & * $ %, the blank and Ä Ö Ü ä ö ü ß"
  "package_maintainer_name|A. B. Smith & Co.|"
  "package_maintainer_email|packages,sales@quorvane.example|not an e-mail address: a name, '@' and a domain with a dot"
  "package_maintainer_email|packages@quorvane.example>|not an e-mail address: a name, '@' and a domain with a dot"
  "tax_status|small_business|"
  "tax_status|Kleinunternehmer|not a tax status: regular or small_business"
  "vendor_country_code|CH|the invoices know the tax law of DE (Germany) and AT (Austria) only"
  "vendor_country_code|de|the invoices know the tax law of DE (Germany) and AT (Austria) only"
  "vat_id|DE123456788|"
  "vat_id|de 136 695 976|"
  "vat_id|DE123456789|wrong check digit: mistyped?"
  "vat_id|DE136695967|wrong check digit: mistyped?"
  "vat_id|DE12345678|not a German VAT identification number: DE and 9 digits"
  "vat_id|ATU12345675|not a German VAT identification number: DE and 9 digits"
  "vat_id|DE-123456788|not a German VAT identification number: DE and 9 digits"
  "tax_number|21758021234|"
  "tax_number|2175802123|"
  "tax_number|5217 0580 21234|"
  "tax_number|217/5802/12|not a German tax number: 10 or 11 digits as the tax office writes them (like 217/5802/1234), or the 13 of the federal form"
  "tax_number|217-5802-1234|not a German tax number: 10 or 11 digits as the tax office writes them (like 217/5802/1234), or the 13 of the federal form"
  "tax_number|StNr 217/5802/1234|not a German tax number: 10 or 11 digits as the tax office writes them (like 217/5802/1234), or the 13 of the federal form"
  "register_number|HR B 4711, Handelsgericht Wien|"
  "register_number|Sąd Rejonowy|\"ą\" is not in code page 1252, which the wizard's texts use"
  "one_stop_shop|yes|"
  "one_stop_shop|ja|yes or no"
  "invoice_number_prefix|RE-2026_Q.1|"
  "invoice_number_prefix|RE/|not an invoice number prefix: A-Z, a-z, 0-9, '.', '_' and '-', starting with a letter or digit"
  "invoice_number_prefix|-RE|not an invoice number prefix: A-Z, a-z, 0-9, '.', '_' and '-', starting with a letter or digit"
  "invoice_number_prefix|Rechnungsnummer1|"
  "invoice_number_prefix|Rechnungsnummer12|an invoice number prefix has at most 16 characters, not 17"
  "invoice_counter|running|"
  "invoice_counter|monthly|yearly (the count starts anew each year) or running"
  "missing_country_is_vendor_country|yes|"
  "missing_country_is_vendor_country|1|yes or no")

# Values at and over the limits of later stages.
string(REPEAT "Ä" 70 payee)
list(APPEND cases "account_holder|${payee}|")
string(REPEAT "A" 71 payee)
list(APPEND cases "account_holder|${payee}|the payee of a credit transfer has at most 70 characters, not 71")
string(REPEAT "x" 62 summary)
list(APPEND cases "order_package_summary|${summary}|")
list(APPEND cases "order_package_summary|${summary}y|the first line of a package's description has at most 80 characters, so this has at most 62, not 63")
string(REPEAT "ü" 80 summary)
list(APPEND cases "affiliate_package_summary|${summary}|")
list(APPEND cases "affiliate_package_summary|${summary}y|the first line of a package's description has at most 80 characters, so this has at most 80, not 81")
string(REPEAT "ö" 78 word)
list(APPEND cases "company|Quorvane ${word} GmbH|")
list(APPEND cases "product_name_english|Belmoth ${word}x|the packages' descriptions are wrapped at 80 columns, so no word can have more than 78 characters")
string(REPEAT "q" 255 name)
list(APPEND cases "vendor_short_name|${name}|")
list(APPEND cases "product_name_german|${name}x|names a folder, so it can have at most 255 bytes in UTF-8, not 256")
string(REPEAT "q" 227 name)
list(APPEND cases "menu_entry_id|example.vendor.${name}|")
list(APPEND cases "menu_entry_id|example.vendor.${name}x|names the menu entry's files (<id>.metainfo.xml), so it can have at most 242 characters, not 243")
# The booking batch's numbers and accounts, in the ranges the format gives them.
list(APPEND cases
  "datev_adviser_number|1001|"
  "datev_adviser_number|9999999|"
  "datev_adviser_number|1000|not a tax adviser's number (Beraternummer): 1001 to 9999999"
  "datev_adviser_number|10000000|not a tax adviser's number (Beraternummer): 1001 to 9999999"
  "datev_adviser_number|012345|not a tax adviser's number (Beraternummer): 1001 to 9999999"
  "datev_client_number|1|"
  "datev_client_number|99999|"
  "datev_client_number|100000|not a client's number (Mandantennummer): 1 to 99999"
  "datev_client_number|0|not a client's number (Mandantennummer): 1 to 99999"
  "datev_fiscal_year_start|07-01|"
  "datev_fiscal_year_start|07-15|not the first day of a month written MM-DD, like 01-01: a month's bookings lie in one financial year"
  "datev_fiscal_year_start|13-01|not the first day of a month written MM-DD, like 01-01: a month's bookings lie in one financial year"
  "datev_fiscal_year_start|2026-01-01|not the first day of a month written MM-DD, like 01-01: a month's bookings lie in one financial year"
  "datev_account_length|9|not the digits of a general ledger account (Sachkontenlänge): 4 to 8"
  "datev_chart|SKR04|"
  "datev_chart|SKR 03|not a chart of accounts the booking batch names: SKR03 or SKR04"
  "datev_account_bank|12O0|not an account number: 1 to 9 digits, not all of them 0"
  "datev_account_bank|0000|not an account number: 1 to 9 digits, not all of them 0"
  "datev_account_receivables|1400|"
  "datev_account_receivables|100000|has 6 digits: an account has 4 (datev_account_length), a debtor 5"
  "datev_account_domestic|84000|has 5 digits, not the 4 of datev_account_length")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 key)
  list(GET parts 1 value)
  list(GET parts 2 reason)
  line_of(${key} line)
  with_line(${key} "${key} = ${value}\n" text)
  if(reason STREQUAL "")
    expect("${text}" "" "${key} = ${value}")
  else()
    expect("${text}" "${line}: ${key}: ${reason}" "${key} = ${value}")
  endif()
endforeach()

# Faults of the file rather than of one value.
line_of(street street_line)
string(ASCII 246 latin1_o_umlaut)
with_line(street "street = Sch${latin1_o_umlaut}nbrunner Stra${latin1_o_umlaut}e 12\n" text)
expect("${text}" "${street_line}: street: not UTF-8 text: save the file as UTF-8" "a line in Latin-1")

math(EXPR appended "${last_line} + 1")
expect("${shipped}colour = blue\n" "${appended}: colour: unknown key" "an unknown key")
expect("${shipped}Lindenallee 17\n" "${appended}: Lindenallee 17: not a \"key = value\" line" "a line without =")
line_of(company company_line)
expect("${shipped}company = Other GmbH\n" "${appended}: company: given before, on line ${company_line}"
       "a key given twice")
with_line(bic "" text)
math(EXPR shortened "${last_line} - 1")
expect("${text}" "${shortened}: bic: missing" "a missing key")

# The nouns the page texts call the product: one word, and a file written before they were
# keys keeps the texts as they were.
foreach(key product_noun_german product_noun_german_genitive product_noun_english)
  line_of(${key} noun_line)
  with_line(${key} "${key} = Anwendung\n" text)
  expect("${text}" "" "${key} = Anwendung")
  with_line(${key} "${key} = Zähl-Werk\n" text)
  expect("${text}" "" "${key} = Zähl-Werk")
  with_line(${key} "${key} = Mein Programm\n" text)
  expect("${text}" "${noun_line}: ${key}: a noun is one word, without blanks" "${key} = Mein Programm")
  with_line(${key} "${key} = Łódź\n" text)
  expect("${text}" "${noun_line}: ${key}: \"Ł\" is not in code page 1252, which the wizard's texts use"
         "${key} = Łódź")
endforeach()
set(without_nouns "${shipped}")
foreach(key product_noun_german product_noun_german_genitive product_noun_english)
  string(REGEX REPLACE "\n${key} = [^\n]*" "" without_nouns "${without_nouns}")
endforeach()
expect_value("${without_nouns}" PRODUCT_NOUN_GERMAN "Programm" "no product_noun_german")
expect_value("${without_nouns}" PRODUCT_NOUN_GERMAN_GENITIVE "Spiels" "no product_noun_german_genitive")
expect_value("${without_nouns}" PRODUCT_NOUN_ENGLISH "program" "no product_noun_english")

# A file written before the retention period was a key keeps the German one.
string(REGEX REPLACE "\nretention_years = [^\n]*" "" without_retention "${shipped}")
expect_value("${without_retention}" RETENTION_YEARS "8" "no retention_years")
# The tax settings together: the VAT ID and the tax number take the shape of the vendor's
# country, and the invoices must be able to name the seller.
function(with_lines text replacements result)
  set(shipped "${text}")
  while(replacements)
    list(POP_FRONT replacements key line)
    if(line STREQUAL "-")
      set(line "")
    else()
      set(line "${key} = ${line}\n")
    endif()
    with_line(${key} "${line}" shipped)
  endwhile()
  set(${result} "${shipped}" PARENT_SCOPE)
endfunction()
foreach(key tax_status tax_number vat_id one_stop_shop)
  line_of(${key} ${key}_line)
endforeach()
set(austrian vendor_country_code AT vat_id ATU12345675 tax_number "12 345/6789")
with_lines("${shipped}" "${austrian}" text)
expect("${text}" "" "an Austrian vendor")
with_lines("${shipped}" "${austrian};vat_id;ATU12345678" text)
expect("${text}" "${vat_id_line}: vat_id: wrong check digit: mistyped?" "an Austrian VAT ID mistyped")
with_lines("${shipped}" "${austrian};vat_id;DE123456788;tax_number;217/5802/1234" text)
expect("${text}" "${tax_number_line}: tax_number: not an Austrian tax number: 9 digits, like 12 345/6789
${vat_id_line}: vat_id: not an Austrian VAT identification number: ATU and 8 digits" "an Austrian vendor with German numbers")
with_lines("${shipped}" "tax_status;small_business;vat_id;-;register_number;-" text)
expect("${text}" "${tax_number_line}: tax_number: an e-invoice must name the seller by its VAT identification number or its register number (rule BR-CO-26 of EN 16931), not by a tax number alone: add vat_id or register_number"
       "a small business with a tax number only")
with_lines("${shipped}" "tax_status;small_business;vat_id;-" text)
expect("${text}" "" "a small business with a tax number and a register entry")
with_lines("${shipped}" "tax_status;small_business;tax_number;-;register_number;-" text)
expect("${text}" "" "a small business with a VAT ID only")
with_lines("${shipped}" "tax_number;-;vat_id;-" text)
expect("${text}" "${tax_status_line}: tax_status: an invoice must carry the vendor's tax number or VAT identification number: add tax_number or vat_id"
       "a vendor without tax number and VAT ID")
with_lines("${shipped}" "tax_status;small_business;one_stop_shop;yes" text)
expect("${text}" "${one_stop_shop_line}: one_stop_shop: a small business invoices without VAT, so it declares nothing in the one-stop shop: no"
       "a small business in the one-stop shop")
with_lines("${shipped}" "one_stop_shop;yes;vat_id;-" text)
math(EXPR shifted "${one_stop_shop_line} - 1")
expect("${text}" "${shifted}: one_stop_shop: the one-stop shop is used under the vendor's VAT identification number: add vat_id"
       "the one-stop shop without a VAT ID")
# A file written before the tax settings lacks the ones that must be chosen, and gets the law's
# own choice for the others.
with_lines("${shipped}" "tax_status;-;one_stop_shop;-;missing_country_is_vendor_country;-" text)
math(EXPR shortened "${last_line} - 3")
expect("${text}" "${shortened}: tax_status: missing" "no tax status")
with_lines("${shipped}" "one_stop_shop;-;missing_country_is_vendor_country;-;register_number;-" text)
expect_value("${text}" ONE_STOP_SHOP "no" "no one_stop_shop")
expect_value("${text}" MISSING_COUNTRY_IS_VENDOR_COUNTRY "no" "no missing_country_is_vendor_country")
expect_value("${text}" REGISTER_NUMBER "" "no register_number")
expect_value("${shipped}" VAT_ID "DE123456788" "the VAT ID without its blanks")
# Without the adviser's values the booking batch's keys are empty, never a guess.
string(REGEX REPLACE "\ndatev_[a-z_]+ = [^\n]*" "" without_datev "${shipped}")
expect_value("${without_datev}" DATEV_ACCOUNT_DOMESTIC "" "no datev_account_domestic")
expect_value("${without_datev}" DATEV_ADVISER_NUMBER "" "no datev_adviser_number")

# The maintainer's name in the packages' "name <e-mail>" fields; the reason names ";", which a
# list of cases cannot hold.
line_of(package_maintainer_name maintainer_line)
foreach(name "Quorvane <Packages>" "Müller, Söhne" "Quorvane (Packages)" "Quorvane [Packages]"
             "Quorvane: Packages" "Quorvane\\Packages" "Quorvane \"Packages\"" "packages@quorvane")
  with_line(package_maintainer_name "package_maintainer_name = ${name}\n" text)
  expect("${text}" "${maintainer_line}: package_maintainer_name: holds one of < > ( ) [ ] @ , ; : \\ \", which the packages' \"name <e-mail>\" fields cannot hold"
         "package_maintainer_name = ${name}")
endforeach()
with_line(package_maintainer_name "package_maintainer_name = Quorvane; Packages\n" text)
expect("${text}" "${maintainer_line}: package_maintainer_name: holds one of < > ( ) [ ] @ , ; : \\ \", which the packages' \"name <e-mail>\" fields cannot hold"
       "package_maintainer_name = Quorvane; Packages")

# A value is read as written, whatever CMake makes of its characters elsewhere, and never moves
# another line: each case is followed by a wrong IBAN, which must still be named at its line.
line_of(iban iban_line)
function(expect_literal value)
  with_line(company "company = ${value}\n" text)
  expect_value("${text}" COMPANY "${value}" "company = ${value}: read as written")
  with_line(iban "iban = DE88370400440532013000\n" shipped)
  with_line(company "company = ${value}\n" text)
  expect("${text}" "${iban_line}: iban: wrong check digits: mistyped?" "company = ${value}: the lines after it")
  set(case_number ${case_number} PARENT_SCOPE)
endfunction()
set(dollar "$")
expect_literal("Quorvane \\")
expect_literal("Quorvane\\")
expect_literal("Quorvane \\n GmbH")
expect_literal("Quorvane; Software")
expect_literal("Quorvane;")
expect_literal("Quorvane [Software")
expect_literal("Quorvane] Software")
expect_literal("Quorvane ${dollar}{HOME} ${dollar}ENV{HOME} ${dollar}")
expect_literal("Quorvane \"Software\"")
string(ASCII 194 160 no_break_space)
with_line(company "company =${no_break_space}Quorvane GmbH${no_break_space} \t\n" text)
expect_value("${text}" COMPANY "Quorvane GmbH" "blanks and no-break spaces around a value")

# A comment is a whole line, whatever blanks come before its "#".
line_of(company company_line)
with_line(company "   # company = Other GmbH\n\t# more\ncompany = Quorvane GmbH\n" text)
expect_value("${text}" COMPANY "Quorvane GmbH" "indented comment lines")

# A NUL byte is named at its line, and CMake, which cannot hold one in a string, is not asked to.
line_of(street street_line)
string(FIND "${shipped}" "\nstreet =" street_start)
string(SUBSTRING "${shipped}" 0 ${street_start} before_street)
with_line(street "" after_street)
string(LENGTH "${before_street}" before_length)
math(EXPR before_length "${before_length} + 1")
string(SUBSTRING "${after_street}" ${before_length} -1 after_street)
file(WRITE "${WORK}/before-street" "${before_street}\n")
file(WRITE "${WORK}/after-street" "${after_street}")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${WORK}/before-street" "${DATA}/nul-byte-line.conf"
                        "${WORK}/after-street"
                OUTPUT_FILE "${WORK}/nul-byte.conf" COMMAND_ERROR_IS_FATAL ANY)
expect_file("${WORK}/nul-byte.conf" "${street_line}: street: holds a NUL byte" "a NUL byte")

# A folder given for the file.
execute_process(COMMAND ${CMAKE_COMMAND} "-DBELMOTH_VENDOR_FILE=${WORK}" -P "${SCRIPT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# CMake wraps an error's lines.
string(REGEX REPLACE "[ \n]+" " " flat_output "${output}")
string(FIND "${flat_output}" "${WORK}: a directory, not the vendor file" position)
if(result EQUAL 0 OR position EQUAL -1)
  message(SEND_ERROR "a directory for the vendor file: not called one (result ${result}):\n${output}")
endif()
