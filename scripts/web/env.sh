# Sourced, not run: . scripts/web/env.sh CACHE_DIR
# The environment Debian's emscripten needs for the web build and for scripts/web/build-deps.sh:
# its cache of system libraries and the dependencies built from Debian's sources, both in CACHE_DIR.

if [ -z "${1:-}" ]; then
  echo "usage: . scripts/web/env.sh CACHE_DIR" >&2
  return 2
fi

export VELMORA_WEB_DEPS
VELMORA_WEB_DEPS="$(realpath -m "$1")"

# Debian's config freezes the read-only cache it ships; a writable one of our own lifts that (an empty
# value is false to emscripten: "0" would read as true). build-deps.sh seeds it from Debian's copy.
export EM_CACHE="$VELMORA_WEB_DEPS/emcache"
export EM_FROZEN_CACHE=""

# Debian's emcc runs on Debian's python, whatever python3 comes first on PATH.
if [ -x /usr/bin/python3 ]; then export EMSDK_PYTHON=/usr/bin/python3; fi

# emcc's JS optimiser requires Debian's acorn module; a node that is not Debian's own (its module path
# lacks /usr/share/nodejs) only finds it through NODE_PATH.
case ":${NODE_PATH:-}:" in
  *:/usr/share/nodejs:*) ;;
  *) export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" ;;
esac

# emcmake and emconfigure hand this to pkg-config; CMake finds the CMake packages through
# -DCMAKE_FIND_ROOT_PATH="$VELMORA_WEB_DEPS/prefix" (Emscripten's toolchain searches its roots only).
export EM_PKG_CONFIG_PATH="$VELMORA_WEB_DEPS/prefix/lib/pkgconfig"
