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
    display=":$((90 + RANDOM % 400))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    app_pid=""
    trap e2e_cleanup EXIT
    export DISPLAY="$display"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "Xvfb did not start"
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

pixel() { # picture x y
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}
