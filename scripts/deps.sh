#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the test suite) needs,
# asking apt only for what is missing so a second run costs nothing.
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-webengine-dev
  libqscintilla2-qt6-dev qtkeychain-qt6-dev libgl-dev
  # The knowledge-base list draws each article's language as a flag.
  fonts-noto-color-emoji
)
test_packages=(
  python3-pyftpdlib python3-openssl vsftpd openssl curl clang libclang-rt-14-dev
  dbus dbus-daemon gnome-keyring libsecret-1-0 xvfb openbox xdotool wmctrl x11-utils libnss3-tools
  # The dark appearance on a display draws through the GTK platform theme.
  qt6-gtk-platformtheme
  qt6-pdf-dev
)

wanted=("${build_packages[@]}")
if [[ "${1:-}" == test ]]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi

# Packages such as vsftpd would start a system service on install; the tests
# run their own servers, so no service may be started. A policy already in
# place is the machine's own and stays as it is.
policy=${TW_POLICY_RC_D:-/usr/sbin/policy-rc.d}
made_policy=no
cleanup() {
  local status=$?
  if [[ $made_policy == yes ]]; then
    $sudo rm -f "$policy" || echo "deps.sh: could not remove $policy" >&2
  fi
  return $status
}
trap cleanup EXIT
if [[ ! -e $policy ]]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  made_policy=yes
  $sudo chmod +x "$policy"
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
