#!/usr/bin/env bash
# The layering check itself, against the real layer table of HACKING.md: tables of includes and
# of CMake links, each case in a tree of its own, and whether the check lets it pass.
set -u
here=$(cd "$(dirname "$0")" && pwd)
check=$here/check_layers.sh
table=$here/../../HACKING.md
failures=0
expect() {  # expect WHAT EXPECTED TREE
    local what=$1 expected=$2 tree=$3 got
    if "$check" "$tree" "$table" >/dev/null; then got=pass; else got=fail; fi
    rm -rf "$tree"
    if [ "$got" != "$expected" ]; then
        echo "$what: expected $expected, got $got"
        failures=$((failures + 1))
    fi
}

# A file of the folder including the header; <…> stands as it is, anything else in quotes.
while read -r folder include expected; do
    tree=$(mktemp -d)
    mkdir -p "$tree/$folder"
    case $include in
        "<"*) printf '#include %s\n' "$include" > "$tree/$folder/unit.cpp" ;;
        *) printf '#include "%s"\n' "$include" > "$tree/$folder/unit.cpp" ;;
    esac
    expect "$folder including $include" "$expected" "$tree"
done <<'TABLE'
core sjis/sjis.h pass
core core/program.h pass
core helpviewer/folder_help_system.h fail
core platform/os/system_clock.h fail
core <QString> fail
core <vector> pass
sjis core/program.h fail
platform/os core/program.h pass
platform/os platform/qt/qt_text.h fail
platform/os <QObject> fail
platform/qt platform/os/system_clock.h pass
platform/qt platform/x11/x11_atoms.h fail
platform/qt forms/host_window.h fail
platform/qt <QWidget> pass
platform/x11 platform/qt/window_state.h pass
platform/x11 forms/host_window.h fail
customcontrol core/program.h pass
customcontrol platform/qt/qt_text.h fail
customcontrol <QLibrary> fail
forms customcontrol/control_host.h pass
forms platform/qt/window_state.h pass
forms platform/x11/x11_atoms.h fail
forms/controls platform/x11/window_state.h fail
forms/text forms/host_window.h pass
forms helpviewer/help_viewer.h fail
forms memowindow/frm_memo.h fail
helpviewer forms/text/font_mapping.h pass
helpviewer memowindow/frm_memo.h fail
memowindow forms/controls/control_table.h pass
memowindow helpviewer/help_viewer.h fail
memowindow controlbar/frm_start.h fail
editor memowindow/frm_memo.h pass
editor settings/frm_opt.h fail
settings editor/frm_mod.h fail
controlbar editor/frm_mod.h pass
controlbar helpviewer/folder_help_system.h pass
controlbar app/x.h fail
app controlbar/frm_start.h pass
fontctl customcontrol/custom_control.h pass
fontctl customcontrol/control_host.h fail
fontctl forms/host_window.h fail
fontctl core/program.h fail
fontctl <QString> fail
desktop platform/qt/program_icon.h pass
desktop forms/host_window.h fail
TABLE

# A folder's CMakeLists.txt defining the TARGETS, the last of them linking LINKED ("-" for none).
while read -r folder targets linked expected; do
    tree=$(mktemp -d)
    mkdir -p "$tree/$folder"
    {
        for target in ${targets//,/ }; do printf 'add_library(%s STATIC unit.cpp)\n' "$target"; done
        [ "$linked" = - ] || printf 'target_link_libraries(%s PUBLIC %s Qt6::Widgets)\n' "$target" "${linked//,/ }"
    } > "$tree/$folder/CMakeLists.txt"
    expect "$folder ($targets) linking $linked" "$expected" "$tree"
done <<'TABLE'
memowindow fusen_memowindow fusen_forms,fusen_core pass
memowindow fusen_memowindow fusen_controlbar fail
memowindow fusen_memowindow fusen_helpviewer fail
forms fusen_forms fusen_platform_x11 pass
forms fusen_forms fusen_helpviewer fail
platform/qt fusen_platform_qt fusen_platform_x11 fail
customcontrol fusen_customcontrol fusen_platform_qt fail
editor fusen_editor_logic,fusen_editor fusen_editor_logic,fusen_memowindow pass
editor fusen_editor_logic,fusen_editor fusen_settings fail
editor fusen_editor - fail
app fusenban fusen_nothing_known fail
core fusen_core - pass
core fusen_core_renamed - fail
TABLE

[ $failures -eq 0 ] && echo "all cases as expected"
exit $(( failures > 0 ))
