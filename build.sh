#!/bin/sh
# Sets up a Debian 12 machine for TRIVOLE (as root: installs what is missing),
# builds, then plays or tests.
#   ./build.sh play    build and start the game
#   ./build.sh test    build and run every test: unit, widgets, simulation,
#                      end to end (Xvfb), and the logic again under ASan + UBSan
set -eu
cd "$(dirname "$0")"

packages="g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth xdotool x11-utils fonts-liberation2 appstream desktop-file-utils man-db python3"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

jobs=$(nproc 2>/dev/null || echo 2)
build() {
  cmake -S . -B build -DTRIVOLE_WINDOW=ON -DTRIVOLE_SANITIZE=OFF -DTRIVOLE_WERROR=ON
  cmake --build build -j"$jobs"
}

case "${1:-}" in
  play)
    build
    exec ./build/app/trivole
    ;;
  test)
    build
    ctest --test-dir build --output-on-failure -j"$jobs"
    # The rules and the simulator once more, with the sanitizers watching.
    cmake -S . -B build-sanitize -DTRIVOLE_SANITIZE=ON -DTRIVOLE_WINDOW=OFF -DTRIVOLE_BENCH=OFF -DTRIVOLE_WERROR=ON
    cmake --build build-sanitize -j"$jobs"
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
