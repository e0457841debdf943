#!/usr/bin/env bash
# Checks the syntax of every QML and JavaScript file of the front end and its tests.
#   tests/qmllint.sh QMLLINT SOURCE_DIR
set -euo pipefail
qmllint=$1
cd "$2"
mapfile -d '' files < <(find qml tests -type f \( -name '*.qml' -o -name '*.js' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no QML files found" >&2; exit 1; }
"$qmllint" "${files[@]}"
echo "${#files[@]} files checked"
