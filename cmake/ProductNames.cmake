# Every name under which the product is installed follows the vendor file's product_short_name,
# so that a vendor who changes it changes them all: the commands, the packages, the program
# directory, the icons, the temporary folders and the key program's environment.
#
# belmoth_product_names() reads BELMOTH_PRODUCT_SHORT_NAME and sets:
#   BELMOTH_ORDER_COMMAND      <short>-order: the wizard's command, its icons, its program
#                              directory below lib/, the German edition's package and the source
#                              package of all of them
#   BELMOTH_ENGLISH_PACKAGE    <short>-order-en: the English edition's package
#   BELMOTH_AFFILIATE_COMMAND  <short>-affiliate: the affiliate file tool and the vendor's package
#   BELMOTH_INTAKE_COMMAND     <short>-intake: the intake tool and its share/ folder
#   BELMOTH_ENVIRONMENT_PREFIX <SHORT>_: the start of the environment variables that carry an
#                              order to the vendor's registration-code program

include_guard(GLOBAL)

function(belmoth_product_names)
  set(short ${BELMOTH_PRODUCT_SHORT_NAME})
  set(BELMOTH_ORDER_COMMAND ${short}-order PARENT_SCOPE)
  set(BELMOTH_ENGLISH_PACKAGE ${short}-order-en PARENT_SCOPE)
  set(BELMOTH_AFFILIATE_COMMAND ${short}-affiliate PARENT_SCOPE)
  set(BELMOTH_INTAKE_COMMAND ${short}-intake PARENT_SCOPE)
  string(TOUPPER "${short}_" prefix)
  set(BELMOTH_ENVIRONMENT_PREFIX ${prefix} PARENT_SCOPE)
endfunction()
