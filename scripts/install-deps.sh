#!/usr/bin/env bash
# Installs every Debian package velmora needs to build, run and test.
# Idempotent: does nothing when everything is present. Works as root or through sudo.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # window, input, audio output, GL context
  libsdl2-dev libx11-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  # text
  libfreetype-dev libfontconfig-dev fonts-liberation
  # dialog and image decoding
  libimgui-dev libstb-dev libpng-dev libjpeg62-turbo-dev
  # audio decoding
  libavcodec-dev libavformat-dev libavutil-dev libswresample-dev
  # model files (glTF 2, OBJ, .x, FBX, ...): read by assimp; utf8cpp's headers for its web build
  libassimp-dev libutfcpp-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils valgrind
  # the fonts SDL draws its message boxes with under X (Xvfb has none of its own)
  xfonts-base
  # fuzzing: clang with libFuzzer and its sanitizer runtimes
  clang libclang-rt-14-dev
  # the reference documentation (make docs, the test Docs.Doxygen)
  doxygen
  # the web build: Debian's emscripten (it brings clang, lld, binaryen, node and acorn), the tools that
  # fetch and unpack the source packages its libraries are built from (scripts/web/build-deps.sh),
  # and headless Chromium driven by Selenium for its tests
  emscripten python3 make dpkg-dev xz-utils bzip2
  chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
