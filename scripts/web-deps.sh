#!/usr/bin/env bash
# Builds the libraries the engine links, for WebAssembly, from Debian's own source
# packages, and prints the install prefix as the last line of standard output.
#
# Usage: scripts/web-deps.sh
#   PELLOWIN_WASM_CACHE  where sources and built libraries are kept (default
#                        $XDG_CACHE_HOME/pellowin/wasm, else ~/.cache/pellowin/wasm)
#
# The sources come through apt's own client with a deb-src list this script writes
# from the machine's Debian entries, and with its own state folders: the machine's
# apt set-up is only read. Each library is built once per source version: a stamp
# named after the version marks it done, so a second run only checks the stamps.
# Nothing comes from anywhere else (emscripten's "ports" stay off).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${PELLOWIN_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pellowin/wasm}
emversion=$(emcc -dumpversion 2>/dev/null || true)
[ -n "$emversion" ] || { echo "web-deps: emcc is not installed (scripts/setup.sh --web)" >&2; exit 1; }
root="$cache/emscripten-$emversion"
prefix="$root/prefix"
mkdir -p "$root/src" "$root/stamps" "$prefix/lib" "$prefix/include"
# Two checkouts building at once share the cache: the second waits for the first
# rather than build into the same folders under it.
exec 9>"$root/.lock"
if ! flock -n 9; then
  echo "web-deps: another build is using $root; waiting for it" >&2
  flock 9
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${PELLOWIN_JOBS:-$(nproc)}

# Bumped whenever a library's build recipe below changes, so a cache built the old
# way is not taken for the new one.
RECIPE=2

# Source package, and the version to fetch (the bookworm release; the newest one the
# archive offers is taken when that version is gone).
PACKAGES=(
  "zlib 1:1.2.13.dfsg-1"
  "libsdl2 2.26.5+dfsg-1"
  "libsdl2-image 2.6.3+dfsg-1"
  "libsdl2-mixer 2.6.2+dfsg-2"
  "pugixml 1.13-0.2"
  "sqlite3 3.40.1-2+deb12u2"
  "libzip 1.7.3-1"
)

# ---- apt: a private deb-src list and state ---------------------------------------
apt_dir="$root/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State=$apt_dir/state" -o "Dir::Cache=$apt_dir/cache"
          -o "Dir::State::status=$apt_dir/state/status"
          -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
apt_ready=false
prepare_apt() {
  $apt_ready && return
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  touch "$apt_dir/state/status"
  : > "$apt_dir/sources.list"
  python3 "$here/scripts/web-deb-src.py" > "$apt_dir/sources.list.d/debian-src.sources"
  [ -s "$apt_dir/sources.list.d/debian-src.sources" ] || { echo "web-deps: no Debian archive in the machine's apt sources" >&2; exit 1; }
  echo "web-deps: reading the source lists" >&2
  apt-get "${apt_opts[@]}" -qq update >&2
  apt_ready=true
}

# Unpacks a source package into $root/src/<name>-<version>; prints that folder.
fetch_source() {
  local name=$1 version=$2 dir="$root/src/$1-${2//:/_}"
  if [ ! -f "$dir/.unpacked" ]; then
    prepare_apt
    rm -rf "$dir" && mkdir -p "$dir"
    echo "web-deps: fetching the source of $name $version" >&2
    if ! (cd "$dir" && apt-get "${apt_opts[@]}" -qq source "$name=$version" >&2); then
      echo "web-deps: $name $version is gone from the archive; taking the newest" >&2
      (cd "$dir" && apt-get "${apt_opts[@]}" -qq source "$name" >&2)
    fi
    touch "$dir/.unpacked"
  fi
  local tree
  tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  echo "$tree"
}

emcmake_build() {   # source-dir build-dir cmake-args...
  local src=$1 build=$2
  shift 2
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$build" -j"$jobs" >/dev/null
  cmake --install "$build" >/dev/null
}

build_zlib() {   # its CMake wants a Windows resource file the dfsg tarball lacks
  local src=$1 obj="$root/build/zlib"
  rm -rf "$obj" && mkdir -p "$obj"
  local files=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast
               inflate inftrees trees uncompr zutil)
  for f in "${files[@]}"; do emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$obj/$f.o"; done
  emar rcs "$prefix/lib/libz.a" "$obj"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_libsdl2() {   # audio, and video for the software renderer's surfaces; no devices else
  emcmake_build "$1" "$root/build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF
}

build_libsdl2-image() {   # PNG and JPEG through the bundled stb decoder, PNG saving through miniz
  emcmake_build "$1" "$root/build/sdl2-image" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
}

build_libsdl2-mixer() {   # mp3 and wav with the bundled decoders only
  emcmake_build "$1" "$root/build/sdl2-mixer" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

build_pugixml() {
  emcmake_build "$1" "$root/build/pugixml" -DPUGIXML_BUILD_TESTS=OFF
}

build_libzip() {   # zip archives with zlib only (no bzip2, xz, zstd or encryption)
  # CMake's type-size probe cannot read a wasm object: wasm32's sizes are given.
  emcmake_build "$1" "$root/build/libzip" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOC=OFF
}

build_sqlite3() {   # the amalgamation, made from the Debian tree (needs tclsh)
  local src=$1 obj="$root/build/sqlite3"
  rm -rf "$obj" && mkdir -p "$obj"
  (cd "$obj" && "$src/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  # One page at a time holds the database: exclusive locking keeps WAL's index in
  # memory (no shared memory map in the browser); no threads, no extensions.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$obj/sqlite3.c" -o "$obj/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$obj/sqlite3.o"
  cp "$obj/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$obj/sqlite3.h" "$prefix/include/"
}

for entry in "${PACKAGES[@]}"; do
  read -r name version <<<"$entry"
  stamp="$root/stamps/$name-${version//:/_}-r$RECIPE"
  if [ -f "$stamp" ]; then continue; fi
  tree=$(fetch_source "$name" "$version")
  echo "web-deps: building $name for wasm" >&2
  start=$SECONDS
  "build_$name" "$tree"
  echo "web-deps: $name built in $((SECONDS - start)) s" >&2
  rm -rf "$root/build"
  basename "$tree" > "$stamp"
done
echo "$prefix"
