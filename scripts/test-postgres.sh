# Sourced by scripts/test.sh: a PostgreSQL 15 cluster of the tests' own, in a temporary folder
# on a free port, for the leaderboard server's tests on PostgreSQL. PostgreSQL will not run as
# root, so as root the cluster belongs to nobody. Sets KORVANA_TEST_POSTGRES to its URL and
# stops and removes the cluster when the calling script exits, however it exits.
korvana_pg_bin=/usr/lib/postgresql/15/bin
korvana_pg_dir=$(mktemp -d /tmp/korvana-pg.XXXXXX)
korvana_pg_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$korvana_pg_dir"
  korvana_pg_as=(runuser -u nobody --)
fi

korvana_stop_postgres() {
  if [ -f "$korvana_pg_dir/data/postmaster.pid" ]; then
    "${korvana_pg_as[@]}" "$korvana_pg_bin/pg_ctl" -D "$korvana_pg_dir/data" -m immediate \
      stop >/dev/null 2>&1 || true
  fi
  rm -rf "$korvana_pg_dir"
}
trap korvana_stop_postgres EXIT

# No password: the cluster lives for one test run and listens on 127.0.0.1 only.
"${korvana_pg_as[@]}" "$korvana_pg_bin/initdb" -D "$korvana_pg_dir/data" -U korvana \
  --auth=trust -E UTF8 --no-sync >"$korvana_pg_dir/initdb.log" 2>&1 || {
  cat "$korvana_pg_dir/initdb.log" >&2
  exit 1
}
korvana_pg_port=""
for _ in $(seq 20); do
  candidate=$((20000 + RANDOM % 40000))
  # Something answering there already: try another.
  if (: </dev/tcp/127.0.0.1/$candidate) 2>/dev/null; then continue; fi
  if "${korvana_pg_as[@]}" "$korvana_pg_bin/pg_ctl" -D "$korvana_pg_dir/data" -w -t 30 \
    -l "$korvana_pg_dir/server.log" \
    -o "-p $candidate -k $korvana_pg_dir -c listen_addresses=127.0.0.1 -c fsync=off" \
    start >/dev/null; then
    korvana_pg_port=$candidate
    break
  fi
done
if [ -z "$korvana_pg_port" ]; then
  echo "test-postgres: the cluster would not start:" >&2
  cat "$korvana_pg_dir/server.log" >&2
  exit 1
fi
export KORVANA_TEST_POSTGRES="postgresql://korvana@127.0.0.1:$korvana_pg_port/postgres"
echo "PostgreSQL 15 for the tests at $KORVANA_TEST_POSTGRES"
