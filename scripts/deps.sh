#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
# Never prompts: safe for CI.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev qt6-svg-dev
  libftdi1-dev zlib1g-dev libssl-dev
  libgtest-dev libgmock-dev
  xvfb xauth fonts-dejavu-core libx11-dev libxdamage-dev
  fonts-crosextra-carlito fonts-liberation poppler-utils
  qt6-translations-l10n locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo_cmd=(sudo)
    else
      echo "Missing packages (${missing[*]}) and no root rights or sudo to install them." >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
