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

trifront_build() {
  if [ ! -f "$TRIFRONT_BUILD/build.ninja" ]; then
    cmake -S "$TRIFRONT_ROOT" -B "$TRIFRONT_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$TRIFRONT_BUILD" --parallel "${TRIFRONT_JOBS:-$(nproc)}" "$@"
}
