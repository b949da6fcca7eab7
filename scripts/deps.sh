#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the test suite) needs,
# asking apt only for what is missing so a second run costs nothing.
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-webengine-dev
  libqscintilla2-qt6-dev qtkeychain-qt6-dev libgl-dev
)
test_packages=(
  python3-pyftpdlib python3-openssl vsftpd openssl curl clang libclang-rt-14-dev
)

wanted=("${build_packages[@]}")
[[ "${1:-}" == test ]] && wanted+=("${test_packages[@]}")

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

# Packages such as vsftpd would start a system service on install; the tests
# run their own servers, so no service may be started.
policy=/usr/sbin/policy-rc.d
made_policy=no
if [[ ! -e $policy ]]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod +x "$policy"
  made_policy=yes
fi
cleanup() { [[ $made_policy == yes ]] && $sudo rm -f "$policy"; }
trap cleanup EXIT

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
