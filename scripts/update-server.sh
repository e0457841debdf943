#!/usr/bin/env bash
# Starts an update server on 127.0.0.1 for trying the program: bridge firmware
# and a newer program version in the layout the program reads. Stop it with
# Ctrl+C. Needs python3-pyftpdlib (scripts/install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d "${TMPDIR:-/tmp}/corvane-update.XXXXXX")
trap 'rm -rf "$dir"' EXIT
www="$dir/home/ftpUser/www"
mkdir -p "$www/Bridge_Version" "$www/Corvane_Version"
printf '4.9\n' > "$www/version.txt"
printf '5.3\n' > "$www/Bridge_Version/version.txt"
head -c 1200 /dev/urandom > "$www/update.bin"
head -c 1200 /dev/urandom > "$www/Bridge_Version/update.bin"
printf 'Corvane_v1.1.1.11.exe\n' > "$www/Corvane_Version/version_viewer.txt"
printf 'Corvane 1.1.1.11: sample release notes.\n' > "$www/Corvane_Version/Corvane_v1.1.1.11.txt"
head -c 5000000 /dev/urandom > "$www/Corvane_Version/Corvane_v1.1.1.11.exe"
# The account the program logs in with.
exec 3< <(sleep infinity)
/usr/bin/python3 "$root/tests/support/ftpserver.py" "$dir" --user ftpUser --password '9Vb#kT4mQx2!' <&3 |
  while read -r word port; do
    [ "$word" = PORT ] && echo "Update server on 127.0.0.1:$port: set URL_SRV=127.0.0.1:$port in the [Local network group] of the settings file."
  done
