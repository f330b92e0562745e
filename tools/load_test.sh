#!/usr/bin/env bash
# Load on the leaderboard service over loopback: 50 concurrent clients, 80% table reads and 20%
# uploads, first over plain HTTP, then over TLS (a certificate made for the run). Prints requests
# per second and the latency percentiles for each. The service runs with its rate limits off, since
# every client here shares one address and one identifier.
#   bash tools/load_test.sh [SECONDS]     default 10 seconds per run
# Needs a release build (cmake --build --preset release) and wrk (tools/install-deps.sh);
# IW_SERVICE=path runs another build of the service instead, to compare two side by side.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-10}
service=${IW_SERVICE:-build/release/server/ironwing-leaderboard}
[[ -x "$service" ]] || { echo "load_test.sh: build the release preset first" >&2; exit 2; }
command -v wrk >/dev/null || { echo "load_test.sh: wrk is missing (bash tools/install-deps.sh)" >&2; exit 2; }

work=$(mktemp -d)
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf -- "$work"
}
trap cleanup EXIT

openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 \
    -keyout "$work/key.pem" -out "$work/cert.pem" >/dev/null 2>&1
key=60429105f6f4a612a4f9b498cb82bcf9b24bbbe90d79fc2933dcfcc1437fa3e9

cat >"$work/mix.lua" <<'LUA'
local key = os.getenv("IW_KEY")
local guid = os.getenv("IW_GUID")
local boundary = "iwloadboundary"
local function part(name, value)
  return "--" .. boundary .. "\r\nContent-Disposition: form-data; name=\"" .. name .. "\"\r\n\r\n" .. value .. "\r\n"
end
local upload = part("publicKey", key) .. part("username", "LOAD") .. part("score", "1234") ..
  part("extra", " ") .. part("userGuid", guid) .. "--" .. boundary .. "--\r\n"
local read = "/get?publicKey=" .. key .. "&userGuid=&skip=0&take=0&username=&timePeriod=0"
math.randomseed(7)
request = function()
  if math.random() < 0.8 then return wrk.format("GET", read) end
  return wrk.format("POST", "/entry/upload",
    {["Content-Type"] = "multipart/form-data; boundary=" .. boundary}, upload)
end
LUA

run() {
    local scheme=$1 port
    shift
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    "$service" --port "$port" --db "$work/$scheme.db" --upload-limit 0 --address-upload-limit 0 \
        --authorize-limit 0 "$@" >"$work/$scheme.log" 2>&1 &
    pid=$!
    local guid=""
    for _ in $(seq 50); do
        guid=$(curl -sk --max-time 2 "$scheme://127.0.0.1:$port/authorize" || true)
        [[ -n "$guid" ]] && break
        sleep 0.1
    done
    [[ -n "$guid" ]] || { echo "load_test.sh: the service did not start" >&2; exit 1; }
    echo "=== $scheme: 50 clients, ${seconds} s, 80% /get, 20% /entry/upload"
    IW_KEY=$key IW_GUID=$guid wrk -t 4 -c 50 -d "${seconds}s" --latency -s "$work/mix.lua" \
        "$scheme://127.0.0.1:$port" | grep -E "Requests/sec|Non-2xx|50%|90%|99%|Socket errors"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

run http
run https --cert "$work/cert.pem" --key "$work/key.pem"
