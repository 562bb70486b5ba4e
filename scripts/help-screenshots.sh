#!/usr/bin/env bash
# Makes the pictures of the help (help/images/*.png) from the real program under a private Xvfb.
# Usage: scripts/help-screenshots.sh [build folder]   (default: build; the program must be built)
# Needs Xvfb, xdotool and ImageMagick (scripts/install-deps.sh test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build}/bin" && pwd)
out=$root/help/images
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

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

# Runs the program in a fresh folder with the memos and settings given; leaves it running.
start() {  # ini-text memo-file
    rm -rf "$work/run" && mkdir -p "$work/run"
    cp "$bin/fusenban" "$bin/libFONT.so" "$work/run/"
    printf '%b' "$1" | iconv -f UTF-8 -t CP932 >"$work/run/FUSENBAN.INI"
    cp "$2" "$work/run/FUSENBAN.DAT"
    (cd "$work/run" && exec ./fusenban) &
    pid=$!
    sleep 2
}
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; }
shot() { import -window root -crop "$2" +repage "$out/$1"; }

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
echo "pictures in $out"
