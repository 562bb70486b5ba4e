#!/usr/bin/env bash
# The layering check itself: a table of includes, each in a tree of its own, and whether the
# check lets it pass.
set -u
check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
failures=0
while read -r folder include expected; do
    tree=$(mktemp -d)
    mkdir -p "$tree/$folder"
    printf '#include "%s"\n' "$include" > "$tree/$folder/unit.cpp"
    if "$check" "$tree" >/dev/null; then got=pass; else got=fail; fi
    rm -rf "$tree"
    if [ "$got" != "$expected" ]; then
        echo "$folder including $include: expected $expected, got $got"
        failures=$((failures + 1))
    fi
done <<'TABLE'
core sjis/sjis.h pass
core core/program.h pass
core platform/help.h fail
sjis core/program.h fail
platform core/program.h pass
platform memowindow/frm_memo.h fail
memowindow controlbar/frm_start.h fail
editor memowindow/frm_memo.h pass
editor settings/frm_opt.h fail
settings editor/frm_mod.h fail
controlbar editor/frm_mod.h pass
controlbar app/x.h fail
fontctl platform/custom_control.h pass
fontctl platform/host_window.h fail
fontctl core/program.h fail
app controlbar/frm_start.h pass
TABLE
[ $failures -eq 0 ] && echo "all cases as expected"
exit $(( failures > 0 ))
