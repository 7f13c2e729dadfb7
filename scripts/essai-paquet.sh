#!/usr/bin/env bash
# Installs the package for real in a fresh Debian 12 (debootstrap, chroot),
# then upgrades it over itself, removes it and purges it, checking at each
# step that the classroom and the pupils' results are untouched. Needs root,
# debootstrap and a Debian mirror; a few minutes.
#
#   bash scripts/essai-paquet.sh quill_3.7_amd64.deb [dossier du chroot]
set -euo pipefail

deb=$(realpath "$1")
racine=${2:-/var/tmp/quill-chroot}
miroir=${MIROIR:-http://deb.debian.org/debian}

if [ ! -x "$racine/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$racine" "$miroir"
fi
cp /etc/resolv.conf "$racine/etc/resolv.conf"
mountpoint -q "$racine/proc" || mount -t proc proc "$racine/proc"
trap 'umount "$racine/proc" 2>/dev/null || true' EXIT
cp "$deb" "$racine/tmp/"
nom=$(basename "$deb")
dans() { chroot "$racine" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
                DEBIAN_FRONTEND=noninteractive "$@"; }
verifie() { if ! dans sh -c "$1"; then echo "ÉCHEC : $2" >&2; exit 1; fi; echo "ok : $2"; }

echo "== installation"
dans apt-get update -qq
dans apt-get install -y -qq "/tmp/$nom" >/dev/null
verifie 'getent group quill && getent group quill-enseignant' "groupes quill et quill-enseignant créés"
verifie '[ -f /var/lib/quill/classe/quillthink.ini ] && [ -d /var/lib/quill/classe/_Bilans ]' "classe locale préparée"
verifie '[ "$(stat -c %G /var/lib/quill/classe/_Bilans)" = quill-enseignant ] && [ -g /var/lib/quill/classe/_Bilans ]' \
        "bilans au groupe quill-enseignant (set-group-ID)"
verifie 'getfacl -p /var/lib/quill/classe/_Bilans | grep -qx "default:group:quill:rwx"' \
        "bilans modifiables par le groupe quill, même pour ce qui sera créé (liste d accès par défaut)"
verifie '! dpkg -l | awk "/^ii/ {print \$2}" | grep -E -- "-dev(:|$)"' "aucun paquet -dev installé"
verifie 'dpkg -l | grep -q "^ii  gstreamer1.0-plugins-good"' "greffons GStreamer (WAV, MP3) installés"

echo "== un élève, ses résultats et les réglages de l'enseignant"
dans sh -c 'id eleve >/dev/null 2>&1 || useradd -m -G quill eleve'
dans su eleve -s /bin/sh -c 'umask 002; mkdir -p /var/lib/quill/classe/_Bilans/CM1 &&
     printf "soleil\r\n" > /var/lib/quill/classe/_Bilans/CM1/Léa_Pwd.txt &&
     printf "14/12/2026 | Terminé    |   14 /  15 | Les animaux\r\n" > /var/lib/quill/classe/_Bilans/CM1/Léa_QTK_Exos.txt'
dans sh -c 'sed -i "s/^Mot de passe = .*/Mot de passe = maitresse/" /var/lib/quill/classe/quillthink.ini'
dans sh -c 'sha256sum /var/lib/quill/classe/_Bilans/CM1/* /var/lib/quill/classe/quillthink.ini > /root/empreintes'
echo "== Quillthink démarre jusqu'à son accueil (compte élève, sans écran)"
verifie 'su eleve -s /bin/sh -c "cd /tmp && d=\$(mktemp -d) && XDG_RUNTIME_DIR=\$d QT_QPA_PLATFORM=offscreen QUILL_QUITTE_A_L_ACCUEIL=1 timeout 60 quillthink"' \
        "quillthink lancé par le lanceur"
verifie 'su eleve -s /bin/sh -c "touch /var/lib/quill/classe/_Bilans/Bilan_essai.txt && rm /var/lib/quill/classe/_Bilans/Bilan_essai.txt"' \
        "un compte du groupe quill écrit dans les bilans (test d écriture, inscriptions)"
verifie '! su eleve -s /bin/sh -c "sed -i s/maitresse// /var/lib/quill/classe/quillthink.ini" 2>/dev/null' \
        "un élève ne modifie pas les réglages"
dans sh -c 'id autre >/dev/null 2>&1 || useradd -m autre'
verifie '! su autre -s /bin/sh -c "touch /var/lib/quill/classe/_Bilans/Bilan_essai.txt" 2>/dev/null' \
        "un compte hors du groupe quill n y écrit pas"
verifie '! su autre -s /bin/sh -c "cat /var/lib/quill/classe/quillthink.ini" 2>/dev/null' \
        "un compte hors des groupes de la classe n y lit rien"
verifie '! su eleve -s /bin/sh -c "touch /usr/lib/quill/QLL-Maj" 2>/dev/null' "programmes protégés"
verifie '[ -z "$(ls /var/lib/quill/classe/Bilan_*.txt /var/lib/quill/classe/_Bilans/Bilan_*.txt 2>/dev/null)" ]' "fichier du test d'écriture effacé"

echo "== mise à jour par-dessus elle-même"
dans dpkg -i "/tmp/$nom" >/dev/null
verifie 'sha256sum -c --quiet /root/empreintes' "résultats et réglages intacts après mise à jour"

echo "== suppression, purge, réinstallation"
dans apt-get remove -y -qq quill >/dev/null
verifie 'sha256sum -c --quiet /root/empreintes' "résultats intacts après suppression"
verifie '[ ! -e /usr/lib/quill/quillthink ] && [ -f /etc/quill/quill.conf ]' "programmes retirés, réglage du poste gardé"
dans apt-get purge -y -qq quill >/dev/null
verifie 'sha256sum -c --quiet /root/empreintes' "résultats intacts après purge"
verifie '[ ! -e /etc/quill/quill.conf ]' "réglage du poste retiré par la purge"
dans apt-get install -y -qq "/tmp/$nom" >/dev/null
verifie 'sha256sum -c --quiet /root/empreintes' "résultats intacts après réinstallation"
echo "essai du paquet réussi"
