#!/bin/sh
# Sets up a Debian 12 machine for TRIVOLE (as root: installs what is missing),
# builds, then plays, tests or packages.
#   ./build.sh play    build and start the game
#   ./build.sh test    build and run every test: style, unit, widgets, simulation,
#                      end to end (Xvfb, weston for Wayland, an accessibility
#                      bus and Orca), and the logic and the widget tests again
#                      under ASan + UBSan
#   ./build.sh deb     build the Debian package (debian/, dpkg-buildpackage) in
#                      a scratch directory, check it with lintian, leave it in dist/
set -eu
cd "$(dirname "$0")"

# Installs those of the named Debian packages that are missing.
installer() {
  missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    echo "Installing:$missing"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
  fi
}

jobs=$(nproc 2>/dev/null || echo 2)
build() {
  # qt6-wayland: the game runs on a Wayland compositor as well as on X11.
  # qt6-base-private-dev: a widget test switches on Qt's accessibility offscreen.
  # libxcb1-dev: the help, brought forward on X with no window manager, takes the keyboard itself.
  installer g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-wayland libgl-dev libxcb1-dev \
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils fonts-liberation2 appstream desktop-file-utils \
    man-db python3
  cmake -S . -B build -DTRIVOLE_WINDOW=ON -DTRIVOLE_SANITIZE=OFF -DTRIVOLE_WERROR=ON
  cmake --build build -j"$jobs"
}

# The package, built from a copy of this tree so that neither the tree nor its
# parent directory receives the build's files.
paquet() {
  installer dpkg-dev debhelper lintian
  # What debian/control's Build-Depends name (with the tests' packages unless
  # DEB_BUILD_PROFILES has nocheck).
  if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends ./
  fi

  version=$(dpkg-parsechangelog -S Version)
  arch=$(dpkg-architecture -q DEB_HOST_ARCH)
  brouillon=$(mktemp -d "${TMPDIR:-/tmp}/trivole-deb.XXXXXX")
  trap 'rm -rf "$brouillon"' EXIT
  sources=$brouillon/trivole-$version
  mkdir "$sources"
  tar -cf - --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./dist . | tar -xf - -C "$sources"

  # No -dbgsym package: dist/ holds the one package to install.
  (cd "$sources" && DEB_BUILD_OPTIONS="noautodbgsym ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc -j"$jobs")

  mkdir -p dist
  rm -f dist/trivole_*
  mv "$brouillon"/trivole_"$version"_"$arch".deb "$brouillon"/trivole_"$version"_"$arch".buildinfo \
    "$brouillon"/trivole_"$version"_"$arch".changes dist/
  # Any error or warning fails; overrides in debian/ say why a tag does not apply.
  lintian --fail-on error,warning dist/trivole_"$version"_"$arch".changes
  echo "The package: dist/trivole_${version}_${arch}.deb (install it with: apt install ./dist/trivole_${version}_${arch}.deb)"
}

case "${1:-}" in
  play)
    build
    exec ./build/app/trivole
    ;;
  test)
    # The house style is one of the tests; weston and libweston-10-dev (which
    # builds the tests' weston module) run the game on Wayland. The
    # accessibility tests run the game on a private session bus (dbus,
    # dbus-bin: dbus-run-session) with an accessibility bus (at-spi2-core),
    # read it with python3-pyatspi and hear it with the screen reader orca,
    # with no window manager and under openbox.
    installer clang-format weston libweston-10-dev dbus dbus-bin at-spi2-core python3-pyatspi orca openbox
    build
    ctest --test-dir build --output-on-failure -j"$jobs"
    # Once more with the sanitizers watching: the rules, the simulator and
    # the window's widget tests (the view, its accessible objects, the help
    # viewer), offscreen; not the end-to-end tests. The window is named: a
    # build-sanitize/ configured without it keeps that in its cache.
    cmake -S . -B build-sanitize -DTRIVOLE_SANITIZE=ON -DTRIVOLE_WINDOW=ON -DTRIVOLE_BENCH=OFF -DTRIVOLE_WERROR=ON
    cmake --build build-sanitize -j"$jobs"
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
    ;;
  deb)
    paquet
    ;;
  *)
    echo "usage: $0 play|test|deb" >&2
    exit 2
    ;;
esac
