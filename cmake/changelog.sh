#!/bin/sh
# changelog.sh SOURCE VERSION_FILE MAINTAINER OUTPUT: the package's changelog.gz, from the history. Each day on which
# commits were made is an entry, under the version of its last commit, counted as cmake/version.cmake counts it. A
# shallow clone knows only its last commits: they make one entry, under the version of the build. The file is
# replaced only when its text changes.
set -eu
source=$1 version=$(head -1 "$2") maintainer=$3 output=$4
base=${version%%[+~]*}
count=$(git -C "$source" rev-list --count HEAD 2>/dev/null || echo 0)
shallow=$(git -C "$source" rev-parse --is-shallow-repository 2>/dev/null || echo true)
text=$output.txt
git -C "$source" log --format='%cs%x09%h%x09%cD%x09%s' 2>/dev/null |
    awk -F '\t' -v base="$base" -v count="$count" -v shallow="$shallow" -v version="$version" \
        -v maintainer="$maintainer" '
    function close_entry() { if (day != "") printf "\n -- %s  %s\n\n", maintainer, date }
    # A subject as items of at most 80 columns: "  * " before the first line, four blanks before the others.
    function item(subject,    words, n, i, line) {
        n = split(subject, words, " ")
        line = "  *"
        for (i = 1; i <= n; i++) {
            if (length(line) + 1 + length(words[i]) > 78) { print line; line = "   " }
            line = line " " words[i]
        }
        print line
    }
    {
        if ($1 != day && (shallow != "true" || day == "")) {
            close_entry()
            entry = NR == 1 ? version : base "+" (count - NR + 1) ".g" $2
            printf "holventa (%s) unstable; urgency=medium\n\n", entry
            day = $1
            date = $3
        }
        item($4)
    }
    END {
        if (day == "") { printf "holventa (%s) unstable; urgency=medium\n\n  * This build.\n", version; date = "Thu, 01 Jan 1970 00:00:00 +0000"; day = "-" }
        close_entry()
    }' >"$text.new"
if [ -f "$output" ] && [ -f "$text" ] && cmp -s "$text" "$text.new"; then
    rm "$text.new"
    exit 0
fi
mv "$text.new" "$text"
gzip -9n -c "$text" >"$output"
