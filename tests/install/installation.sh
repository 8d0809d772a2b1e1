#!/bin/sh
# installation.sh BUILD_DIR PREFIX ID
# Installs the build into PREFIX (emptied first) and checks the result as a
# desktop and its software centre would see it. ID is the name the desktop
# knows the game by, as the build was configured with it.
set -u
build=$1
prefix=$2
id=$3
fautes=0
faute() { echo "FAUTE: $*" >&2; fautes=$((fautes + 1)); }

rm -rf "$prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$prefix.journal" 2>&1; then
  cat "$prefix.journal" >&2
  echo "FAUTE: cmake --install failed" >&2
  exit 1
fi
prefix=$(cd "$prefix" && pwd -P)
bin=$prefix/bin
share=$prefix/share
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
aide=$share/trivole/aide

# Both programs side by side: the game starts the viewer from its own directory.
for programme in trivole trivole-aide; do
  [ -f "$bin/$programme" ] && [ -x "$bin/$programme" ] || faute "$bin/$programme is missing or not executable"
done

# The installed viewer finds the installed document, not the build tree's copy.
trouve=$(QT_QPA_PLATFORM=offscreen "$bin/trivole-aide" --check trivole.html 2>&1)
[ $? -eq 0 ] || faute "trivole-aide --check: $trouve"
[ "$trouve" = "$aide/trivole.html" ] || faute "trivole-aide found '$trouve', expected '$aide/trivole.html'"

# Every picture the document shows is installed beside it.
for image in $(sed -n 's/.*<img[^>]* src="\([^"]*\)".*/\1/p' "$aide/trivole.html"); do
  [ -f "$aide/$image" ] || faute "the help document shows $image, which is not installed in $aide"
done

# The viewer opens its window on the document and stays up (offscreen) for five seconds.
QT_QPA_PLATFORM=offscreen timeout 5 "$bin/trivole-aide" trivole.html >/dev/null 2>&1
rc=$?
[ $rc -eq 124 ] || faute "trivole-aide trivole.html ended at once (exit $rc) instead of showing the document"

# The game starts from the installed copy: it keeps running and writes its
# report's opening line in its working directory; its settings go to a
# private configuration directory.
essai=$prefix/essai
mkdir -p "$essai/config"
(cd "$essai" && XDG_CONFIG_HOME="$essai/config" QT_QPA_PLATFORM=offscreen timeout 5 "$bin/trivole" >/dev/null 2>&1)
rc=$?
[ $rc -eq 124 ] || faute "the installed trivole ended at once (exit $rc) instead of running"
head -c 4 "$essai/RAPPORT.TXT" 2>/dev/null | grep -q '^====' || faute "the installed trivole wrote no report opening line in its working directory"

# Menu entry and AppStream description, as the desktop's own tools judge them.
desktop-file-validate "$desktop" || faute "desktop-file-validate refused $desktop"
appstreamcli validate --no-net "$metainfo" || faute "appstreamcli refused $metainfo"

# The three files name each other consistently.
valeur() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
[ -x "$bin/$(valeur Exec | cut -d ' ' -f 1)" ] || faute "Exec=$(valeur Exec) is not an installed program"
icone=$(valeur Icon)
[ -f "$share/icons/hicolor/scalable/apps/$icone.svg" ] || faute "Icon=$icone has no scalable icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  faute "the metainfo does not launch $id.desktop"
grep -q "<id>$id</id>" "$metainfo" || faute "the metainfo's id is not $id"
for c in pointing keyboard; do
  grep -q "<control>$c</control>" "$metainfo" || faute "the metainfo does not say the game supports $c"
done

# Each hicolor size holds a PNG of exactly that size (width and height are
# the big-endian words at bytes 16 and 20 of the PNG header).
for taille in 16 24 32 48 64 128 256; do
  fichier=$share/icons/hicolor/${taille}x${taille}/apps/$icone.png
  if [ ! -f "$fichier" ]; then
    faute "$fichier is missing"
    continue
  fi
  signature=$(od -An -tx1 -N8 "$fichier" | tr -d ' \n')
  dimensions=$(od -An -tu1 -j16 -N8 "$fichier" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$signature" = 89504e470d0a1a0a ] || faute "$fichier is not a PNG"
  [ "$dimensions" = "${taille}x${taille}" ] || faute "$fichier is $dimensions, not ${taille}x${taille}"
done

# The manual pages of both programs, in English and in French: each is where
# man looks for it, formats without a warning and gives whatis its program's
# name; the viewer's names the relative place of the help documents that the
# installation really has.
pages=$share/man
relative_aide=$(realpath --relative-to="$bin" "$aide")
for programme in trivole trivole-aide; do
  for dossier in man6 fr/man6; do
    page=$pages/$dossier/$programme.6
    if [ ! -f "$page" ]; then
      faute "$page is missing"
      continue
    fi
    avertissements=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$avertissements" ] || faute "man warns about $page: $avertissements"
    resume=$(lexgrog "$page" 2>&1)
    case $resume in
      "$page: \"$programme - "*) ;;
      *) faute "lexgrog reads no '$programme - ...' line in $page: $resume" ;;
    esac
    if [ "$programme" = trivole-aide ]; then
      grep -qF "$relative_aide" "$page" || faute "$page does not name $relative_aide, where the help lies from $bin"
    fi
  done
  trouvee=$(man -M "$pages" -w "$programme" 2>&1)
  [ "$trouvee" = "$pages/man6/$programme.6" ] || faute "man -w $programme found '$trouvee'"
  # man picks the French tree by the locale, which this machine may not have:
  # the tree itself must be one that man reads.
  trouvee=$(man -M "$pages/fr" -w "$programme" 2>&1)
  [ "$trouvee" = "$pages/fr/man6/$programme.6" ] || faute "man -M $pages/fr -w $programme found '$trouvee'"
done

# Without its document, the installed viewer says so in French and names the
# place it looked in.
mv "$aide/trivole.html" "$aide/trivole.html.cache"
message=$("$bin/trivole-aide" --check trivole.html 2>&1)
rc=$?
[ $rc -eq 1 ] || faute "trivole-aide --check without its document exited $rc, not 1"
echo "$message" | grep -q "introuvable" || faute "no French message without the document: $message"
echo "$message" | grep -qF "$aide" || faute "the message does not name $aide: $message"
mv "$aide/trivole.html.cache" "$aide/trivole.html"

if [ $fautes -ne 0 ]; then
  echo "$fautes fault(s) in the installation under $prefix" >&2
  exit 1
fi
echo "installation under $prefix: all checks passed"
