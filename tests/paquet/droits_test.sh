#!/usr/bin/env bash
# The rights of a classroom prepared by quill-classe, tried with real
# accounts: a teacher (group quill-enseignant), two pupils (group quill) and
# "nobody". Needs root (to make the accounts and to act as each of them);
# skipped otherwise.
#
#   droits_test.sh <source folder> <ecrivain>
#
# <ecrivain>: the test program that writes a pupil's files as the suite does
# (tests/aide/ecrivain.cpp).
set -euo pipefail

source=$1
ecrivain=$2

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: il faut être root pour créer les comptes d'essai" >&2
  exit 77
fi
for outil in setfacl useradd runuser; do
  if ! command -v "$outil" >/dev/null; then
    echo "SKIP: $outil absent (scripts/install-deps.sh)" >&2
    exit 77
  fi
done

tmp=$(mktemp -d /tmp/quill-droits.XXXXXX)
chmod 755 "$tmp"
suffixe=$$
enseignant=qens$suffixe
eleve=qlea$suffixe
autre=qtom$suffixe
groupes_crees=()
nettoie() {
  for u in "$enseignant" "$eleve" "$autre"; do userdel -r "$u" >/dev/null 2>&1 || true; done
  for g in "${groupes_crees[@]}"; do groupdel "$g" >/dev/null 2>&1 || true; done
  rm -rf "$tmp"
}
trap nettoie EXIT

for g in quill quill-enseignant; do
  if ! getent group "$g" >/dev/null; then
    groupadd --system "$g"
    groupes_crees+=("$g")
  fi
done
useradd -M -d "$tmp/maison-$enseignant" -s /bin/sh -G quill-enseignant "$enseignant"
useradd -m -d "$tmp/maison-$eleve" -s /bin/sh -G quill "$eleve"
useradd -M -d "$tmp/maison-$autre" -s /bin/sh -G quill "$autre"
chmod 700 "$tmp/maison-$eleve"
# The test program must be reachable by every account.
cp "$ecrivain" "$tmp/ecrivain"
chmod 755 "$tmp/ecrivain"

echoue=0
faux() { echo "ÉCHEC : $*" >&2; echoue=1; }
en() { local compte=$1; shift; runuser -u "$compte" -- "$@"; }
# As an account, the shell line given; its status only.
sh_en() { runuser -u "$1" -- sh -c "$2" >/dev/null 2>&1; }

# A small model, as the package's.
modele=$tmp/modele
mkdir -p "$modele/_Aide/quillthink" "$modele/_Exercices_QTK" "$modele/_Bilans" \
         "$modele/_Exercices_QCY/[Tous les exercices personnels]" "$modele/_Exercices_QCY/[Tous les items à valider]"
printf 'Mot de passe = \r\n' > "$modele/quillthink.ini"
printf '<html></html>' > "$modele/_Aide/quillthink/index.htm"
printf 'chat|cat\r\n' > "$modele/_Exercices_QTK/Animaux.txt"

# An old classroom: made before the two roles (group quill, umask 022, a
# pupil's results owned by the pupil).
classe=$tmp/classe
mkdir -p "$classe/_Bilans/CM1" "$classe/_Exercices_QTK"
printf 'Mot de passe = ancien\r\n' > "$classe/quillthink.ini"
printf 'chien|dog\r\n' > "$classe/_Exercices_QTK/Animaux.txt"
printf 'maison|1\r\n' > "$classe/_Bilans/CM1/Lea_QTK_Reussites.txt"
chown "$eleve" "$classe/_Bilans/CM1/Lea_QTK_Reussites.txt"
chmod -R u=rwX,go=rX "$classe"
chgrp -R quill "$classe"

QUILL_MODELE=$modele sh "$source/paquet/quill-classe" "$classe" >/dev/null 2>"$tmp/erreurs" \
  || { cat "$tmp/erreurs" >&2; faux "quill-classe a échoué"; }
[ ! -s "$tmp/erreurs" ] || { cat "$tmp/erreurs" >&2; faux "quill-classe : avertissement"; }
grep -q ancien "$classe/quillthink.ini" || faux "réglages de l'ancienne classe remplacés"

# --- the pupil
# The attack of a pupil's shell: empty the teacher password.
sh_en "$eleve" "sed -i 's/^Mot de passe = .*/Mot de passe = /' '$classe/quillthink.ini'" \
  && faux "élève : sed -i sur quillthink.ini accepté"
grep -q 'Mot de passe = ancien' "$classe/quillthink.ini" || faux "élève : mot de passe de l'enseignant effacé"
for f in quillthink.ini _Aide/quillthink/index.htm _Exercices_QTK/Animaux.txt; do
  sh_en "$eleve" "echo x >> '$classe/$f'" && faux "élève : $f modifiable"
  sh_en "$eleve" "rm -f '$classe/$f'" || true; [ -f "$classe/$f" ] || faux "élève : $f supprimé"
  sh_en "$eleve" "cat '$classe/$f'" || faux "élève : $f illisible"
done
for d in . _Aide _Exercices_QTK "_Exercices_QCY/[Tous les exercices personnels]"; do
  sh_en "$eleve" "touch '$classe/$d/nouveau.txt'" && faux "élève : création dans $d"
