# The vendor file's checks, run as the build runs them on the shipped file with one line
# changed; a refused file must name the line, the key and the reason exactly:
#   cmake -DSCRIPT=<VendorFile.cmake> -DSHIPPED=<vendor.conf> -DWORK=<scratch dir> -P VendorFileChecksTest.cmake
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

# The shipped file with the line of the key replaced (or removed when the replacement is empty).
function(with_line key replacement result)
  string(REGEX REPLACE "(^|\n)${key} =[^\n]*\n" "\\1${replacement}" text "${shipped}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

set(case_number 0)
# Runs the check on the text; an empty expectation means the file must be taken.
function(expect text expected description)
  math(EXPR number "${case_number} + 1")
  set(case_number ${number} PARENT_SCOPE)
  set(file "${WORK}/case-${number}.conf")
  file(WRITE "${file}" "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} "-DBELMOTH_VENDOR_FILE=${file}" -P "${SCRIPT}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX MATCHALL "${WORK}/case-${number}\\.conf:[0-9]+: [^\n]*" faults "${output}")
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${description}: refused ${file}:\n${output}")
    endif()
  elseif(result EQUAL 0 OR NOT faults STREQUAL "${file}:${expected}")
    message(SEND_ERROR "${description}: expected only\n  ${file}:${expected}\nbut got (result ${result}):\n${output}")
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
  "order_page|ftp://shop.example/order|not an http:// or https:// address"
  "referrer_script|javascript:alert(1)|not an http:// or https:// address"
  "homepage|www.quorvane.example|not an http:// or https:// address"
  "wire_transfer_page|https://|not an http:// or https:// address"
  "sales_email|sales.quorvane.example|not an e-mail address: a name, '@' and a domain with a dot"
  "sales_email|@quorvane.example|not an e-mail address: a name, '@' and a domain with a dot"
  "package_maintainer_email|packages@localhost|not an e-mail address: a name, '@' and a domain with a dot"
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
  "bic|RSKODE3|not a BIC: 8 or 11 capital letters and digits"
  "bic|rskode33xxx|not a BIC: 8 or 11 capital letters and digits"
  "first_licence_euro|19|"
  "first_licence_euro|19.5|"
  "first_licence_euro|15.001|not a positive amount with at most two decimals, like 14.95"
  "first_licence_euro|15,00|not a positive amount with at most two decimals, like 14.95"
  "cd_surcharge_dollar|0.00|not a positive amount with at most two decimals, like 14.95"
  "cd_surcharge_euro|-8.95|not a positive amount with at most two decimals, like 14.95"
  "further_licence_euro|15.00|"
  "further_licence_euro|15.01|dearer than the first licence (15.00)"
  "further_licence_dollar|19.95|dearer than the first licence (14.95)"
  "product_version|2.1|"
  "product_version|1.0.0-beta|not a version: up to four numbers separated by points, like 1.0.0"
  "vendor_short_name|Quorvane Software|not a folder name: letters, digits, '.', '_' and '-', not starting with '.'"
  "vendor_short_name|..|not a folder name: letters, digits, '.', '_' and '-', not starting with '.'"
  "product_name_german|Belmoth/Pro|names the wizard's cache folder, so it cannot hold a '/' or be '.' or '..'"
  "product_short_name|Belmoth|not lower-case letters and digits"
  "menu_entry_id|belmoth_order|not a reverse domain name with three or more parts, like example.vendor.product_order")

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
