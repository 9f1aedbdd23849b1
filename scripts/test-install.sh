#!/usr/bin/env bash
# Installs the game as a user would and runs it from outside the source tree:
#   1. `cmake --install` into a temporary prefix;
#   2. as root, the Debian package through apt-get, then removes it again.
# Checks the installed files, the desktop entry and the metainfo, `trilane --version`, and a short
# headless run. Usage: scripts/test-install.sh [BUILD_DIR]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
version="$(grep -m1 '^CMAKE_PROJECT_VERSION:' "$build/CMakeCache.txt" | cut -d= -f2)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "test-install: $*" >&2; exit 1; }

# Runs an installed trilane from an empty folder: its version, then two seconds of the road.
check_program() {
  local bin="$1" where="$2"
  mkdir -p "$work/run-$where" && cd "$work/run-$where"
  [ "$("$bin" --version)" = "trilane $version" ] || fail "$bin --version does not say trilane $version"
  "$bin" --headless --scene SceneRoad --frames 120 --autopilot --prefs "$work/prefs-$where" \
    --dump "$work/dump-$where.json" 2>"$work/stderr-$where" || { cat "$work/stderr-$where" >&2; fail "$bin --headless failed"; }
  grep -q '"scene": *"SceneRoad"' "$work/dump-$where.json" || fail "$bin wrote no dump of SceneRoad"
  # The window too, where a display can be had: the menu drawn from the installed program.
  if [ -n "${DISPLAY:-}" ] || command -v Xvfb >/dev/null; then
    ALSOFT_DRIVERS=null bash "$here/with-display.sh" "$bin" --frames 30 --screenshot "$work/menu-$where.png" \
      --prefs "$work/prefs-$where" 2>"$work/stderr-$where" || { cat "$work/stderr-$where" >&2; fail "$bin did not open its window"; }
    [ -s "$work/menu-$where.png" ] || fail "$bin drew no picture"
  fi
  cd - >/dev/null
}

# Everything an install must hold under PREFIX, and the two validators.
check_tree() {
  local prefix="$1"
  for f in bin/trilane share/applications/trilane.desktop share/metainfo/trilane.metainfo.xml \
           share/icons/hicolor/48x48/apps/trilane.png share/icons/hicolor/256x256/apps/trilane.png \
           share/icons/hicolor/512x512/apps/trilane.png; do
    [ -e "$prefix/$f" ] || fail "$prefix/$f was not installed"
  done
  desktop-file-validate "$prefix/share/applications/trilane.desktop" || fail "the desktop entry is not valid"
  appstreamcli validate --no-net "$prefix/share/metainfo/trilane.metainfo.xml" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log" >&2; fail "the metainfo file is not valid"; }
}

echo "== cmake --install into a temporary prefix"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"
check_program "$work/prefix/bin/trilane" prefix
echo "installed to a prefix: ok"

if [ "$(id -u)" -ne 0 ]; then
  echo "test-install: not root, so the Debian package is built but not installed"
  (cd "$build" && cpack -G DEB >/dev/null 2>&1)
  exit 0
fi
if dpkg-query -W -f='${Status}' trilane 2>/dev/null | grep -q "install ok installed"; then
  echo "test-install: a trilane package is already installed here; leaving it alone and skipping the package test"
  exit 0
fi
echo "== the Debian package through apt-get"
(cd "$build" && rm -f trilane_*.deb && cpack -G DEB >/dev/null 2>&1)
deb="$(ls "$build"/trilane_"$version"_*.deb)"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q -o DPkg::Lock::Timeout=600 "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install $deb failed"; }
trap 'apt-get remove -y -q trilane >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
check_tree /usr
check_program /usr/bin/trilane package
apt-get remove -y -q -o DPkg::Lock::Timeout=600 trilane >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get remove trilane failed"; }
[ ! -e /usr/bin/trilane ] || fail "/usr/bin/trilane is still there after apt-get remove"
echo "installed and removed the package $(basename "$deb"): ok"
