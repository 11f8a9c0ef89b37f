# Shared by the end-to-end scripts: a private X server, the program in a copy of its folder.
# Usage: . common.bash PROGRAM_DIR WORK_DIR   (sets $folder, $work, $DISPLAY)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_setup() { # program_dir work_dir
    work="$2"
    rm -rf "$work"
    mkdir -p "$work"
    cp -r "$1" "$work/program"
    folder="$work/program"
    # Xvfb chooses a free display and writes its number to the pipe once it accepts clients;
    # a server that ends first closes the pipe, so a taken display can never go unnoticed.
    mkfifo "$work/displayfd"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    app_pid=""
    trap e2e_cleanup EXIT
    local number=""
    read -r -t 30 number <"$work/displayfd" || true
    [[ "$number" =~ ^[0-9]+$ ]] || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
    export DISPLAY=":$number"
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start: display $DISPLAY does not answer"
}

e2e_cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}

# start_program NAME: starts the program and waits until it shows a window.
start_program() {
    "$folder/quessaly" >"$work/$1.log" 2>&1 &
    app_pid=$!
    xdotool search --sync --onlyvisible --pid "$app_pid" >/dev/null 2>&1 &
    local search_pid=$! waited=0
    while kill -0 "$search_pid" 2>/dev/null; do
        sleep 0.2
        waited=$((waited + 1))
        [ "$waited" -lt 300 ] || fail "$1: no window within 60 s"
        kill -0 "$app_pid" 2>/dev/null || fail "$1: the program ended before showing a window"
    done
    sleep 1
}

# stop_program NAME: ends the program the way a session manager does and checks it closed cleanly.
stop_program() {
    kill -TERM "$app_pid"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "$1: exit status $status"
}


# window_named REGEX: the id of the first visible window whose name matches, waiting up to 20 s.
window_named() {
    local id=""
    for _ in $(seq 100); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}

# press WINDOW KEY...: gives the window the focus and presses the keys in turn.
press() {
    local id="$1"
    shift
    xdotool windowfocus --sync "$id"
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.4
    done
}

# accept_chooser: the "Open a game" dialog of the first activation, answered with OK.
accept_chooser() {
    local chooser
    chooser="$(window_named '^Open a game$')" || fail "no \"Open a game\" dialog"
    press "$chooser" Return
    wait_for_deal
}

# The part of the table below the toolbar and away from the clock, which changes only with play.
settle_box="700x400+60+135"

# wait_for_deal: the animated deal holds input off for a second or two, longer on a loaded
# machine; it is over when the settle box stops changing.
wait_for_deal() {
    sleep 1
    local previous="$work/settle-a.png" current="$work/settle-b.png" same=0
    import -window root -crop "$settle_box" "$previous"
    for _ in $(seq 100); do
        sleep 0.3
        import -window root -crop "$settle_box" "$current"
        if same_pictures "$previous" "$current"; then
            same=$((same + 1))
            [ "$same" -lt 2 ] || { sleep 0.5; return 0; }
        else
            same=0
        fi
        mv "$current" "$previous"
    done
    fail "the table did not settle within 30 s of the deal"
}

# drag X1 Y1 X2 Y2: the left button pressed at one point, moved in steps and released at the other.
drag() {
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.3
    xdotool mousemove $(($1 + 5)) $(($2 - 20))
    sleep 0.2
    xdotool mousemove "$3" "$4"
    sleep 0.3
    xdotool mouseup 1
    sleep 1
}

# visible_windows PID: how many windows of the program are shown.
visible_windows() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l
}

ini_value() { # section key: the value in $cfg, sections and keys matched without case
    awk -v s="[$1]" -v k="$2" 'BEGIN{IGNORECASE=1} {sub(/\r$/,"")}
        /^\[/{in_s=(tolower($0)==tolower(s)); next}
        in_s && index($0,"=") { key=substr($0,1,index($0,"=")-1); if (tolower(key)==tolower(k)) {print substr($0,index($0,"=")+1); exit} }' "$cfg"
}

# Bright pixels in a part of a screenshot: cards are white; the table, its marks and the
# chooser's gradient are not.
bright_pixels() { # picture WxH+X+Y
    convert "$1" -crop "$2" -colorspace Gray -threshold 90% -format "%[fx:int(mean*w*h)]" info:
}

same_pictures() { # picture picture: true when not one pixel differs
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]
}

same_box() { # picture picture WxH+X+Y: true when the box is alike in both
    convert "$1" -crop "$3" +repage "$work/box-a.png"
    convert "$2" -crop "$3" +repage "$work/box-b.png"
    same_pictures "$work/box-a.png" "$work/box-b.png"
}
