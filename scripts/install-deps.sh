#!/usr/bin/env bash
# Installs, with apt-get, whatever the suite needs to build, run and test and is
# not on this machine yet. Safe to run again: it does nothing when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libqt6svg6 qt6-qpa-plugins libgl1-mesa-dev
  qt6-charts-dev libqt6opengl6-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good  # Qt's gstreamer backend: WAV, and MP3 (mpg123, mpegaudioparse)
  fonts-liberation fonts-comic-neue fonts-dejavu-core
  fonts-sil-andika fonts-opendyslexic  # the fonts a pupil's display profile may choose
  libgtest-dev libgmock-dev libbenchmark-dev
  libsodium-dev
  xvfb xauth
  espeak-ng libespeak-ng-dev sox
  hunspell-fr libhunspell-dev  # the analyser of mistakes: the French dictionary and its library
  pulseaudio pulseaudio-utils  # a private sound server for the tests that hear what is played and recorded
  poppler-utils
  samba smbnetfs smbclient  # a real SMB share on the loopback for the tests of posts sharing a classroom folder
  appstream desktop-file-utils fakeroot
  acl lintian  # quill-classe's access lists, tried with real accounts; the package's check
  strace  # the test that a whole exercise opens no network connection
  clang libclang-rt-14-dev
  python3 curl  # QLL-Maj's tests: a real HTTP server process; its benchmark: curl as the yardstick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Paquets manquants : ${missing[*]}" >&2
  echo "Relancez cette commande en tant que root (ou avec sudo)." >&2
  exit 1
fi

echo "Installation de : ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
