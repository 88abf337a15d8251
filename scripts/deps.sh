# Installs the Debian packages a task needs, skipping those already present.
# Sourced by run.sh, test.sh and bench/run.sh; never run by itself.

# Packages every build needs: compilers, CMake, Ninja, GoogleTest, Qt 6 Widgets, and ICU, which
# the tests of the Unicode tables check them against (benchmarks compare with it too).
VEXORA_BUILD_PACKAGES=(g++ clang cmake ninja-build pkg-config libgtest-dev libgmock-dev
                       qt6-base-dev libgl-dev libx11-dev libxcb1-dev xvfb xauth libicu-dev)
# Packages only the benchmarks need: Google Benchmark and the peers we measure against (Rust's
# regex crate is built with Debian's cargo and rustc from librust-regex-dev).
VEXORA_BENCH_PACKAGES=(libbenchmark-dev libpcre2-dev libre2-dev libboost-regex-dev
                       libonig-dev libhyperscan-dev librust-regex-dev cargo rustc)

vexora_install() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}
