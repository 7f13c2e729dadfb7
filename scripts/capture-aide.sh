#!/usr/bin/env bash
# The picture of the help page as a teacher opens it (docs/aide.png):
# Quillthink on the sample classroom under Xvfb, the teacher module (no
# password in the sample classroom), its "Aide" button, and the page in the
# browser that xdg-open starts. Installs, when missing, the small browser and
# the X tools it uses.
#
#   bash scripts/capture-aide.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

outils=(netsurf-gtk xdg-utils xdotool x11-apps xvfb xauth imagemagick)
manque=()
for p in "${outils[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manque+=("$p")
done
if [ ${#manque[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${manque[@]}"
fi

if [ "${1:-}" != --dans-xvfb ] && [ -z "${QUILL_DANS_XVFB:-}" ]; then
  exec env QUILL_DANS_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build"
fi

tmp=$(mktemp -d)
export XDG_RUNTIME_DIR=$tmp/run HOME=$tmp/maison
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
# xdg-open outside a desktop session: the browser named here.
export BROWSER=netsurf-gtk QT_QPA_PLATFORM=xcb
programme=""
navigateur=""
fin() {
  [ -n "$navigateur" ] && kill "$navigateur" 2>/dev/null
  [ -n "$programme" ] && kill "$programme" 2>/dev/null
  rm -rf "$tmp"
}
trap fin EXIT

"$build/classe/quillthink" &
programme=$!
accueil=$(xdotool search --sync --onlyvisible --name '^Choix dossier')
sleep 1
# bSuperviseur, "Accéder au module enseignant" (103, 398, 25 × 25)
xdotool mousemove --window "$accueil" 115 410 click 1
bilans=$(xdotool search --sync --onlyvisible --name '^Bilans ')
sleep 1
# bAide, "Aide" (530, 404, 25 × 25)
xdotool mousemove --window "$bilans" 542 416 click 1
fenetre=$(xdotool search --sync --onlyvisible --class netsurf | head -n 1)
navigateur=$(xdotool getwindowpid "$fenetre" 2>/dev/null || pgrep -n netsurf || true)
xdotool windowsize "$fenetre" 1000 900
sleep 4
xwd -silent -id "$fenetre" -out "$tmp/aide.xwd"
convert "xwd:$tmp/aide.xwd" docs/aide.png
echo "docs/aide.png"
