#!/bin/sh
# verifier.sh [PAQUET.deb]
# Installs the package that `./build.sh deb` left in dist/ (or the one named)
# with apt, as a person would, and checks the installed game: both programs in
# /usr/games, the manual pages, the menu entry, the AppStream description, the
# icons, the help, and the game itself starting, playing a session with the
# mouse and opening its help. Builds nothing. Run as root (it installs the
# package, and the tools it checks with), from anywhere in a clone.
set -u
racine=$(cd "$(dirname "$0")/../.." && pwd -P)
fautes=0
faute() { echo "FAUTE: $*" >&2; fautes=$((fautes + 1)); }
etape() { echo "== $*"; }

if [ "$(id -u)" -ne 0 ]; then
  echo "verifier.sh installs a package: run it as root" >&2
  exit 2
fi

# The package: the one named, or the only trivole_*.deb in dist/.
if [ $# -ge 1 ]; then
  paquet=$1
else
  set -- "$racine"/dist/trivole_*.deb
  if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "dist/ must hold exactly one trivole_*.deb (./build.sh deb makes it): $*" >&2
    exit 2
  fi
  paquet=$1
fi
paquet=$(realpath "$paquet")
version=$(dpkg-deb -f "$paquet" Version)
nom=$(dpkg-deb -f "$paquet" Package)
[ "$nom" = trivole ] || { echo "$paquet is the package '$nom', not trivole" >&2; exit 2; }

# The tools the checks use.
manque=""
for p in desktop-file-utils appstream man-db xvfb xauth xdotool x11-utils python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || manque="$manque $p"
done
if [ -n "$manque" ]; then
  echo "Installing:$manque"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $manque || exit 1
fi

etape "apt install $paquet"
# A fresh installation: a copy already there (of this version or another) goes first.
if dpkg-query -W -f='${Status}' trivole 2>/dev/null | grep -q 'ok installed'; then
  DEBIAN_FRONTEND=noninteractive apt-get purge -y trivole || exit 1
fi
if ! DEBIAN_FRONTEND=noninteractive apt install -y "$paquet"; then
  # Its dependencies may need the package lists of a fresh machine.
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt install -y "$paquet" || { echo "FAUTE: apt install failed" >&2; exit 1; }
fi
installee=$(dpkg-query -W -f='${Status} ${Version}' trivole 2>&1)
[ "$installee" = "install ok installed $version" ] || faute "dpkg says '$installee', expected version $version installed"

# Files of the package, as dpkg lists them.
a_nous() { dpkg -S "$1" 2>/dev/null | grep -q '^trivole: '; }

etape "the programs in /usr/games"
for programme in trivole trivole-aide; do
  f=/usr/games/$programme
  { [ -f "$f" ] && [ -x "$f" ]; } || faute "$f is missing or not executable"
  a_nous "$f" || faute "$f does not belong to the package"
  [ ! -e "/usr/bin/$programme" ] || faute "/usr/bin/$programme exists: the programs belong in /usr/games"
  manquantes=$(ldd "$f" 2>&1 | grep 'not found')
  [ -z "$manquantes" ] || faute "$f misses libraries: $manquantes"
done
# The desktop's command and a person's shell find the game by the PATH that
# Debian gives every user (/etc/profile), which has /usr/games.
chemin_utilisateur=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
trouve=$(PATH=$chemin_utilisateur command -v trivole)
[ "$trouve" = /usr/games/trivole ] || faute "a user's PATH finds trivole at '$trouve'"

etape "the manual pages"
for programme in trivole trivole-aide; do
  for page in /usr/share/man/man6/$programme.6.gz /usr/share/man/fr/man6/$programme.6.gz; do
    if [ ! -f "$page" ]; then
      faute "$page is missing"
      continue
    fi
    a_nous "$page" || faute "$page does not belong to the package"
    avertissements=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$avertissements" ] || faute "man warns about $page: $avertissements"
  done
  trouvee=$(man -w "$programme" 2>&1)
  [ "$trouvee" = /usr/share/man/man6/$programme.6.gz ] || faute "man -w $programme found '$trouvee'"
  # man picks the French page by the locale; without a French locale here,
  # the French tree is asked for directly.
  francais=$(locale -a 2>/dev/null | grep -m 1 '^fr_.*utf-\?8$')
  if [ -n "$francais" ]; then
    trouvee=$(LC_ALL=$francais man -w "$programme" 2>&1)
  else
    trouvee=$(man -M /usr/share/man/fr -w "$programme" 2>&1)
  fi
  [ "$trouvee" = /usr/share/man/fr/man6/$programme.6.gz ] || faute "the French page of $programme was found at '$trouvee'"
  # The pages are in their languages, and name the places this package uses.
  LC_ALL=C.UTF-8 MANWIDTH=200 man -l /usr/share/man/fr/man6/$programme.6.gz 2>/dev/null | grep -q '^NOM$' ||
    faute "the French page of $programme has no NOM section"
  LC_ALL=C.UTF-8 MANWIDTH=200 man -l /usr/share/man/man6/$programme.6.gz 2>/dev/null | grep -q '^NAME$' ||
    faute "the English page of $programme has no NAME section"
done
for page in /usr/share/man/man6/trivole.6.gz /usr/share/man/fr/man6/trivole.6.gz; do
  texte=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
  for lieu in /usr/games/trivole-aide /usr/share/trivole/aide/trivole.html; do
    echo "$texte" | grep -qF "$lieu" || faute "$page does not name $lieu"
  done
done

etape "the menu entry, the AppStream description and the icons"
# The name the desktop knows the game by is the build's: here, that of the
# one menu entry the package installs, which its AppStream description must share.
entrees=$(dpkg -L trivole | grep '^/usr/share/applications/[^/]*\.desktop$')
[ "$(printf '%s\n' "$entrees" | grep -c .)" -eq 1 ] || faute "the package installs one menu entry, not '$entrees'"
id=$(basename "$(printf '%s\n' "$entrees" | head -n 1)" .desktop)
desktop=/usr/share/applications/$id.desktop
metainfo=/usr/share/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" || faute "$metainfo is missing or its id is not $id"
desktop-file-validate "$desktop" || faute "desktop-file-validate refused $desktop"
appstreamcli validate --no-net "$metainfo" || faute "appstreamcli refused $metainfo"
commande=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1 | cut -d ' ' -f 1)
trouve=$(PATH=$chemin_utilisateur command -v "$commande")
[ "$trouve" = /usr/games/trivole ] || faute "the menu entry's Exec=$commande runs '$trouve', not /usr/games/trivole"
icone=$(sed -n 's/^Icon=//p' "$desktop" | head -n 1)
for taille in 16 24 32 48 64 128 256; do
  f=/usr/share/icons/hicolor/${taille}x${taille}/apps/$icone.png
  if [ -f "$f" ]; then
    dimensions=$(od -An -tu1 -j16 -N8 "$f" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$dimensions" = "${taille}x${taille}" ] || faute "$f is $dimensions"
  else
    faute "$f is missing"
  fi
done
[ -f /usr/share/icons/hicolor/scalable/apps/$icone.svg ] || faute "Icon=$icone has no scalable icon"

etape "the help"
trouve=$(/usr/games/trivole-aide --check trivole.html 2>&1)
[ $? -eq 0 ] || faute "trivole-aide --check trivole.html: $trouve"
[ "$trouve" = /usr/share/trivole/aide/trivole.html ] || faute "trivole-aide found '$trouve'"
for image in $(sed -n 's/.*<img[^>]* src="\([^"]*\)".*/\1/p' /usr/share/trivole/aide/trivole.html); do
  [ -f "/usr/share/trivole/aide/$image" ] || faute "the help shows $image, which is not installed"
done

etape "the game starts under Xvfb and writes its report"
essai=$(mktemp -d "${TMPDIR:-/tmp}/trivole-paquet.XXXXXX")
mkdir "$essai/config"
(cd "$essai" && XDG_CONFIG_HOME="$essai/config" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" timeout 5 /usr/games/trivole >"$essai/sortie.txt" 2>&1)
rc=$?
[ $rc -eq 124 ] || faute "the installed game ended at once (exit $rc) instead of running: $(cat "$essai/sortie.txt")"
# The opening line, in Windows-1252 with CR LF.
premiere=$(head -n 1 "$essai/RAPPORT.TXT" 2>/dev/null | od -An -c | tr -s ' \n' ' ')
attendue=$(printf '====   ====   S\351ance de TRIVOLE   ===   ===\r\n' | od -An -c | tr -s ' \n' ' ')
[ "$premiere" = "$attendue" ] || faute "the report's first line is '$premiere', expected '$attendue'"
rm -rf "$essai"

etape "the installed game plays a session with the mouse, then opens its help"
export TRIVOLE=/usr/games/trivole PYTHONDONTWRITEBYTECODE=1
python3 "$racine/tests/e2e/lance.py" test_parties.Grand.test_premiere_seance_telle_que_le_rapport_la_montre
rc=$?
[ $rc -eq 0 ] || faute "the session played on the installed game failed (exit $rc)"
python3 "$racine/tests/paquet/aide_installee.py" || faute "the installed game's Aide button did not open the help"

if [ $fautes -ne 0 ]; then
  echo "$fautes fault(s) in the installed package trivole $version" >&2
  exit 1
fi
echo "package trivole $version installed from $paquet: all checks passed"
