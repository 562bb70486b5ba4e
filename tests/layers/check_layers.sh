#!/usr/bin/env bash
# Fails when a folder includes a header of a folder above it. Usage: check_layers.sh [source root]
# The layers, from the ground up (HACKING.md shows the same table):
#   sjis -> core -> platform -> memowindow -> editor, settings -> controlbar -> app
# fontctl is the separate FONT library: it sees only its own folder and the custom-control interface.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2

allowed() {  # folder -> the include prefixes it may use
    case $1 in
        sjis) echo "sjis" ;;
        core) echo "sjis core" ;;
        platform) echo "sjis core platform" ;;
        memowindow) echo "sjis core platform memowindow" ;;
        editor) echo "sjis core platform memowindow editor" ;;
        settings) echo "sjis core platform memowindow settings" ;;
        controlbar) echo "sjis core platform memowindow editor settings controlbar" ;;
        app) echo "sjis core platform memowindow editor settings controlbar app" ;;
        fontctl) echo "fontctl platform/custom_control.h" ;;
    esac
}

status=0
for folder in sjis core platform memowindow editor settings controlbar app fontctl; do
    [ -d "$folder" ] || continue
    ok=$(allowed "$folder")
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        target=$(printf '%s\n' "$hit" | sed -E 's/.*#include "([^"]+)".*/\1/')
        pass=0
        for prefix in $ok; do
            case $target in
                "$prefix"|"$prefix"/*) pass=1 ;;
            esac
        done
        if [ $pass -eq 0 ]; then
            echo "$file:$line: $folder may not include \"$target\""
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+/[^"]+"' "$folder" --include='*.h' --include='*.cpp')
done
[ $status -eq 0 ] && echo "layers kept"
exit $status
