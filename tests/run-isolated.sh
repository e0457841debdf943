#!/bin/sh
# Runs one test with a fresh HOME, XDG folders and public documents folder.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/corvane-test.XXXXXX")
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/home/Documents" "$dir/public" "$dir/runtime"
chmod 700 "$dir/runtime"
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share"
export XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/runtime"
export CORVANE_PUBLIC_DOCUMENTS="$dir/public"
"$@"
