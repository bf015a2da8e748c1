# The version of a build: the base version of the project, "+", the number of commits in the history, and the commit,
# as 1.0.0+312.g73797ec. The count grows with every commit on main, so that a package of a later build replaces one of
# an earlier build and apt refuses the way back. Raising the base for a release keeps the order.
#
# A shallow clone cannot count its commits: its build is base~g<commit>, which sorts below every counted build of that
# base. Without git it is the base alone.
#
# Run as a script at every build: cmake -DBASE=1.0.0 -DSOURCE=<tree> -DOUTPUT=<folder> -P version.cmake. It writes
# version.txt and version.cpp, each only when it changes, so that a build of the same commit recompiles nothing.

function(git out)
    execute_process(COMMAND git -C ${SOURCE} ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(failed)
        set(output "")
    endif()
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

function(write_if_changed file content)
    if(EXISTS ${file})
        file(READ ${file} old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE ${file} "${content}")
endfunction()

git(commit rev-parse --short=7 HEAD)
git(shallow rev-parse --is-shallow-repository)
git(count rev-list --count HEAD)
if(commit STREQUAL "")
    set(version ${BASE})
elseif(shallow STREQUAL "true" OR count STREQUAL "")
    set(version ${BASE}~g${commit})
else()
    set(version ${BASE}+${count}.g${commit})
endif()

write_if_changed(${OUTPUT}/version.txt "${version}\n")
write_if_changed(${OUTPUT}/version.cpp "// Made by cmake/version.cmake at each build.
#include \"platform/system/version.h\"

namespace sys {

QString product_version() {
    return QStringLiteral(\"${version}\");
}

}  // namespace sys
")
