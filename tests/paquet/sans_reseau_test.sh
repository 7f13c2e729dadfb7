#!/usr/bin/env bash
# Playing an exercise opens no network connection: whole exercises of
# Quillthink and Quillhear, from the start window to the end with real key
# and mouse events, run under strace; no Internet socket may be made (the
# local sockets of the sound server and of the display are not network).
#
#   sans_reseau_test.sh <test_quillthink> <test_quillhear>
set -euo pipefail

if ! command -v strace >/dev/null; then
  echo "SKIP: strace absent (scripts/install-deps.sh l'installe)" >&2
  exit 77
fi
# LeakSanitizer cannot run under ptrace: in a sanitizer build the leak check
# is left to the same tests run without strace.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen QT_MEDIA_BACKEND=gstreamer LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=$tmp/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

echoue=0
essaie() {
  local programme=$1 filtre=$2 journal=$tmp/$2.strace
  if ! strace -f -qq -e trace=socket,connect,sendto,sendmsg -o "$journal" "$programme" --gtest_filter="$filtre" \
       > "$tmp/sortie" 2>&1; then
    cat "$tmp/sortie" >&2
    echo "ÉCHEC : $filtre n'a pas réussi" >&2
    echoue=1
    return
  fi
  grep -q '\[  PASSED  \] 1 test' "$tmp/sortie" || { echo "ÉCHEC : $filtre n'a pas tourné" >&2; echoue=1; }
  if grep -E 'AF_INET6?|AF_PACKET|sin_port|sin6_port' "$journal"; then
    echo "ÉCHEC : $filtre ouvre une connexion réseau (ci-dessus)" >&2
    echoue=1
  fi
}
essaie "$1" 'TForm1.AShortExerciseFromTheStartWindowToTheEnd'
essaie "$2" 'TForm1Quillhear.ADictationFromTheStartWindowToTheEnd'
[ "$echoue" -eq 0 ] && echo "aucune connexion réseau"
exit "$echoue"
