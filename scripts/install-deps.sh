#!/usr/bin/env bash
# Installs what the build, the program and the tests need on Debian 12 (run as root).
set -euo pipefail
pkgs=(
  build-essential cmake pkg-config
  qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev qttools5-dev-tools qttools5-dev
  qtdeclarative5-dev-tools libqt5sql5-sqlite libqt5svg5-dev qtpositioning5-dev qtlocation5-dev qtmultimedia5-dev
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
  qml-module-qtquick-templates2 qml-module-qtquick-layouts qml-module-qtquick-dialogs
  qml-module-qtgraphicaleffects qml-module-qtlocation qml-module-qtpositioning
  qml-module-qtmultimedia qml-module-qtqml-models2 qml-module-qttest qml-module-qt-labs-settings qml-module-qt-labs-platform
  qml-module-qt-labs-folderlistmodel qml-module-qtquick-privatewidgets
  libqcustomplot-dev libhidapi-dev libxlsxwriter-dev libsqlite3-dev libbenchmark-dev zlib1g-dev
  python3-pyftpdlib python3-openpyxl poppler-utils xvfb xauth sqlite3 fonts-dejavu-core
  imagemagick xdotool qttranslations5-l10n
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