done
# Its own results, and its proposals.
en "$eleve" "$tmp/ecrivain" reussites "$classe/_Bilans/CM1/" Lea mot 2 || faux "élève : résultats non écrits"
grep -q 'mot1' "$classe/_Bilans/CM1/Lea_QTK_Reussites.txt" || faux "élève : table de réussites non mise à jour"
sh_en "$eleve" "mkdir -p '$classe/_Exercices_QCY/[Tous les items à valider]/CM1' \
  && printf 'vélo\r\n' > '$classe/_Exercices_QCY/[Tous les items à valider]/CM1/Lea_AValider.txt'" \
  || faux "élève : proposition non écrite"

# A group folder and a password file a teacher makes by hand (umask 022):
# the pupil registers there and stores a password.
sh_en "$enseignant" "umask 022; mkdir '$classe/_Bilans/CE2' && : > '$classe/_Bilans/CE2/Tom_Pwd.txt'" \
  || faux "enseignant : dossier de groupe non créé"
en "$autre" "$tmp/ecrivain" motdepasse "$classe/_Bilans/CE2/" Tom secret 2>"$tmp/erreurs" \
  || { cat "$tmp/erreurs" >&2; faux "élève : mot de passe non enregistré dans le dossier de l'enseignant"; }
grep -q secret "$classe/_Bilans/CE2/Tom_Pwd.txt" || faux "élève : fichier de mot de passe non écrit"
sh_en "$autre" "umask 077; echo réponse > '$classe/_Bilans/CE2/Tom_QTK_Detail.txt'" || faux "élève : inscription refusée"
sh_en "$enseignant" "cat '$classe/_Bilans/CE2/Tom_QTK_Detail.txt'" || faux "enseignant : résultat d'un élève (umask 077) illisible"

# --- the teacher writes what pupils only read, and the results.
for f in quillthink.ini _Exercices_QTK/Animaux.txt _Bilans/CM1/Lea_QTK_Reussites.txt; do
  sh_en "$enseignant" "echo >> '$classe/$f'" || faux "enseignant : $f non modifiable"
done
sh_en "$enseignant" "sed -i 's/ancien/nouveau/' '$classe/quillthink.ini'" || faux "enseignant : réglages non modifiables"
sh_en "$eleve" "cat '$classe/quillthink.ini'" || faux "élève : réglages réécrits illisibles"

# --- nobody outside the two groups reads anything.
lisibles=$( (runuser -u nobody -- find "$classe" -readable 2>/dev/null || true) | wc -l)
[ "$lisibles" = 0 ] || faux "nobody lit $lisibles entrées de la classe"
for f in quillthink.ini _Bilans/CE2/Tom_Pwd.txt _Bilans/CM1/Lea_QTK_Reussites.txt; do
  sh_en nobody "cat '$classe/$f'" && faux "nobody lit $f"
done
[ -z "$(find "$classe" -perm -o+r ! -type l)" ] || faux "fichiers lisibles par tous : $(find "$classe" -perm -o+r ! -type l | head -3)"

# --- a teacher who lets pupils write exercises ("Les élèves peuvent accéder
# au dossier des exercices") runs quill-classe again: they can.
printf 'Mot de passe = nouveau\r\nEnregistrement texte = Oui\r\n' > "$classe/quillthink.ini"
QUILL_MODELE=$modele sh "$source/paquet/quill-classe" "$classe" >/dev/null 2>&1 || faux "quill-classe relancé"
sh_en "$eleve" "echo 'lune|moon' > '$classe/_Exercices_QTK/Mon exercice.txt'" || faux "élève : exercice non écrit malgré le réglage"
sh_en "$eleve" "echo x >> '$classe/quillthink.ini'" && faux "élève : réglages modifiables"

# --- links planted by one pupil in another's place (as two accounts).
printf 'journal de Léa\n' > "$tmp/maison-$eleve/journal.txt"
chown "$eleve" "$tmp/maison-$eleve/journal.txt"
chmod 600 "$tmp/maison-$eleve/journal.txt"
rm -f "$classe/_Bilans/CM1/Lea_QTK_Reussites.txt" "$classe/_Bilans/CM1/Lea_QTK_Reussites.old"
sh_en "$autre" "ln -s '$tmp/maison-$eleve/journal.txt' '$classe/_Bilans/CM1/Lea_QTK_Reussites.txt'" \
  || faux "élève : lien non créé"
en "$eleve" "$tmp/ecrivain" reussites "$classe/_Bilans/CM1/" Lea mot 1 2>/dev/null \
  && faux "lien symbolique suivi : enregistrement réussi"
[ "$(cat "$tmp/maison-$eleve/journal.txt")" = "journal de Léa" ] || faux "lien symbolique suivi : fichier de Léa écrasé"
[ -L "$classe/_Bilans/CM1/Lea_QTK_Reussites.txt" ] || faux "lien symbolique supprimé"
# A second name of Tom's file under Léa's: her answers never land in it.
rm -f "$classe/_Bilans/CM1/Lea_QTK_Reussites.txt"
sh_en "$autre" "printf 'tom|1\r\n' > '$classe/_Bilans/CM1/Tom_QTK_Reussites.txt' \
  && ln '$classe/_Bilans/CM1/Tom_QTK_Reussites.txt' '$classe/_Bilans/CM1/Lea_QTK_Reussites.txt'" \
  || faux "élève : lien physique non créé"
en "$eleve" "$tmp/ecrivain" reussites "$classe/_Bilans/CM1/" Lea mot 1 2>/dev/null \
  && faux "lien physique : enregistrement réussi"
[ "$(cat "$classe/_Bilans/CM1/Tom_QTK_Reussites.txt")" = "$(printf 'tom|1\r')" ] \
  || faux "lien physique : fichier de Tom modifié"

if [ "$echoue" -ne 0 ]; then
  exit 1
fi
echo "droits conformes"
