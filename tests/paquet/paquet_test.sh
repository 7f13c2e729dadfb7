#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and checks what a school
# gets: its control fields (runtime dependencies, nothing meant for building),
# its files, its maintainer scripts, its help pages, and the preparation of a
# classroom folder by quill-classe (made, brought up to date without losing a
# teacher's settings or a pupil's results, links refused).
#
#   paquet_test.sh <build folder> <version>
set -euo pipefail

build=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echoue=0
faux() { echo "ÉCHEC : $*" >&2; echoue=1; }

if ! (cd "$build" && cpack -G DEB -B "$tmp/sortie" >"$tmp/cpack.log" 2>&1); then
  cat "$tmp/cpack.log" >&2
  exit 1
fi
deb=$(ls "$tmp"/sortie/quill_*.deb)
echo "paquet : $(basename "$deb") ($(stat -c %s "$deb") octets)"

# --- control fields
champ() { dpkg-deb -f "$deb" "$1"; }
[ "$(champ Package)" = quill ] || faux "Package: $(champ Package)"
[ "$(champ Version)" = "$version" ] || faux "Version: $(champ Version), attendu $version"
[ "$(champ Section)" = education ] || faux "Section: $(champ Section)"
depends=$(champ Depends)
recommends=$(champ Recommends)
nomsdep=$(echo "$depends" | tr ',' '\n' | sed 's/[[:space:]]*(.*//; s/^[[:space:]]*//; s/[[:space:]]*$//')
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6network6 \
         libqt6printsupport6 libsodium23 qt6-qpa-plugins gstreamer1.0-plugins-base \
         gstreamer1.0-plugins-good fonts-liberation fonts-comic-neue passwd acl hunspell-fr libhunspell-1.7-0; do
  echo "$nomsdep" | grep -qx "$p" || faux "dépendance absente : $p"
done
for champ_ in "$depends" "$recommends"; do
  for p in $(echo "$champ_" | tr ',|' '\n\n' | sed 's/[[:space:]]*(.*//; s/^[[:space:]]*//'); do
    case "$p" in
      *-dev|*-dev:*|cmake|ninja-build|build-essential|g++*|gcc*|ccache|espeak-ng|sox|libgtest*|libgmock*|libbenchmark*|qt6-tools*|qt6-l10n-tools|xvfb|clang*)
        faux "dépendance de construction dans le paquet : $p" ;;
    esac
  done
done

# --- files
dpkg-deb -x "$deb" "$tmp/racine"
dpkg-deb -e "$deb" "$tmp/controle"
r=$tmp/racine
for f in usr/lib/quill/quillthink usr/lib/quill/quillcopy usr/lib/quill/quillhear usr/lib/quill/QLL-Maj \
         usr/lib/quill/quill_medias.so usr/lib/quill/quill_graphique.so usr/lib/quill/quill_voix.so usr/lib/quill/quill_lexique.so \
         usr/lib/quill/QLL-Maj.cfg usr/lib/quill/QLL-Maj.lng usr/lib/quill/Version.fws usr/lib/quill/lanceur \
         usr/bin/quillthink usr/bin/quillcopy usr/bin/quillhear usr/sbin/quill-classe etc/quill/quill.conf \
         usr/share/applications/quillthink.desktop usr/share/applications/quillcopy.desktop \
         usr/share/applications/quillhear.desktop \
         usr/share/icons/hicolor/scalable/apps/quillthink.svg usr/share/icons/hicolor/scalable/apps/quillcopy.svg \
         usr/share/icons/hicolor/scalable/apps/quillhear.svg usr/share/metainfo/example.vendelia.quill.metainfo.xml \
         usr/share/quill/classe/quillthink.ini usr/share/quill/classe/quillcopy.ini usr/share/quill/classe/quillhear.ini \
         usr/share/quill/classe/juste.wav usr/share/quill/classe/faux.wav \
         usr/share/quill/classe/fin.wav usr/share/quill/classe/quitter.wav; do
  [ -f "$r/$f" ] || faux "fichier absent : /$f"
done
for d in usr/share/quill/classe/_Exercices_QTK usr/share/quill/classe/_Exercices_QCY \
         usr/share/quill/classe/_Exercices_QHR usr/share/quill/classe/_Bilans; do
  [ -d "$r/$d" ] || faux "dossier absent : /$d"
