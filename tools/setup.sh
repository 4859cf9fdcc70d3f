#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
# `setup.sh fuzz` installs, instead, what the fuzz build adds (clang and its libFuzzer runtime).
set -eu

PACKAGES="cmake ninja-build g++ lld make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev zlib1g-dev \
nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth python3"
if [ "${1:-}" = fuzz ]; then
    PACKAGES="clang libclang-rt-14-dev"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "setup: installing$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
