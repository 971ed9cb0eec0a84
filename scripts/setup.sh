#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Contracts
# needs, and the Bulgarian locale that the locale test runs under.
# Idempotent: it asks apt only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-private-dev qt6-qpa-plugins libqt6printsupport6 qt6-translations-l10n
  libzip-dev
  clang libclang-rt-14-dev
  locales
  # The fonts the windows, prints and documents are drawn in: DejaVu with its
  # oblique faces (the print settings' "MS Sans Serif" is drawn in DejaVu
  # Sans), and Liberation, whose faces keep the letter widths of the Windows
  # families that settings and templates name (Arial, Times New Roman,
  # Courier New).
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Number formatting is tested under a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qix 'bg_BG.utf8'; then
  echo "setup: generating bg_BG.UTF-8"
  if [ -f /etc/locale.gen ] && grep -q '^# *bg_BG.UTF-8 UTF-8' /etc/locale.gen; then
    sed -i 's/^# *\(bg_BG.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^bg_BG.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'bg_BG.UTF-8 UTF-8' >> /etc/locale.gen
  fi
  locale-gen >/dev/null
fi
