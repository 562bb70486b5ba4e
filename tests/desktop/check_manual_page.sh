#!/usr/bin/env bash
# Formats a manual page as man(1) would for a UTF-8 terminal and fails on any warning of groff,
# and when a section a reader looks for is missing.
# Usage: check_manual_page.sh PAGE [SECTION...]   (the sections of an English page by default)
set -u
page=$1
shift
sections=("$@")
[ ${#sections[@]} -eq 0 ] && sections=(NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT)
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
status=0
for section in "${sections[@]}"; do
    grep -qx "$section" <<<"$text" || { echo "no section $section"; status=1; }
done
grep -q -- "--autostart" <<<"$text" || { echo "--autostart is not described"; status=1; }
grep -q "ﾌｾﾝﾊﾞﾝ" <<<"$text" || { echo "the program's name does not show"; status=1; }
exit $status
