#!/usr/bin/env bash
# Starts or stops the stand-in calculation server with a fresh random key.
#   devserver.sh start SERVER DIR PORT [ARGS...]
#       starts SERVER on 127.0.0.1:PORT (0: a free port) with ARGS; once it listens, DIR holds
#       port, url, key (owner-only) and pid
#   devserver.sh stop DIR
#       stops the server started there
#   devserver.sh run SERVER COMMAND [ARGS...]
#       starts SERVER on a free port, runs COMMAND with NV_API_URL and NV_API_KEY set to its address and
#       key, stops the server and exits with COMMAND's status
set -euo pipefail

case "${1:-}" in
start)
    [ $# -ge 4 ] || { echo "usage: $0 start SERVER DIR PORT [ARGS...]" >&2; exit 2; }
    server="$2"
    dir="$3"
    port="$4"
    shift 4
    mkdir -p "$dir"
    rm -f "$dir/port" "$dir/url" "$dir/pid"
    umask 077
    key="$(head -c 32 /dev/urandom | base64 | tr -d '/+=\n')"
    printf '%s\n' "$key" >"$dir/key"
    # The key goes through the environment, not the command line, where other users could read it.
    NV_DEVSERVER_KEY="$key" "$server" --port "$port" --port-file "$dir/port" "$@" \
        >"$dir/server.log" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    for _ in $(seq 1 200); do
        if [ -s "$dir/port" ]; then
            printf 'http://127.0.0.1:%s\n' "$(cat "$dir/port")" >"$dir/url"
            exit 0
        fi
        if ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
            echo "the stand-in calculation server did not start:" >&2
            cat "$dir/server.log" >&2
            exit 1
        fi
        sleep 0.05
    done
    echo "the stand-in calculation server did not start within 10 s" >&2
    kill "$(cat "$dir/pid")" 2>/dev/null || true
    exit 1
    ;;
stop)
    [ $# -ge 2 ] || { echo "usage: $0 stop DIR" >&2; exit 2; }
    dir="$2"
    [ -s "$dir/pid" ] || exit 0
    pid="$(cat "$dir/pid")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$dir/pid" "$dir/port" "$dir/url" "$dir/key"
    ;;
run)
    [ $# -ge 3 ] || { echo "usage: $0 run SERVER COMMAND [ARGS...]" >&2; exit 2; }
    server="$2"
    shift 2
    dir="$(mktemp -d)"
    trap '"$0" stop "$dir" || true; rm -rf "$dir"' EXIT
    "$0" start "$server" "$dir" 0
    # The key reaches the command through its environment, never its command line.
    NV_API_URL="$(cat "$dir/url")" NV_API_KEY="$(cat "$dir/key")" "$@"
    ;;
*)
    echo "usage: $0 start SERVER DIR PORT [ARGS...] | stop DIR | run SERVER COMMAND [ARGS...]" >&2
    exit 2
    ;;
esac
