#!/usr/bin/env bash
# The server's figures in one run: maw-gssload against one maw-gss on SQLite, one on PostgreSQL and four on one
# PostgreSQL, each with 64 and 256 players. Starts its own PostgreSQL (durable settings: fsync on) in a temporary
# folder, as the "postgres" user when run as root, and removes it at the end.
#   tools/gssload/figures.sh [BUILD] [SECONDS]      (a release build: make build)
# On one machine the servers, the database and the load generator share the cores. To see what several machines
# would carry, give each its own: FIGURES_MACHINES lists a core set per server process ("7-8 9-10 11-12 13-14":
# each a machine of two cores), FIGURES_DB the database's cores and FIGURES_LOAD the load generator's.
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
seconds="${2:-10}"
pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$pgbin/initdb" ] || { echo "figures: PostgreSQL is not installed (scripts/install-deps)" >&2; exit 1; }

dir="$(mktemp -d /tmp/maw-gss-figures-XXXXXX)"
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$dir"
  as_pg=(runuser -u postgres --)
fi
machines=(${FIGURES_MACHINES:-})
on_cores() {  # on_cores CORES COMMAND...: the command on those cores, or anywhere when none are given
  local cores="$1"
  shift
  if [ -n "$cores" ]; then taskset -c "$cores" "$@"; else "$@"; fi
}
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

password="figures-$RANDOM$RANDOM"
echo "$password" >"$dir/pw"
[ ${#as_pg[@]} -eq 0 ] || chown postgres "$dir/pw"
"${as_pg[@]}" "$pgbin/initdb" -D "$dir/data" -U maw --pwfile="$dir/pw" --auth-local=trust \
  --auth-host=scram-sha-256 -E UTF8 --locale=C >"$dir/initdb.log"
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
on_cores "${FIGURES_DB:-}" "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
  -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir -c max_connections=200" start >/dev/null
pg="postgresql://maw:$password@127.0.0.1:$port/postgres"

# Starts N servers on a database; their URLs, comma-separated, in $urls.
start_servers() {
  local n="$1" db="$2"
  urls=""
  pids=()
  for i in $(seq 1 "$n"); do
    on_cores "${machines[$((i - 1))]:-}" "$build/maw-gss" --port 0 --db "$db" --keep-alive 100 \
      >"$dir/gss$i.out" 2>"$dir/gss$i.err" &
    pids+=($!)
  done
  for i in $(seq 1 "$n"); do
    for _ in $(seq 1 100); do grep -q listening "$dir/gss$i.out" && break; sleep 0.05; done
    urls="$urls${urls:+,}$(sed 's/.*listening on //' "$dir/gss$i.out")"
  done
}
stop_servers() {
  for p in "${pids[@]}"; do kill "$p"; done
  wait
  pids=()
}

printf '%-22s %7s %8s %8s %8s %7s %5s %10s\n' setup clients rps p50_ms p99_ms errors lost duplicated
run() {
  local name="$1" n="$2" db="$3"
  start_servers "$n" "$db"
  for clients in 64 256; do
    out="$(on_cores "${FIGURES_LOAD:-}" "$build/maw-gssload" --url "$urls" --clients "$clients" --seconds "$seconds" \
      --db "$db" || true)"
    v() { grep -o "$1=[0-9.]*" <<<"$out" | cut -d= -f2; }
    printf '%-22s %7s %8s %8s %8s %7s %5s %10s\n' "$name" "$clients" "$(v rps)" "$(v p50_ms)" "$(v p99_ms)" \
      "$(v errors)" "$(v lost)" "$(v duplicated)"
  done
  stop_servers
}
run "1 x SQLite" 1 "$dir/gss.db"
run "1 x PostgreSQL" 1 "$pg"
run "4 x one PostgreSQL" 4 "$pg"
