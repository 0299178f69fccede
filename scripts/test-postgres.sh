#!/usr/bin/env bash
# Runs the tests that need a PostgreSQL server: scripts/test-postgres.sh [PRESET]. Starts a server of its own on loopback,
# in a temporary folder and under a user without rights, and removes all of it afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
Preset=${1:-release}
scripts/setup.sh postgresql libqt6sql6-psql
scripts/build.sh "$Preset" test_data test_tables

Bin=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
Folder=$(mktemp -d "${TMPDIR:-/tmp}/zyphos-postgres.XXXXXX")
AsUser=()
if [[ $(id -u) == 0 ]]; then
  AsUser=(runuser -u postgres --)  # the server refuses to run as root
  chown postgres "$Folder"
fi
trap '"$Folder/ctl" stop -m immediate >/dev/null 2>&1 || true; rm -rf "$Folder"' EXIT

Password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
"${AsUser[@]}" sh -c 'umask 077; printf "%s" "$1" >"$2"' sh "$Password" "$Folder/password"
"${AsUser[@]}" "$Bin/initdb" -D "$Folder/data" -U tester --pwfile="$Folder/password" --auth=scram-sha-256 \
  --encoding=UTF8 --locale=C >/dev/null

# The tests stop and start the server through this command, too.
for Try in 1 2 3 4 5; do
  Port=$(shuf -i 20000-32000 -n 1)
  cat >"$Folder/ctl" <<EOF
#!/bin/sh
cd "$Folder"
exec ${AsUser[*]} "$Bin/pg_ctl" -s -w -D "$Folder/data" -l "$Folder/data/log" \\
  -o "-p $Port -c listen_addresses=127.0.0.1 -c unix_socket_directories='' -c fsync=off" "\$@"
EOF
  chmod +x "$Folder/ctl"
  if "$Folder/ctl" start; then break; fi
  if ((Try == 5)); then exit 1; fi
done

export ZYPHOS_POSTGRES="postgresql://tester:$Password@127.0.0.1:$Port/postgres" ZYPHOS_POSTGRES_CTL="$Folder/ctl"
export QT_QPA_PLATFORM=offscreen
for Test in test_data test_tables; do "build/$Preset/Tests/$Test" --gtest_filter="*Postgres*" --gtest_brief=1; done
