# The build's IBAN check, run as the build runs it, on good and bad accounts:
#   cmake -DCHECK=<IbanCheck.cmake> -P IbanCheckTest.cmake
set(good "DE89 3704 0044 0532 0130 00" "gb82west12345698765432" "NO9386011117947")
set(bad_check_digits "DE88370400440532013000" "DE89370400440532010300" "DE8937040044053201300")
set(bad_shape "DE89" "1289370400440532013000" "DE89-3704-0044-0532-0130-00")

function(run_check iban expected_result expected_message)
  execute_process(COMMAND ${CMAKE_COMMAND} "-DBELMOTH_VENDOR_IBAN=${iban}" -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE output)
  if(expected_result EQUAL 0 AND NOT result EQUAL 0)
    message(SEND_ERROR "'${iban}' was refused:\n${output}")
  elseif(NOT expected_result EQUAL 0 AND (result EQUAL 0 OR NOT output MATCHES "${expected_message}"))
    message(SEND_ERROR "'${iban}' was not refused for '${expected_message}' (result ${result}):\n${output}")
  endif()
endfunction()

foreach(iban IN LISTS good)
  run_check("${iban}" 0 "")
endforeach()
foreach(iban IN LISTS bad_check_digits)
  run_check("${iban}" 1 "wrong check digits")
endforeach()
foreach(iban IN LISTS bad_shape)
  run_check("${iban}" 1 "is not an IBAN")
endforeach()
