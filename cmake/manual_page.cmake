# cmake -DPAGE=<page> -DOUTPUT=<page>.gz [-DJAPANESE=ON] -P manual_page.cmake: fails on any warning that man gives of the
# page, as lintian would, and writes it compressed as Debian keeps manual pages. A page that is not the Japanese one is
# read on consoles without a locale, as root's or over ssh: it must be plain ASCII, and read so without a warning.
if(JAPANESE)
    set(reading LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z)
else()
    execute_process(COMMAND iconv -f ASCII -t ASCII ${PAGE} OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE not_ascii)
    if(not_ascii)
        message(FATAL_ERROR "${PAGE}: the page for consoles without a locale has a character that is not ASCII.")
    endif()
    set(reading LC_ALL=C man --warnings -E ascii -l -Tascii -Z)
endif()
execute_process(COMMAND env MANROFFSEQ= MANWIDTH=80 ${reading} ${PAGE}
                OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE failed)
if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${PAGE}:\n${warnings}")
endif()
execute_process(COMMAND gzip -9n -c ${PAGE} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
