#!/usr/bin/env bash
# Makes the pictures of the help (help/images/*.png) from the real program under a private Xvfb.
# Usage: scripts/help-screenshots.sh [build folder]   (default: build; the program must be built)
# Needs Xvfb, xdotool, ImageMagick, openbox and faketime (scripts/install-deps.sh test).
#
# The program runs on the day of the help's examples (Sunday 20 December 2026, 10:49), so that the
# clock, the day counts and the calendar in the pictures agree with the texts, and a second run
# makes the same pictures. The bar and the memos are taken on the bare desktop; the dialogs under
# openbox, so that they carry their captions as on a desktop.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build}/bin" && pwd)
out=$root/help/images
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
day='2026-12-20 10:49:00'
faketime=$(dpkg -L libfaketime | grep '/libfaketime.so.1$')
widest=520  # pixels: what the help viewer's page shows without scrolling sideways

# A memo record of the data file: little-endian numbers, the text in Shift-JIS, blank-padded.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
memo() {  # left top back fore fixed(1 or blank) size text
    local text sjis
    text=$(printf '%b' "$7")
    sjis=$(printf '%s' "$text" | iconv -f UTF-8 -t CP932)
    le16 1; le16 "$6"; le16 0; le16 0; le32 "$1"; le32 "$2"; le32 "$3"; le32 "$4"
    printf '%s' "$5"; printf '%31s' ''
    printf '%s' "$sjis"; printf "%$((200 - ${#sjis}))s" ''
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -dpi 96 3>"$work/display" &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY SESSION_MANAGER
display -window root -size 1024x768 xc:'#4d7ea8' || true  # a desktop colour behind the windows (display says 1 all the same)

# Runs the program in a fresh folder with the settings, memos and phrase file given; leaves it
# running.
start() {  # ini-text memo-file [phrase-file-text]
    rm -rf "$work/run" && mkdir -p "$work/run"
    cp "$bin/fusenban" "$bin/libFONT.so" "$work/run/"
    printf '%b' "$1" | iconv -f UTF-8 -t CP932 >"$work/run/FUSENBAN.INI"
    cp "$2" "$work/run/FUSENBAN.DAT"
    [ $# -lt 3 ] || printf '%b' "$3" | iconv -f UTF-8 -t CP932 >"$work/run/FUSENBAN.TXT"
    # The clock starts on that day and goes on from there.
    (cd "$work/run" && LD_PRELOAD=$faketime FAKETIME="@$day" exec ./fusenban) &
    pid=$!
    sleep 2
    kill -0 "$pid" 2>/dev/null || { echo "the program did not start" >&2; exit 1; }
}
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
shot() { import -window root -crop "$2" +repage "$out/$1"; }
# The window of that caption once it is shown.
window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }
# A dialog with its window frame, made narrower when the help's page could not show it whole.
dialog_shot() {  # file caption
    local id
    id=$(window "$2")
    sleep 0.5
    import -window "$id" -frame "$work/dialog.png"
    convert "$work/dialog.png" -filter Lanczos -resize "${widest}x>" "$out/$1"
}

yellow=$((0xA0FFFF)) green=$((0xB4FFB4)) pink=$((0xDCC8FF)) blue=$((0xFFE6B4))
bar_ini='[Start]\r\nTop=300\r\nLeft=1500\r\nControl={gggge年m月d日(aaa)} {hh:nn}\r\n[Default]\r\nWaku=2\r\n'
{
    memo 1500 1500 $yellow 0 ' ' 12 '買い物\r\n牛乳 パン'
    memo 4200 1500 $green 0 ' ' 12 '会議 10時 第2会議室'
    memo 1500 3000 $pink 0 '1' 12 '締切 {2030/3/31}'
    memo 4200 2700 $blue 0 ' ' 14 '電話する'
} >"$work/memos.dat"
start "$bar_ini" "$work/memos.dat"
shot desktop.png 430x250+85+8
shot control_bar.png 260x40+90+12
xdotool mousemove 130 30 click 3 && sleep 0.8
shot bar_menu.png 300x310+90+12
xdotool key Escape && sleep 0.3
shot memos.png 330x110+95+95
xdotool mousemove 300 110 click 3 && sleep 0.8
shot memo_menu.png 270x215+270+95
xdotool key Escape && sleep 0.3
stop

# The five frames of the memos, side by side.
frames=()
for waku in 1 2 3 4 5; do
    memo 600 600 $yellow 0 ' ' 12 "枠 $waku" >"$work/frame.dat"
    start "[Start]\r\nTop=9000\r\nLeft=9000\r\n[Default]\r\nWaku=$waku\r\n" "$work/frame.dat"
    for id in $(xdotool search --onlyvisible --name '^ﾌｾﾝﾊﾞﾝ$'); do  # the memo, not the bar
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$X" -lt 100 ] && import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/frame$waku.png"
    done
    frames+=("$work/frame$waku.png")
    stop
done
convert "${frames[@]}" -bordercolor '#4d7ea8' -border 8 +append "$out/frames.png"

# The dialogs: the editor in its wide form with named colour schemes and the phrase file of the
# help's example, the two settings dialogs and the about box.
openbox --sm-disable >/dev/null 2>&1 &
sleep 1
palette='[DefColor]\r\n'
i=1
for scheme in '255 255 160,000 000 000,仕事' '180 255 180,000 000 000,私用' \
    '255 200 220,192 000 000,至急' '180 230 255,000 000 000,連絡' '255 220 170,000 000 000,予定' \
    '220 210 255,000 000 000,買物' '255 255 255,000 000 255,趣味' '210 210 210,064 064 064,済'; do
    IFS=, read -r back fore name <<<"$scheme"
    palette+="Back$i=$back\r\nFore$i=$fore\r\nName$i=$name\r\n"
    i=$((i + 1))
done
phrases='REM ﾌｾﾝﾊﾞﾝ の定型文\r\n[LIST0]\r\n会議\r\n電話\r\n来客\r\n打合せ\r\n---\r\nBS\r\nDEL\r\nSPC\r\n改行\r\n'
phrases+='[LIST1]\r\n至急\r\n明日まで\r\n済\r\n'
memo 1500 1500 $yellow 0 ' ' 12 '忘年会 {2026/12/25}' >"$work/dialogs.dat"
start "$bar_ini$palette" "$work/dialogs.dat" "$phrases"
# A new memo written with the aids: the phrase 会議, a line break, then the 25th as a date with its
# day count.
xdotool mousemove 111 31 click 1  # the bar's new-memo button
id=$(window '編集')
eval "$(xdotool getwindowgeometry --shell "$id")"
menu=$((HEIGHT - 4980 / 15))  # the menu bar above the designed area
at() { xdotool mousemove --window "$id" $(($1 / 15)) $((menu + $2 / 15)) click 1 && sleep 0.3; }  # twips
at 450 300                 # the first entry of the left phrase list
xdotool key Return
at $((5880 + 600)) 4065    # 日付＋残／経過日数
at $((6000 + 5 * 360 + 187)) $((1440 + 3 * 285 + 150))  # Friday 25 December: row 3, column 5
dialog_shot editor.png '編集'
xdotool key Escape && sleep 0.5
xdotool mousemove 130 30 click 3 && sleep 0.8 && xdotool key d  # 設定 - 表示画面
id=$(window '設定 - 表示画面')
# Scheme 1 taken for its background: the colour bars, the name and the sample come alive.
xdotool mousemove --window "$id" 40 32 click 1
dialog_shot display_settings.png '設定 - 表示画面'
xdotool key Escape && sleep 0.5
xdotool mousemove 130 30 click 3 && sleep 0.8 && xdotool key c  # 設定 - ｺﾝﾄﾛｰﾙ画面
dialog_shot bar_settings.png '設定 - ｺﾝﾄﾛｰﾙ画面'
xdotool key Escape && sleep 0.5
xdotool mousemove 130 30 click 3 && sleep 0.8 && xdotool key a  # バージョン情報
dialog_shot about.png 'バージョン情報'
xdotool key Escape && sleep 0.5
stop
# Without the time of their making in them, a second run gives the same files.
mogrify -define png:exclude-chunk=date,time "$out"/*.png
echo "pictures in $out"
