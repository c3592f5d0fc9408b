#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's own source packages with Debian's emscripten:
# SDL2, FreeType, zlib, libpng, libjpeg-turbo, ffmpeg (libavcodec with the WMA v2, Vorbis, MP3, FLAC
# and Opus decoders, libavformat with the Ogg, MP3 and FLAC demuxers, libavutil, libswresample), Dear
# ImGui (core, SDL2 and OpenGL ES 3 backends), minizip and assimp (the model importers the web build
# reads). Static libraries only. Nothing comes from emscripten's own ports: they download, and CI
# reaches Debian's archive only.
#
#   scripts/web/build-deps.sh [CACHE_DIR]      CACHE_DIR defaults to build-web-deps/ at the repository root
#
# CACHE_DIR/src      the unpacked source packages: the versions apt-get source picks (deb-src entries
#                    are added if missing, which needs root or sudo once), or the newest older one
#                    where the archive no longer serves that
#                    (then named in the output and in .complete)
# CACHE_DIR/work     the build trees
# CACHE_DIR/emcache  emscripten's cache of system libraries, seeded from the one Debian ships
# CACHE_DIR/prefix   include/, lib/ (lib/pkgconfig, lib/cmake): what the web build uses
#                    (. scripts/web/env.sh CACHE_DIR sets up the environment for it)
#
# Each package leaves a stamp in CACHE_DIR/prefix/.built/ (its source version, emscripten's version
# and its recipe); prefix/.sdl2-ready appears once SDL2 and FreeType are in, and prefix/.complete,
# written last, lists the versions. A run with all stamps current does nothing. Each package's build
# output goes to CACHE_DIR/work/NAME.log; a failure prints its end and names the package.
#
# To rebuild one package: REBUILD="ffmpeg" scripts/web/build-deps.sh (names as in `packages` below,
# several separated by spaces), or remove its stamp from CACHE_DIR/prefix/.built/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=scripts/web/env.sh
. "$root/scripts/web/env.sh" "${1:-$root/build-web-deps}"
cache="$VELMORA_WEB_DEPS"
src="$cache/src"
work="$cache/work"
prefix="$cache/prefix"
stamps="$prefix/.built"
jobs="${JOBS:-2}"

# Source packages in build order: SDL2 and FreeType first, so that linking can start early.
packages=(libsdl2 freetype zlib libpng1.6 libjpeg-turbo imgui minizip assimp ffmpeg)

