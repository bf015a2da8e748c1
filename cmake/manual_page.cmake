# cmake -DPAGE=<page> -DOUTPUT=<page>.gz -P manual_page.cmake: fails on any warning that man gives of the page, as
# lintian would, and writes it compressed as Debian keeps manual pages.
execute_process(COMMAND env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
                OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE failed)
if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${PAGE}:\n${warnings}")
endif()
execute_process(COMMAND gzip -9n -c ${PAGE} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
