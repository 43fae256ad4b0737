# Shared by tools/run and tools/test: Debian packages, configure, build.
# Sourced, not run.

TRIFRONT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
TRIFRONT_BUILD=${TRIFRONT_BUILD:-$TRIFRONT_ROOT/build}

# Every Debian package the build, the game and the tests need.
TRIFRONT_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev libsqlite3-dev
  nlohmann-json3-dev libspdlog-dev libcli11-dev libstb-dev fonts-dejavu-core libespeak-ng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
)

trifront_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whatever is missing; refreshes the package lists only when a package is not found.
trifront_install_packages() {
  local missing=() p
  for p in "${TRIFRONT_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! trifront_sudo apt-get install -y -q "${missing[@]}"; then
    trifront_sudo apt-get update -q
    trifront_sudo apt-get install -y -q "${missing[@]}"
  fi
}

# trifront_configure DIR [-DNAME=VALUE...]: configures the build folder DIR with warnings as
# errors and the given settings; an existing folder is configured again only when one of
# them is not in its cache yet.
trifront_configure() {
  local dir=$1 setting name value
  shift
  local settings=(-DTRIFRONT_WERROR=ON "$@") stale=0
  [ -f "$dir/build.ninja" ] || stale=1
  for setting in "${settings[@]}"; do
    name=${setting#-D}
    value=${name#*=}
    name=${name%%=*}
    awk -v n="$name" -v v="$value" 'index($0, "=") { k = substr($0, 1, index($0, "=") - 1); sub(/:.*/, "", k)
        if (k == n && substr($0, index($0, "=") + 1) == v) found = 1 } END { exit !found }' \
      "$dir/CMakeCache.txt" 2>/dev/null || stale=1
  done
  [ $stale -eq 0 ] || cmake -S "$TRIFRONT_ROOT" -B "$dir" -G Ninja "${settings[@]}"
}

# trifront_build [cmake --build options...]: the main build in $TRIFRONT_BUILD; in batches of
# files when TRIFRONT_BATCHED=1, as CI does, per file otherwise.
trifront_build() {
  local batched=OFF
  [ "${TRIFRONT_BATCHED:-0}" = 1 ] && batched=ON
  trifront_configure "$TRIFRONT_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DTRIFRONT_BATCHED=$batched"
  cmake --build "$TRIFRONT_BUILD" --parallel "${TRIFRONT_JOBS:-$(nproc)}" "$@"
}

# Rendering tests need a display: starts a private Xvfb when there is none (stopped on exit).
trifront_ensure_display() {
  [ -z "${DISPLAY:-}" ] || return 0
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  trifront_xvfb_pid=$!
  trap 'kill $trifront_xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
}