say() { printf 'web deps: %s\n' "$*"; }
die() { printf 'web deps: error: %s\n' "$*" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi

# ---------------------------------------------------------------------------------------------------
# Debian's source packages

. "$root/scripts/web/apt-sources.sh"

enable_deb_src() {
  local list deb822
  list="$(deb_src_entries_list /etc/apt)"
  deb822="$(deb_src_entries_deb822 /etc/apt)"
  [ -n "$list$deb822" ] || die "no deb entry in /etc/apt/sources.list{,.d} to derive a deb-src entry from"
  say "adding deb-src entries for the configured archives (/etc/apt/sources.list.d/velmora-deb-src.*)"
  if [ -n "$list" ]; then
    printf '# Added by velmora scripts/web/build-deps.sh: source packages of the web build.\n%s\n' "$list" |
      "${as_root[@]}" tee /etc/apt/sources.list.d/velmora-deb-src.list >/dev/null
  fi
  if [ -n "$deb822" ]; then
    printf '# Added by velmora scripts/web/build-deps.sh: source packages of the web build.\n%s\n' "$deb822" |
      "${as_root[@]}" tee /etc/apt/sources.list.d/velmora-deb-src.sources >/dev/null
  fi
}

# The versions `apt-get source` fetches (from its .dsc names, no epoch), one lookup for all packages.
declare -A version
find_versions() {
  local p dsc missing=0
  dsc="$(apt-get source --print-uris --only-source "${packages[@]}" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2 }' || true)"
  for p in "${packages[@]}"; do
    version[$p]="$(printf '%s\n' "$dsc" | sed -n "s/^${p//./\\.}_\(.*\)\.dsc\$/\1/p" | head -n 1)"
    [ -n "${version[$p]}" ] || missing=1
  done
  [ "$missing" -eq 0 ]
}

# Versions of every package; Debian's sources made reachable first when they are not.
find_versions_or_enable() {
  local p
  find_versions && return 0
  has_deb_src /etc/apt || enable_deb_src
  say "apt-get update (source lists)"
  "${as_root[@]}" apt-get update -qq || die "apt-get update failed"
  find_versions && return 0
  for p in "${packages[@]}"; do
    [ -n "${version[$p]}" ] || die "$p: no source package in the configured archives"
  done
}

# Package $1's source unpacked in src/ (tree[$1]) and the version it is of (fetched[$1]): the one
# apt-get source picks, else, when the archive no longer serves that one, the newest older one it
# does (a security update's sources can go missing from a mirror before its lists do).
declare -A tree fetched
fetch_source() {
  local p="$1" v plain dir
  for v in "${version[$p]}" $(apt-cache showsrc --only-source "$p" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -ruV); do
    plain="${v#*:}"
    [ "$v" != "$plain" ] && [ "$plain" = "${version[$p]}" ] && continue
    dir="$src/$p-${plain%-*}"
    if [ ! -f "$src/.fetched-$p-$plain" ] || [ ! -d "$dir" ]; then
      rm -rf "$dir"
      if [ "$plain" = "${version[$p]}" ]; then set -- "$p"; else set -- "$p=$v"; fi
      (cd "$src" && apt-get source --only-source -qq "$1") >"$work/$p-fetch.log" 2>&1 && [ -d "$dir" ] || continue
      touch "$src/.fetched-$p-$plain"
    fi
    [ "$plain" = "${version[$p]}" ] || say "$p: $plain instead of ${version[$p]}, which the archive does not serve"
    tree[$p]="$dir"
    fetched[$p]="$plain"
    return 0
  done
  tail -n 20 "$work/$p-fetch.log" >&2
  die "$p: apt-get source failed"
}

# ---------------------------------------------------------------------------------------------------
# emscripten's cache: Debian ships its system libraries prebuilt, read-only. A copy made once is
# writable, so that emcc can add what Debian did not prebuild, and is reused by every later run.

seed_emcache() {
  local debian=/usr/share/emscripten/cache
  [ -f "$EM_CACHE/sysroot_install.stamp" ] && return 0
  mkdir -p "$EM_CACHE"
  # Without Debian's copy, emcc builds each system library on its first use, into the same cache.
  if [ -f "$debian/sysroot_install.stamp" ]; then
    say "emscripten cache: copying Debian's prebuilt system libraries"
    cp -a "$debian/." "$EM_CACHE/"
  fi
}

# ---------------------------------------------------------------------------------------------------
# The recipes: build_NAME SOURCE_TREE BUILD_TREE installs into $prefix.

cmake_build() {
  local source="$1" build="$2"
  shift 2
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

# SDL's configure tries some 160 small programs one after another, each a whole emcc compile and link
# of more than a second. Their answers depend only on SDL's and emscripten's versions, so they are
# recorded (scripts/web/libsdl2-checks.cmake, whose second line names both) and preloaded when both
# match; CMake then asks only what the record lacks. A build without a matching record writes one
# from its own answers to work/libsdl2/libsdl2-checks.cmake, to be copied over the old one.
sdl2_checks="$root/scripts/web/libsdl2-checks.cmake"
sdl2_checks_for() { printf '# libsdl2 %s emscripten %s\n' "${fetched[libsdl2]:-${version[libsdl2]}}" "$emscripten_version"; }

# The check results of a CMake cache (the entries CMake's check_* modules describe as "Have ..." or
# "Test ..."), as a file for cmake -C.
record_checks() {
  printf '# The answers of SDL2'"'"'s configure checks under emscripten, preloaded by build-deps.sh.\n'
  sdl2_checks_for
  awk '/^\/\/(Have|Test) / { keep = 1; next }
       keep && /^[A-Za-z0-9_]+:INTERNAL=/ { n = index($0, ":INTERNAL="); printf "set(%s \"%s\" CACHE INTERNAL \"\")\n", substr($0, 1, n - 1), substr($0, n + 10) }
       { keep = 0 }' "$1"
}

build_libsdl2() {
  local preload=()
  [ "$(sed -n 2p "$sdl2_checks" 2>/dev/null)" = "$(sdl2_checks_for)" ] && preload=(-C "$sdl2_checks")
  # Without threads, as the web build runs without them (SDL's own default would build with -pthread,
  # which every object of the program must then share).
  cmake_build "$1" "$2" "${preload[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_THREADS=OFF
  [ ${#preload[@]} -gt 0 ] || record_checks "$2/CMakeCache.txt" >"$2/libsdl2-checks.cmake"
}

build_freetype() {
  cmake_build "$1" "$2" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON
}

build_zlib() {
  # Its configure builds in the tree: a copy of the sources is built.
  rm -rf "$2" && cp -a "$1" "$2"
  (cd "$2" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a && emmake make install)
}

build_libpng1.6() {
  cmake_build "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_libjpeg-turbo() {
  # CMake's type size probe misreads emscripten's output (it finds 9): wasm32's sizes are given. Its
# own install dirs take relative ones from the working folder, not the prefix.
  cmake_build "$1" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include"
}

# libavcodec with the decoders the sound files need, libavformat with the demuxers of the compressed
# files, and libavutil under them; libswresample only because the Opus decoder resamples with it.
build_ffmpeg() {
  mkdir -p "$2"
  (cd "$2" && emconfigure "$1/configure" --prefix="$prefix" \
    --enable-cross-compile --target-os=none --arch=x86_32 \
    --cc=emcc --cxx=em++ --ar=emar --ranlib=emranlib --nm=emnm \
    --enable-static --disable-shared --disable-autodetect --disable-debug --disable-stripping \
    --disable-everything --disable-programs --disable-doc --disable-asm --disable-pthreads --disable-network \
    --disable-avdevice --disable-avfilter --disable-swscale \
    --disable-postproc --disable-iconv --enable-decoder=wmav2 \
    --enable-decoder=vorbis,mp3float,mp3,flac,opus --enable-demuxer=ogg,mp3,flac \
    --enable-parser=vorbis,mpegaudio,flac,opus)
  emmake make -C "$2" -j "$jobs"
  emmake make -C "$2" install
  # The decoder is there and gives sound: the project's own sound files, decoded under node.
  emcc -O1 -Wall -Wextra "$root/scripts/web/wma-check.c" -I"$prefix/include" -L"$prefix/lib" -lavcodec -lswresample -lavutil -lm \
    -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -o "$2/wma-check.js"
  node "$2/wma-check.js" "$root"/resources/audio/*.xwma
}

# minizip, which assimp reads zipped models with: the unzip half, laid out as libminizip-dev does.
build_minizip() {
  mkdir -p "$2" "$prefix/include/minizip"
  emcc -O2 -c -DNOCRYPT -DUSE_FILE32API -I"$prefix/include" "$1/unzip.c" -o "$2/unzip.o"
  emcc -O2 -c -DUSE_FILE32API -I"$prefix/include" "$1/ioapi.c" -o "$2/ioapi.o"
  emar rcs "$prefix/lib/libminizip.a" "$2/unzip.o" "$2/ioapi.o"
  cp "$1/unzip.h" "$1/ioapi.h" "$1/crypt.h" "$prefix/include/minizip/"
  sed -e "s|@prefix@|$prefix|; s|@exec_prefix@|$prefix|; s|@libdir@|$prefix/lib|; s|@includedir@|$prefix/include|" \
    -e "s|@PACKAGE_VERSION@|$(basename "$1" | sed 's/^minizip-//')|" "$1/minizip.pc.in" >"$prefix/lib/pkgconfig/minizip.pc"
}

# assimp with the importers of the formats a program ships models in, without its exporters and tools.
# Debian's build takes draco, utf8cpp and stb from the system: draco only decodes compressed glTF
# meshes and is left out; utf8cpp and stb are header-only and come from Debian's own -dev packages.
build_assimp() {
  rm -rf "$2" && mkdir -p "$2/headers" && cp -a "$1" "$2/src"
  sed -i '/find_package(draco/d; /DRACO_LIBRARIES/d' "$2/src/code/CMakeLists.txt" "$2/src/cmake-modules/assimp-plain-config.cmake.in"
  ln -s /usr/include/stb "$2/headers/stb"
  local importer importers=()
  for importer in OBJ GLTF X FBX STL PLY 3DS COLLADA; do importers+=("-DASSIMP_BUILD_${importer}_IMPORTER=ON"); done
  cmake_build "$2/src" "$2/build" -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF "${importers[@]}" \
    -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_TESTS=OFF -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_SAMPLES=OFF \
    -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF -DASSIMP_BUILD_DOCS=OFF -DASSIMP_IGNORE_GIT_HASH=ON \
    -DASSIMP_INSTALL_PDB=OFF -DASSIMP_BUILD_DRACO=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DCMAKE_CXX_FLAGS="-fexceptions -isystem /usr/include/utf8cpp -isystem $2/headers" \
    -DCMAKE_C_FLAGS="-isystem $2/headers"
}

# Dear ImGui through Debian's own Makefile: the core, the C++ string helpers and the SDL2 and OpenGL 3
# backends, laid out as libimgui-dev does (include/imgui/, include/imgui/backends/, imgui.pc). Its stb
# copies are used rather than Debian's libstb, which is one library fewer to build.
build_imgui() {
  local upstream
  upstream="$(basename "$1")"
  rm -rf "$2" && cp -a "$1" "$2"
  printf '\n// The web build: the OpenGL 3 backend draws with OpenGL ES 3 (WebGL 2).\n#define IMGUI_IMPL_OPENGL_ES3\n' \
    >>"$2/imconfig.h"
  # Headers of what the library holds only: not those of the backends it leaves out.
  rm -rf "$prefix/include/imgui"
  emmake make -C "$2" -j "$jobs" install-static install-header \
    HEADERS="$(cd "$2" && echo *.h misc/cpp/*.h)" \
    HEADERS_BACKENDS="backends/imgui_impl_opengl3.h backends/imgui_impl_opengl3_loader.h backends/imgui_impl_sdl.h" \
    PREFIX="$prefix" LIBDIR=lib MULTIARCH=wasm32-emscripten VERSION="$(expr "${upstream#imgui-}" : '\([0-9.]*\)')" \
    SRCS="imgui.cpp imgui_demo.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp misc/cpp/imgui_stdlib.cpp
          backends/imgui_impl_opengl3.cpp backends/imgui_impl_sdl.cpp" \
    CPPFLAGS="-I. -I$prefix/include/SDL2" CXXFLAGS="-O2" AR=emar
  sed -i '/^Requires: stb$/d' "$prefix/lib/pkgconfig/imgui.pc"
}

# ---------------------------------------------------------------------------------------------------

emscripten_version="$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || emcc -dumpversion)"

# What a package's build depends on: its source, emscripten, its recipe and those of what it links.
stamp_of() {
  local p="$1"
  printf '%s %s\nemscripten %s\n' "$p" "${version[$p]}" "$emscripten_version"
  declare -f "build_$p" | sha256sum | cut -c1-16
  case "$p" in
    libpng1.6 | minizip) stamp_of zlib ;;
    assimp) stamp_of minizip ;;
    libsdl2) sha256sum <"$sdl2_checks" 2>/dev/null | cut -c1-16 || true ;;
  esac
}

# The versions wanted, and after them the one built where the archive did not serve the wanted one.
expected_complete() {
  local p
  for p in "${packages[@]}"; do
    printf '%s %s%s\n' "$p" "${version[$p]}" "${fetched[$p]:+$([ "${fetched[$p]}" = "${version[$p]}" ] || echo " built-from ${fetched[$p]}")}"
  done
  printf 'emscripten %s\n' "$emscripten_version"
}

mkdir -p "$cache"
if find_versions && [ -f "$prefix/.complete" ] && [ -z "${REBUILD:-}" ] &&
    [ "$(cut -d' ' -f1-2 "$prefix/.complete")" = "$(expected_complete)" ]; then
  current=1
  for p in "${packages[@]}"; do
    [ "$(cat "$stamps/$p" 2>/dev/null)" = "$(stamp_of "$p")" ] || current=0
  done
  if [ "$current" -eq 1 ]; then
    say "up to date in $prefix"
    exit 0
  fi
fi

started=$SECONDS
say "building into $prefix (-j$jobs); logs in $work"
find_versions_or_enable
mkdir -p "$src" "$work" "$prefix" "$stamps"
rm -f "$prefix/.complete"
for p in ${REBUILD:-}; do rm -f "$stamps/$p"; done
seed_emcache
for p in libsdl2 freetype; do
  [ "$(cat "$stamps/$p" 2>/dev/null)" = "$(stamp_of "$p")" ] || rm -f "$prefix/.sdl2-ready"
done

# Builds package $1 with $2 jobs, unless its stamp is current.
build_one() {
  local p="$1" t=$SECONDS status
  if [ "$(cat "$stamps/$p" 2>/dev/null)" = "$(stamp_of "$p")" ]; then
    say "$p ${fetched[$p]:-${version[$p]}}: already built"
    return 0
  fi
  rm -f "$stamps/$p"
  rm -rf "${work:?}/$p"
  # A subshell of its own with -e in force (a function tested by `if` would run with -e ignored).
  set +e
  (set -e; cd "$work"; jobs="$2"; "build_$p" "${tree[$p]}" "$work/$p") >"$work/$p.log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -n 30 "$work/$p.log" >&2
    die "$p ${version[$p]} failed to build (whole log: $work/$p.log)"
  fi
  stamp_of "$p" >"$stamps/$p"
  say "$p ${fetched[$p]}: $((SECONDS - t)) s"
}

# All sources first: a package missing from the archive stops the run before any build.
for p in "${packages[@]}"; do fetch_source "$p"; done

# Most of the time goes to configure scripts that try one small program after another, on one core:
# ffmpeg builds alongside the others, with one job of the $jobs.
others=()
for p in "${packages[@]}"; do [ "$p" = ffmpeg ] || others+=("$p"); done
(
  for p in "${others[@]}"; do
    build_one "$p" $((jobs > 2 ? jobs - 1 : 1))
    if [ "$p" = freetype ]; then touch "$prefix/.sdl2-ready"; fi
  done
) &
others_lane=$!
(build_one ffmpeg 1) &
ffmpeg_lane=$!
failed=0
wait "$others_lane" || failed=1
wait "$ffmpeg_lane" || failed=1
[ "$failed" -eq 0 ] || die "stopped: a package failed to build (above)"

expected_complete >"$prefix/.complete.new"
mv "$prefix/.complete.new" "$prefix/.complete"
say "done in $((SECONDS - started)) s: $prefix"
