#!/usr/bin/env bash
# The layers as the table of HACKING.md writes them, its one home, checked against the tree:
#   - a file includes only headers of the folders its folder may include;
#   - a folder without Qt includes no Qt header;
#   - a folder's CMakeLists.txt defines the targets the table gives it, and links only targets of
#     folders it may include (or may link without including), each of them known to the table.
# A file belongs to the deepest folder of the table that holds it; folders outside the table
# (tests, bench, fuzz, …) may use everything.
# Usage: check_layers.sh [SOURCE_ROOT] [TABLE_FILE]   (TABLE_FILE defaults to SOURCE_ROOT/HACKING.md)
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
table=${2:-$root/HACKING.md}
cd "$root" || exit 2
[ -f "$table" ] || { echo "no layer table in $table"; exit 2; }

# One line per row: folder;targets;qt;includes;links (each list blank-separated).
rows=$(awk -F'|' '
  function ticks(s,   out) {
    out = ""
    while (match(s, /`[^`]+`/)) { out = out (out == "" ? "" : " ") substr(s, RSTART + 1, RLENGTH - 2); s = substr(s, RSTART + RLENGTH) }
    return out
  }
  /<!-- layers -->/ { on = 1; next }
  /<!-- \/layers -->/ { on = 0 }
  on && /^\| `/ {
    folder = ticks($2); sub(/\/$/, "", folder)
    qt = $5; gsub(/[ *]/, "", qt)
    print folder ";" ticks($3) ";" qt ";" ticks($6) ";" ticks($7)
  }' "$table")
[ -n "$rows" ] || { echo "no layer table between <!-- layers --> and <!-- /layers --> in $table"; exit 2; }

field() { printf '%s\n' "$rows" | awk -F';' -v f="$1" -v n="$2" '$1 == f { print $n }'; }
folders=$(printf '%s\n' "$rows" | cut -d';' -f1)
# The folder of the table that a path lies in: the deepest one.
folder_of() {
    local path=$1 best= f
    for f in $folders; do
        case $path in "$f"/*) [ ${#f} -gt ${#best} ] && best=$f ;; esac
    done
    printf '%s' "$best"
}
# A path or a folder that one of the entries allows: the entry itself or anything below it.
allowed_by() {
    local target=$1 entry
    shift
    for entry in "$@"; do
        case $target in "$entry" | "$entry"/*) return 0 ;; esac
    done
    return 1
}

status=0
fail() {
    echo "$1"
    status=1
}

for folder in $folders; do
    [ -d "$folder" ] || continue
    read -r -a may <<<"$(field "$folder" 4)"
    qt=$(field "$folder" 3)
    while IFS= read -r hit; do
        file=${hit%%:*}
        [ "$(folder_of "$file")" = "$folder" ] || continue  # checked with its own, deeper folder
        rest=${hit#*:}
        line=${rest%%:*}
        text=${rest#*:}
        if [[ $text =~ \"([^\"]+/[^\"]+)\" ]]; then
            allowed_by "${BASH_REMATCH[1]}" "${may[@]}" || fail "$file:$line: $folder may not include \"${BASH_REMATCH[1]}\""
        elif [[ $text =~ [\<](Q[A-Za-z]*)[/\>] ]] && [ "$qt" = no ]; then
            fail "$file:$line: $folder is free of Qt, yet includes <${BASH_REMATCH[1]}>"
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]+/[^"]+"|<Q)' "$folder" --include='*.h' --include='*.cpp')
done

# Which folder a target belongs to, after the table.
target_folder() {
    printf '%s\n' "$rows" | awk -F';' -v t="$1" '{ n = split($2, ts, " "); for (i = 1; i <= n; i++) if (ts[i] == t) print $1 }'
}
for folder in $folders; do
    lists=$folder/CMakeLists.txt
    [ -f "$lists" ] || continue
    cmake=$(sed 's/#.*//' "$lists" | tr '\n' ' ')
    for target in $(field "$folder" 2); do
        [[ $cmake =~ add_(library|executable)\([[:space:]]*$target[[:space:]] ]] ||
            fail "$lists: the table gives $folder the target $target, which it does not define"
    done
    read -r -a may <<<"$(field "$folder" 4) $(field "$folder" 5)"
    while read -r linked; do
        [ -n "$linked" ] || continue
        owner=$(target_folder "$linked")
        if [ -z "$owner" ]; then
            fail "$lists: $folder links $linked, which the layer table does not know"
        elif [ "$owner" != "$folder" ] && ! allowed_by "$owner" "${may[@]}"; then
            fail "$lists: $folder may not link $linked (of $owner)"
        fi
    done < <(grep -oE 'target_link_libraries\([^)]*\)' <<<"$cmake" | sed -E 's/target_link_libraries\([[:space:]]*[^[:space:]]+//' |
        grep -oE '(^|[[:space:]])(fusen_[A-Za-z0-9_]+|FONT)\b' | tr -d ' ' | sort -u)
done

[ $status -eq 0 ] && echo "layers kept"
exit $status
