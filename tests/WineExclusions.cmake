# Test cases of the wizard's layers that cannot run under Wine, per test program, each with the
# reason. All of them run in the Linux suite.

# GoogleTest's Windows build matches death-test messages with its own simple regular
# expressions, which have no bracket expressions such as the [0-9] these messages need.
set(BELMOTH_WINE_EXCLUDED_persistence_tests PersistentObjectDeathTest.*)
set(BELMOTH_WINE_EXCLUDED_singleton_tests SingletonDeathTest.*)

# These cases build their fixtures from Linux's own: /proc/self/exe, symbolic links, and a
# settings store that QSettings::setPath moves into a folder, where on Windows it is the one
# registry of the prefix.
set(BELMOTH_WINE_EXCLUDED_desktop_query_tests ProgramDirectoryTest.*)

# Reading the PDF back needs poppler's and zbar's programs (pdftoppm, pdftotext, pdfinfo,
# zbarimg), which are Linux programs a Windows program cannot start with its own paths. The
# Windows end-to-end test reads the installed wizard's PDF with them from outside Wine.
set(BELMOTH_WINE_EXCLUDED_order_codes_tests CodeScan.*)
set(BELMOTH_WINE_EXCLUDED_order_letter_tests LetterLineGaps.*)
set(BELMOTH_WINE_EXCLUDED_print_preview_tests PrintDocument.ALongLetterTakesAsManyPagesAsItNeeds
  PrintDocument.ALetterAFewLinesTooLongIsPrintedSmallerOnOnePage
  # the offscreen platform's text widths, as below
  PrintPreviewForm.CaptionsInBothLanguagesFitTheirButtons)

# Qt's offscreen platform on Windows draws without the system's fonts: it measures every text
# with a stand-in about twice as wide as the window's fonts (7 letters take 112 pixels), so the
# cases that check that texts fit (their boxes without a scroll bar among them) and focus outlines cover their controls cannot hold there. The
# windows platform the installed wizard uses has the fonts (the end-to-end test drives it). A card
# order is handed to the browser through Wine's own hand-off to the host, which the tests'
# recording browser does not stand in for.
set(BELMOTH_WINE_EXCLUDED_wizard_engine_tests Pages/TextFitTest.* Palettes/FocusVisibility.*
  InfoMemos.EveryShippedTextFitsItsBoxWithoutAScrollBar Orders/CancelQuestionAfterAnOrder.*)

# Programs not run under Wine at all, with the reason.
# browser_open_tests, online_order_tests: every case hands an address to the browser, which under
# Wine goes through Wine's hand-off to the host's opener, outside the recording browser the tests
# put on the PATH. save_dialog_language_tests: Qt's file dialog waits under Wine for the volume
# information of the host's root drive, which Wine refuses, and the case never ends.
set(BELMOTH_WINE_NOT_RUN browser_open_tests online_order_tests save_dialog_language_tests)
