#!/bin/sh
# Runs one test with a fresh HOME, XDG folders, public documents folder and temporary folder.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/corvane-test.XXXXXX")
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/home/Documents" "$dir/public" "$dir/runtime" "$dir/tmp"
chmod 700 "$dir/runtime"
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share"
export XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/runtime"
export CORVANE_PUBLIC_DOCUMENTS="$dir/public"
# Working files of one test are not taken for another's left behind.
export TMPDIR="$dir/tmp"
"$@"
