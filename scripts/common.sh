# What the scripts share. Sourced, not run.
# shellcheck shell=bash

root=$(readlink -f "$(dirname "${BASH_SOURCE[0]}")/..")
programs=$root/build/run # Apart from the tests' build, so that it needs no GoogleTest.
# shellcheck disable=SC2034 # The scripts use it.
program_packages=(g++ make cmake netbase tzdata)

# need_packages PACKAGE...: installs those that are missing, and says so.
need_packages() {
    command -v dpkg-query >/dev/null || return 0 # Not Debian: the build says what it lacks.
    local package missing=() sudo=()
    for package in "$@"; do
        if [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) != installed* ]]; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing the Debian packages that are missing: ${missing[*]}" >&2
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "There is no sudo. As root, run: apt-get install ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq </dev/null >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qq -y --no-install-recommends "${missing[@]}" </dev/null >&2
}

# build_quietly TARGET...: builds into $programs, and shows the log only if that fails.
build_quietly() {
    local log
    [[ -d $programs ]] || echo "Building in $programs" >&2
    if ! log=$({
        cmake -S "$root" -B "$programs" -DBUILD_TESTING=OFF &&
            cmake --build "$programs" --parallel "$(nproc)" --target "$@"
    } 2>&1 </dev/null); then
        echo "$log" >&2
        return 1
    fi
}

# start_time_server: serves until the script ends, and points TEMPIK_CFG at the server.
# Its ports are in $scratch/services.
start_time_server() {
    local ports
    scratch=$(mktemp -d)
    exec {ports}< <(exec "$programs/tests/time_server")
    server=$!
    trap 'rm -rf "$scratch"; kill "$server"' EXIT
    cat <&"$ports" >"$scratch/services"
    echo "SERVICES = $scratch/services" >"$scratch/config"
    export TEMPIK_CFG=$scratch/config
}