done
# A school starts with no pupil and no result; nothing of the build leaks in.
[ -z "$(ls -A "$r/usr/share/quill/classe/_Bilans")" ] || faux "_Bilans du modèle non vide"
[ -z "$(find "$r/usr/share/quill/classe/_Exercices_QCY" -path '*Tous les*' -type f)" ] || faux "items personnels d'élèves dans le modèle"
[ -z "$(find "$r" -name 'Bilan_*.txt' -o -name '*.a' -o -name 'test_*' -o -name '*_Pwd.txt' -o -name 'textes_classe')" ] \
  || faux "fichiers de construction ou d'élèves : $(find "$r" -name 'Bilan_*.txt' -o -name '*.a' -o -name 'test_*' -o -name '*_Pwd.txt')"
[ "$(find "$r" -perm -o+w ! -type l | wc -l)" = 0 ] || faux "fichiers modifiables par tous dans le paquet"
grep -qx /etc/quill/quill.conf "$tmp/controle/conffiles" || faux "quill.conf n'est pas un fichier de configuration"
# Quillhear's pictures; Debian's documentation; the metainfo's release.
for f in usr/share/quill/classe/qll_pardefaut.jpg usr/share/quill/classe/qll_pardefaut.bmp \
         "usr/share/quill/classe/_Exercices_QHR/Les animaux/chat.jpg" usr/share/quill/classe/quill-enseignant.ini \
         usr/share/quill/classe/_Aide/donnees.htm \
         usr/share/doc/quill/copyright usr/share/doc/quill/changelog.gz \
         usr/share/man/man1/quillthink.1.gz usr/share/man/man1/quillcopy.1.gz usr/share/man/man1/quillhear.1.gz \
         usr/share/man/man8/quill-classe.8.gz; do
  [ -f "$r/$f" ] || faux "fichier absent : /$f"
done
grep -q "<release version=\"$version\"" "$r/usr/share/metainfo/example.vendelia.quill.metainfo.xml" \
  || faux "metainfo : la version publiée n'est pas $version"
zcat "$r/usr/share/doc/quill/changelog.gz" | head -1 | grep -q "^quill ($version)" || faux "changelog : version"
# lintian: no error, and none of the warnings this package once had.
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" > "$tmp/lintian" 2>&1 || true
  if grep -E '^E: |no-manual-page|hardening-no-bindnow|hardening-no-relro|no-copyright-file|no-changelog|maintainer-script-needs-depends-on-adduser|command-with-path-in-maintainer-script' "$tmp/lintian"; then
    faux "lintian (ci-dessus)"
  fi
else
  echo "lintian absent : vérification sautée (scripts/install-deps.sh l'installe)"
fi
for s in postinst postrm; do
  sh -n "$tmp/controle/$s" || faux "$s : erreur de syntaxe"
done
sh -n "$r/usr/lib/quill/lanceur" || faux "lanceur : erreur de syntaxe"
sh -n "$r/usr/sbin/quill-classe" || faux "quill-classe : erreur de syntaxe"

# Every library the programs and their modules load comes from a package the
# control names.
libs=$(for b in "$r"/usr/lib/quill/quillthink "$r"/usr/lib/quill/quillcopy "$r"/usr/lib/quill/quillhear \
                "$r"/usr/lib/quill/QLL-Maj "$r"/usr/lib/quill/quill_*.so; do
         readelf -d "$b" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
       done | sort -u)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
motifs=()
for lib in $libs; do motifs+=("*/$lib"); done
dpkg -S "${motifs[@]}" > "$tmp/bibliotheques" 2>/dev/null || true
for lib in $libs; do
  # The copy of this machine's architecture (libc6-i386 holds a libc.so.6 too).
  paquets=$(grep "/$multiarch/$lib\$" "$tmp/bibliotheques" | cut -d: -f1 | sort -u)
  [ -n "$paquets" ] || { faux "$lib : paquet inconnu"; continue; }
  for paquet in $paquets; do
    echo "$nomsdep" | grep -qx "$paquet" || faux "$lib : $paquet absent des dépendances"
  done
done

