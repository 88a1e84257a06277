# The product's build refuses a vendor IBAN with wrong check digits before it builds anything:
#   cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -P VendorIbanBuildTest.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${WORK}" "-DBELMOTH_VENDOR_IBAN=DE33 3701 9900 4711 0815 00"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE "${WORK}")
if(result EQUAL 0 OR NOT output MATCHES "wrong check digits")
  message(SEND_ERROR "The build took a mistyped vendor IBAN (result ${result}):\n${output}")
endif()
