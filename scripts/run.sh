#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts a program on the
# sample classroom: quillthink (default), quillcopy, quillhear or QLL-Maj.
set -euo pipefail
cd "$(dirname "$0")/.."

programme=${1:-quillthink}
case "$programme" in
  quillthink|quillcopy|quillhear|QLL-Maj) ;;
  *) echo "Programme inconnu : $programme (quillthink, quillcopy, quillhear ou QLL-Maj)" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
fi
export QT_MEDIA_BACKEND=${QT_MEDIA_BACKEND:-gstreamer}

# The programs look for their files beside themselves: the build assembles
# the sample classroom in that folder.
cd "$build/classe"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Pas d'affichage : lancement dans un écran virtuel (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "./$programme"
fi
exec "./$programme"