# --- help pages: the one the report window opens, in Windows-1252 as the
# classroom's other files, with every local link leading to a page that exists.
for programme in quillthink quillcopy quillhear; do
  for page in index.htm eleve.htm; do
    f=$r/usr/share/quill/classe/_Aide/$programme/$page
    if [ ! -f "$f" ]; then faux "aide absente : $programme/$page"; continue; fi
    grep -q 'charset="\?windows-1252' "$f" || faux "$programme/$page : jeu de caractères non déclaré"
    if iconv -f utf-8 -t utf-8 "$f" >/dev/null 2>&1; then faux "$programme/$page : pas en Windows-1252"; fi
    for lien in $(grep -o 'href="[^"#:]*"' "$f" | sed 's/href="//; s/"$//'); do
      [ -f "$(dirname "$f")/$lien" ] || faux "$programme/$page : lien mort $lien"
    done
  done
done

# --- quill-classe on a folder of its own (no group change: run as is).
classe=$tmp/classe
prepare() { QUILL_MODELE=$r/usr/share/quill/classe sh "$r/usr/sbin/quill-classe" "$classe" >/dev/null; }
prepare || faux "quill-classe : première préparation"
for f in quillthink.ini _Aide/quillthink/index.htm _Exercices_QTK juste.wav _Bilans; do
  [ -e "$classe/$f" ] || faux "quill-classe : $f absent"
done
# A teacher's settings and exercises, a pupil's results, an old help page.
printf 'Mot de passe = secret\r\n' > "$classe/quillthink.ini"
mkdir -p "$classe/_Bilans/CM1"
printf 'maison|2-0-1\r\n' > "$classe/_Bilans/CM1/Léa_QTK_Reussites.txt"
printf 'chat|cat\r\n' > "$classe/_Exercices_QTK/Mon exercice.txt"
rm "$classe/juste.wav"
printf 'ancienne aide' > "$classe/_Aide/quillthink/index.htm"
# A sample exercise the teacher deleted.
echantillon=$(cd "$classe" && find _Exercices_QTK -name '*.txt' ! -name 'Mon exercice.txt' | head -n 1)
[ -n "$echantillon" ] || faux "quill-classe : aucun exemple d'exercice"
rm -f "$classe/$echantillon"
prepare || faux "quill-classe : mise à jour"
[ ! -e "$classe/$echantillon" ] || faux "quill-classe : exemple supprimé par l'enseignant remis ($echantillon)"
[ -f "$classe/.quill-modele" ] || faux "quill-classe : liste du modèle absente"
grep -q secret "$classe/quillthink.ini" || faux "quill-classe : réglages de l'enseignant remplacés"
[ -f "$classe/_Bilans/CM1/Léa_QTK_Reussites.txt" ] || faux "quill-classe : résultats d'élève perdus"
[ -f "$classe/_Exercices_QTK/Mon exercice.txt" ] || faux "quill-classe : exercice de l'enseignant perdu"
[ -f "$classe/juste.wav" ] || faux "quill-classe : bruitage manquant non remis"
cmp -s "$classe/_Aide/quillthink/index.htm" "$r/usr/share/quill/classe/_Aide/quillthink/index.htm" \
  || faux "quill-classe : aide non mise à jour"
# A classroom made before the list: what it lacks of the samples is not added.
ancienne=$tmp/ancienne
mkdir -p "$ancienne"
printf 'Mot de passe = \r\n' > "$ancienne/quillthink.ini"
QUILL_MODELE=$r/usr/share/quill/classe sh "$r/usr/sbin/quill-classe" "$ancienne" >/dev/null 2>&1 || faux "quill-classe : ancienne classe"
[ -z "$(find "$ancienne/_Exercices_QTK" -name '*.txt')" ] || faux "quill-classe : exemples ajoutés à une ancienne classe"
[ -f "$ancienne/juste.wav" ] || faux "quill-classe : bruitage absent d'une ancienne classe"
# A link in place of one of the model's folders: nothing copied through it.
ailleurs=$tmp/ailleurs
mkdir -p "$ailleurs"
rm -rf "$classe/_Exercices_QHR"
ln -s "$ailleurs" "$classe/_Exercices_QHR"
if prepare 2>/dev/null; then faux "quill-classe : lien symbolique suivi"; fi
[ -z "$(ls -A "$ailleurs")" ] || faux "quill-classe : copie à travers un lien"

if [ "$echoue" -ne 0 ]; then
  exit 1
fi
echo "paquet conforme"
